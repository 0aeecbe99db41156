#pragma once
// The HUD's guide quest banner: the visible guide quest's text and reward, lit while the quest is complete,
// and claimed on a tap, after which a currency reward flies from the banner to its counter. It follows the
// quest chain, the locale and the account gate; nothing is polled.

#include <optional>
#include <string>

#include "core/ui/HudPart.h"
#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

class HudGuideQuestController final : public IHudPart {
public:
    static constexpr const char* RootName = "UI_GuideHud";
    static constexpr const char* GuideOffSpritePath = "Sprites/UI/Buttons/Btn_Guide_Off";
    static constexpr const char* GuideOnSpritePath = "Sprites/UI/Buttons/Btn_Guide_On";

    HudGuideQuestController() = default;
    HudGuideQuestController(const HudGuideQuestController&) = delete;
    HudGuideQuestController& operator=(const HudGuideQuestController&) = delete;
    // A part the HUD drops undisposed (its build failed) leaves no click on the banner.
    ~HudGuideQuestController() override;

    void Initialize(HudUiObjects& hud) override;
    void Dispose() override;

    void Refresh();
    void Claim();

private:
    engine::ObjectHandle root_;
    engine::Ref<halvicorn::UI_Button> button_;
    engine::Ref<halvicorn::UI_Text> guide_;
    engine::Ref<halvicorn::UI_Image> rewardIcon_;
    engine::Ref<halvicorn::UI_Text> rewardValue_;
    engine::SpriteHandle offSprite_;
    engine::SpriteHandle onSprite_;
    engine::ScopedConnection<> questChanged_;
    engine::ScopedConnection<const engine::Locale&> localeChanged_;
    engine::ScopedConnection<bool, const std::optional<std::string>&> accountGateChanged_;
};

}  // namespace quorbit
