#pragma once
// The HUD's feature icons (training, weapons, skins, engines, medals, shop, weekly boss, laboratory) and mode
// icons (boss, milky way, invasion, challenge). A locked icon shows its "Mask" overlay and stays tappable so
// that a tap can say in the lock popup what unlocks it; an unlocked feature opens its screen, an unlocked
// mode its entry popup, or the day's entry-limit message once no entry is left. Every tap waits for the
// HUD's login popups. Locks are looked at again on every upgrade, stage, weekly boss progress and tutorial
// flow change. In the balance simulator every feature shows unlocked. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "core/data/ContentType.h"
#include "core/ui/HudPart.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

class HudActionButtons final : public IHudPart {
public:
    // Binds the icons found (a missing icon, mask or badge is skipped), follows the lock events and shows
    // the current locks.
    void Initialize(HudUiObjects& hud) override;
    // Stops following the lock events and forgets the icons.
    void Dispose() override;

    // Shows every icon's mask exactly while it is locked and its badge exactly while it is unlocked.
    void RefreshLocks();

    // The button of a HUD icon: the one on root, else the one on its descendant "btnIcon"; none without.
    static halvicorn::UI_Button* ActionButton(const engine::GameObject* root);
    // Asks the content controller, when there is one, for the mode.
    static void Enter(ContentType content);

private:
    struct Entry {
        engine::Ref<halvicorn::UI_Button> Button;
        ContentType Content = ContentType::Idle;
        engine::ObjectHandle Mask;
        engine::ObjectHandle RedDot;
    };
    struct FeatureEntry {
        engine::Ref<halvicorn::UI_Button> Button;
        // None: always unlocked.
        bool (*IsUnlocked)() = nullptr;
        engine::ObjectHandle Mask;
        engine::ObjectHandle RedDot;
    };

    std::vector<Entry> entries_;
    std::vector<FeatureEntry> featureEntries_;
    std::array<engine::ScopedConnection<>, 5> lockEvents_;
    // The first challenge clear unlocks the weapons and the shop without any of the events above.
    engine::ScopedConnection<ContentType, std::int32_t> contentCleared_;
};

}  // namespace quorbit
