// Recolouring live template instances from their captured look, and switching their renderers.

#include <map>

#include "engine/core/Statics.h"
#include "projectiles/visuals/ProjectileExternalVfxColorState.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit::ProjectileExternalVfxUtility {
namespace {

struct VisualState {
    // Tells a live instance from a new one made at a dead one's address.
    engine::ObjectHandle root;
    // Holds the look found at capture time and is not updated by later recolouring.
    ProjectileExternalVfxColorState colors;
};

std::map<const engine::GameObject*, VisualState>& VisualStates() {
    static std::map<const engine::GameObject*, VisualState> states;
    return states;
}

void ResetStatics() { VisualStates().clear(); }

ENGINE_REGISTER_STATICS(Game, &ResetStatics);

// The captured look of the instance, captured now on its first call.
const ProjectileExternalVfxColorState& StateOf(engine::GameObject& root) {
    auto& states = VisualStates();
    auto it = states.find(&root);
    // An entry left by a dead object fails the handle check and is overwritten; a plain emplace
    // would keep the old entry and its destroyed parts.
    if (it == states.end() || it->second.root.Get() != &root)
        it = states.insert_or_assign(&root, VisualState{&root, ProjectileExternalVfxColorState::Capture(root)}).first;
    return it->second.colors;
}

// Asks the given rule about every renderer and sets the answer either way, so a rule can switch
// renderers on as well as off.
template <typename Decide>
void SwitchRenderers(engine::GameObject* root, Decide enabled) {
    if (!root) return;
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>())
        renderer->SetEnabled(enabled(*renderer));
}

}  // namespace

void ApplyRendering(engine::GameObject* root, const ProjectileConfig& config) {
    if (!root) return;
    // Must come before any change below: on the first call it captures the live values, and they
    // have to be the authored ones.
    const ProjectileExternalVfxColorState& state = StateOf(*root);
    const WeaponVfxGradePaletteEntry palette = Palette(config.WeaponGrade);
    const std::string layer =
        config.SortingLayerName.empty() ? std::string(ProjectileConfig::VfxSortingLayer) : config.SortingLayerName;
    for (std::size_t i = 0; i < state.Renderers.size(); ++i) {
        engine::Renderer* renderer = state.Renderers[i].Get();
        if (!renderer) continue;
        // Undoes an earlier DisableRenderers or DisableProjectileBodies, so call those after this,
        // not before.
        renderer->SetEnabled(true);
        renderer->sortingLayerName = layer;
        renderer->sortingOrder = config.SortingOrder;
        // Starts from the recorded materials, so going from one grade to another never stacks two
        // recolourings.
        ApplyGradeMaterials(*renderer, state.OriginalMaterials[i], config.WeaponGrade, palette);
    }
    state.ApplyParticleColors(palette);
    state.ApplyTrailColors(palette);
    state.ApplyTrailLengths(config);
}

// The next ApplyRendering on the same object captures again, taking whatever colours it shows then
// as the authored ones. Suited to an instance that is going away, not to one still in use.
void Forget(engine::GameObject* root) {
    if (root) VisualStates().erase(root);
}

void EnableRenderers(engine::GameObject* root) {
    SwitchRenderers(root, [](const engine::Renderer&) { return true; });
}

void DisableRenderers(engine::GameObject* root) {
    SwitchRenderers(root, [](const engine::Renderer&) { return false; });
}

// Pierce continuation renderers are switched on here, not merely spared, while all the others go
// off.
void DisableProjectileBodies(engine::GameObject* root) { SwitchRenderers(root, IsPierceContinuationRenderer); }

// Both names must match exactly, case included; "Sparks" outside an "EnergyTrails02" branch is an
// ordinary part.
bool IsPierceContinuationRenderer(const engine::Renderer& renderer) {
    const engine::GameObject& object = renderer.GetGameObject();
    return object.Name() == "Sparks" && HasAncestorNamed(object, "EnergyTrails02");
}

bool HasAncestorNamed(const engine::GameObject& node, std::string_view objectName) {
    // The walk starts at the node itself, so an object that carries the name counts as its own
    // ancestor.
    for (const engine::GameObject* object = &node; object; object = object->Parent())
        if (object->Name() == objectName) return true;
    return false;
}

}  // namespace quorbit::ProjectileExternalVfxUtility
