#pragma once
// Fixture of the emitter view tests: the companion fixture's weapon table and field core, the shipped
// projectile template, a field root the projectiles go under, a shooter object carrying the view, and a
// log of every request the projectile system receives (kind, key, from and to, parent or owner, the
// moment it was asked for, its delay and its flight time). No camera: every viewport distance is the
// shortest visual shot.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/emitter/WeaponEmitterView.h"
#include "game/actors/CompanionFixture.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/ProjectileSystem.h"

namespace quorbit {

struct ScheduledEntry {
    ProjectileSystem::Request::Kind what;
    ProjectileConfig config;  // projectiles only
    engine::Vector3 from, to;
    engine::GameObject* owner;
    float at;  // combat seconds since the fixture began
    float delay;

    // The moment it is due.
    float Due() const { return at + std::max(0.0f, delay); }
};

class EmitterFixture : public CompanionFixture {
protected:
    using Kind = ProjectileSystem::Request::Kind;

    void SetUp() override {
        CompanionFixture::SetUp();
        const std::filesystem::path shipped =
            std::filesystem::path(QUORBIT_ASSETS_DIR) / "Prefabs/InGame/PF_Projectile.json";
        std::ifstream in(shipped);
        assets_.Set("Prefabs/InGame/PF_Projectile", std::string(std::istreambuf_iterator<char>(in), {}), ".json");
        root = &engine::GameObject::Create("Field");
        shooter = &engine::GameObject::Create("Shooter", root);
        view = &shooter->AddComponent<WeaponEmitterView>();
        ProjectileSystem::SetRequestObserver([this](const ProjectileSystem::Request& request) {
            log.push_back({request.What, request.Config ? *request.Config : ProjectileConfig{}, request.From,
                           request.To, request.Owner, now, request.Delay});
        });
    }

    // The player's weapon of the type, bound to the view with the field root as spawn parent.
    std::shared_ptr<CompanionModel> BindWeapon(WeaponType type, bool straight = false) {
        CompanionModel::Setup setup = PlayerWeaponSetup(type);
        setup.straightShooterMode = straight;
        auto model = Make(setup);
        view->Bind(model, false, root, nullptr, nullptr, nullptr);
        return model;
    }

    // A payload from the model's position to target with the model's path query over the field.
    ShotVisual Payload(const std::shared_ptr<CompanionModel>& model, WeaponType type, engine::Vector3 target,
                       TargetModel* liveTarget = nullptr) {
        ShotVisual shot;
        shot.type = type;
        shot.grade = WeaponGrade::B;
        shot.origin = model->Position;
        shot.target = target;
        shot.liveTarget = liveTarget;
        shot.expectedHits = 1;
        shot.targetField = &field;
        shot.pathHitResolver = [weak = std::weak_ptr<CompanionModel>(model)](
                                   engine::Vector3 from, engine::Vector3 dir, float length, float radius,
                                   TargetModel* excluded, TargetModel*& hit, engine::Vector3& point) {
            const auto shooting = weak.lock();
            return shooting && shooting->TryProjectilePathHitAlong(from, dir, length, radius, excluded, hit, point);
        };
        return shot;
    }

    // Combat frames of dt until the time has passed.
    void Run(float seconds, float dt = 0.005f) {
        for (float t = 0; t < seconds - 1e-5f; t += dt) {
            now += dt;
            ProjectileSystem::Tick(dt, 1);
        }
    }

    // The logged projectiles whose key starts with the prefix, oldest first.
    std::vector<ScheduledEntry> Projectiles(const std::string& keyPrefix) const {
        std::vector<ScheduledEntry> found;
        for (const ScheduledEntry& entry : log)
            if (entry.what == Kind::Projectile && entry.config.Key.rfind(keyPrefix, 0) == 0) found.push_back(entry);
        return found;
    }
    std::vector<ScheduledEntry> Of(Kind what) const {
        std::vector<ScheduledEntry> found;
        for (const ScheduledEntry& entry : log)
            if (entry.what == what) found.push_back(entry);
        return found;
    }
    static std::string ShotKey(WeaponType type) { return ProjectileConfig::ForWeaponShot(type, WeaponGrade::B).Key; }
    static std::string BurstKey(WeaponType type) {
        return ProjectileConfig::ForWeaponBurst(type, WeaponGrade::B, 1).Key;
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* shooter = nullptr;
    WeaponEmitterView* view = nullptr;
    std::vector<ScheduledEntry> log;
    float now = 0;
};

}  // namespace quorbit
