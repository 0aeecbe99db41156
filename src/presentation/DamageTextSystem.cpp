/*
 * Shows damage numbers as pooled prefabs on the HUD's layer. Show spawns one, finds its view
 * through a cache keyed by object address and plays the amount at the converted position. Prewarm
 * fills the pool once in advance, and SetSuppressed blocks new numbers and takes down those
 * showing. Prewarm and Show need both the UI manager and the HUD, and quietly do nothing while
 * either is missing.
 */
#include "presentation/DamageTextSystem.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Ref.h"
#include "presentation/CombatHudViews.h"

namespace quorbit {
namespace {

struct CachedText {
    engine::ObjectHandle object;  // tells a live entry from one whose object's address was reused
    engine::Ref<IDamageTextView> view;
};

struct State {
    bool prewarmed = false;
    bool suppressed = false;
    std::unordered_map<const engine::GameObject*, CachedText> texts;
};

State& S() {
    static State state;
    return state;
}

const std::string kTemplate(DamageTextSystem::TemplateName);

// A cached entry counts only while its handle still yields this very object and its view is alive;
// otherwise it is dropped and the HUD is asked again. An object without a view is not cached, so
// it is looked up each time.
IDamageTextView* TextOf(ICombatHudViews& hud, engine::GameObject* object) {
    if (!object) return nullptr;
    auto& texts = S().texts;
    if (const auto cached = texts.find(object); cached != texts.end()) {
        if (cached->second.object.Get() == object && cached->second.view) return cached->second.view.Get();
        texts.erase(cached);
    }
    engine::Ref<IDamageTextView> view = hud.DamageTextOf(*object);
    if (view) texts.emplace(object, CachedText{object, view});
    return view.Get();
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &DamageTextSystem::ResetStatics);

void DamageTextSystem::Prewarm() {
    UIManager* ui = ServiceRootUI::Current();
    ICombatHudViews* hud = CombatHudViews::Current();
    if (S().prewarmed || !ui || !hud) return;
    engine::GameObject* layer = hud->DamageTextLayer();
    if (!layer) return;
    // Set only once the layer exists, so a call that came too early can be repeated later.
    S().prewarmed = true;
    // All are held until the end: releasing each at once could let the next spawn reuse it and
    // leave the pool with fewer than PrewarmCount.
    std::vector<engine::ObjectHandle> spawned;
    for (int i = 0; i < PrewarmCount; ++i) {
        engine::GameObject* object = ui->SpawnPrefab(kTemplate, kTemplate, layer);
        if (!object) continue;
        if (IDamageTextView* view = TextOf(*hud, object)) view->HideForPool();
        spawned.emplace_back(object);
    }
    for (const engine::ObjectHandle& object : spawned) ui->Release(object.Get());
}

void DamageTextSystem::Show(const BigNumber& amount, const TargetModel* target, engine::Vector3 worldPosition,
                            DamageTextKind kind) {
    UIManager* ui = ServiceRootUI::Current();
    ICombatHudViews* hud = CombatHudViews::Current();
    if (S().suppressed || amount.IsZero() || !ui || !hud) return;
    engine::GameObject* layer = hud->DamageTextLayer();
    if (!layer) return;
    const auto local = hud->ToLayer(worldPosition);
    if (!local) return;
    engine::GameObject* object = ui->SpawnPrefab(kTemplate, kTemplate, layer);
    if (!object) return;
    object->SetSiblingIndex(layer->ChildCount() - 1);
    IDamageTextView* view = TextOf(*hud, object);
    if (!view) {
        engine::Log::Error("[DamageTextSystem] 'UI_DamageText' is missing UI_DamageText.");
        ui->Release(object);
        return;
    }
    view->Play(amount, target, *local, kind);
}

void DamageTextSystem::SetSuppressed(bool suppressed) {
    if (S().suppressed == suppressed) return;
    S().suppressed = suppressed;
    if (!suppressed) return;
    // The handles are copied first because TextOf can erase from and add to the map, which would
    // upset a loop over it.
    std::vector<engine::ObjectHandle> shown;
    for (const auto& [address, cached] : S().texts) shown.push_back(cached.object);
    UIManager* ui = ServiceRootUI::Current();
    ICombatHudViews* hud = CombatHudViews::Current();
    for (const engine::ObjectHandle& handle : shown) {
        engine::GameObject* object = handle.Get();
        if (!object || object->IsBeingDestroyed() || !object->ActiveInHierarchy()) continue;
        if (IDamageTextView* view = hud ? TextOf(*hud, object) : nullptr) view->HideForPool();
        if (ui)
            ui->Release(object);
        else
            object->SetActive(false);
    }
}

// Clears the flags along with the cache, so the next Prewarm runs again and numbers are no longer
// suppressed.
void DamageTextSystem::ResetStatics() { S() = {}; }

}  // namespace quorbit
