#pragma once
// Fixture of the actor controller tests: the companion fixture's weapon table and field core, the shipped
// player and companion templates taken through the real in-game pool, the three roots of a field, and a
// controller whose loadout is the slots the test sets (slot 0 the player's weapon, id 0 an empty slot).
// Callbacks left unset are absent.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/controller/CombatActorController.h"
#include "actors/emitter/WeaponEmitterView.h"
#include "actors/view/PlayerView.h"
#include "core/scene/TransformFinder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/CompanionFixture.h"

namespace quorbit {

class ControllerFixture : public CompanionFixture {
protected:
    void SetUp() override {
        CompanionFixture::SetUp();
        for (const char* name : {"PF_Player", "PF_Companion"}) UseTemplate(name, ShippedTemplate(name));
        root = &engine::GameObject::Create("Field");
        actorRoot = &engine::GameObject::Create("Actors", root);
        companionRoot = &engine::GameObject::Create("Companions", root);
        projectileRoot = &engine::GameObject::Create("Projectiles", root);
        callbacks.PlayerStart = [this] { return start; };
        callbacks.Target = [this] { return fieldTarget; };
        callbacks.EquippedWeapons = [this] { return slots; };
    }

    static std::string ShippedTemplate(const std::string& name) {
        std::ifstream in(std::filesystem::path(QUORBIT_ASSETS_DIR) / "Prefabs/InGame" / (name + ".json"));
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void UseTemplate(const std::string& name, const std::string& json) {
        assets_.Set("Prefabs/InGame/" + name, json, ".json");
    }

    // The controller over the fixture's field with the callbacks as they stand, its roots bound.
    CombatActorController& Make() {
        controller = std::make_unique<CombatActorController>(field, callbacks);
        controller->BindRoots(*actorRoot, *companionRoot, *projectileRoot);
        return *controller;
    }
    CombatActorController& Spawned() {
        Make().SpawnAll();
        return *controller;
    }

    // Slot i holds a grade-B weapon of the type; the rest stay empty.
    void Equip(std::vector<std::optional<WeaponType>> types) {
        slots.assign(3, WeaponInstance{});
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i]) slots[i] = {static_cast<std::int32_t>(i + 1), WeaponGrade::B, *types[i]};
    }

    std::vector<std::shared_ptr<CompanionModel>> CompanionModels() const {
        std::vector<std::shared_ptr<CompanionModel>> models;
        for (const auto& emitter : controller->Emitters())
            if (emitter && emitter->Model() != controller->PlayerWeaponModel()) models.push_back(emitter->Model());
        return models;
    }
    // The body renderer's sorting order of a companion object.
    static int BodyOrder(const engine::ObjectHandle& object) {
        return TransformFinder::TryComponent<engine::SpriteRenderer>(object.Get(), "Body")->sortingOrder;
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* actorRoot = nullptr;
    engine::GameObject* companionRoot = nullptr;
    engine::GameObject* projectileRoot = nullptr;
    engine::Vector3 start{0, -5.2f, 0};
    std::vector<WeaponInstance> slots;
    CombatActorCallbacks callbacks;
    std::unique_ptr<CombatActorController> controller;
};

}  // namespace quorbit
