#pragma once
// Fixture of the companion model tests: the stage tuning at its defaults, a weapon table with one grade-B
// row of every type (damage 100, 1 s between shots, design range 1: 5.4 world units), a real field core
// with targets made by AddTarget, a player position the models anchor to, a coordinator, and setups of the
// player's weapon and of a companion that tests adjust before Make.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/CompanionModel.h"
#include "actors/CompanionTargetCoordinator.h"
#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/WeaponRow.h"
#include "core/resources/ResourceManager.h"
#include "game/stage/StageConfigTest.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {

inline constexpr const char* kCompanionWeapons =
    "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,ExpectedHits\n"
    "Blaster,w,B,Projectile,100,1,1,1,0,0,0\n"
    "Fan,w,B,Spread,100,1,1,1,0,0,0\n"
    "Needle,w,B,Pierce,100,1,1,1,0,0,0\n"
    "Bomb,w,B,Explode,100,1,1,1,0,0,0\n"
    "Rocket,w,B,Missile,100,1,1,1,0,0,0\n"
    "Beam,w,B,Laser,100,1,1,1,0,0,0\n"
    "Chain,w,B,ThreeAttack,100,1,1,1,0,0,0\n";

class CompanionFixture : public StageConfigTest {
protected:
    void SetUp() override {
        StageConfigTest::SetUp();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        SetTable<WeaponRow>("Weapon", kCompanionWeapons);
    }

    // Registers Row's table from CSV text, replacing an earlier one.
    template <typename Row>
    void SetTable(const std::string& name, const std::string& csv) {
        assets_.Set("Data/" + name, csv);
        ResourceManager::ResetSharedCache();
        GameData::Load<Row>(name);
    }

    // A registered, selectable target of that many hit points; the grid is rebuilt, so queries see it.
    TargetModel* AddTarget(engine::Vector3 position, double hp = 100, float radius = 0.4f) {
        auto target = std::make_shared<TargetModel>(BigNumber::FromDouble(hp), position, BigNumber::Zero, "", radius);
        TargetModel* model = target.get();
        field.Add(std::move(target), nullptr, true);
        field.RebuildGrid();
        return model;
    }

    static WeaponInstance Weapon(WeaponType type, WeaponGrade grade = WeaponGrade::B) { return {1, grade, type}; }

    // Slot 0: on the player, following fieldTarget, no coordinator.
    CompanionModel::Setup PlayerWeaponSetup(WeaponType type = WeaponType::Projectile) {
        CompanionModel::Setup setup;
        setup.weapon = Weapon(type);
        setup.target = [this] { return fieldTarget; };
        setup.field = &field;
        setup.anchor = [this] { return player; };
        setup.allowTargetChase = true;
        return setup;
    }
    // A companion cat at its home offset (x before the companions' spread), one of companionCount,
    // registered with the coordinator.
    CompanionModel::Setup CompanionSetup(engine::Vector3 baseOffset, WeaponType type = WeaponType::Projectile,
                                         int companionCount = 1) {
        CompanionModel::Setup setup = PlayerWeaponSetup(type);
        setup.baseOffset = baseOffset;
        setup.wander = true;
        setup.companionCount = companionCount;
        setup.targetCoordinator = &coordinator;
        return setup;
    }
    // The coordinator holds its companions by pointer, so a model registered with it lives until the test
    // ends; any other lives while the test holds it.
    std::shared_ptr<CompanionModel> Make(const CompanionModel::Setup& setup) {
        auto model = std::make_shared<CompanionModel>(setup);
        if (setup.targetCoordinator == &coordinator) registered_.push_back(model);
        return model;
    }

    static double Value(const BigNumber& number) { return number.Mantissa() * std::pow(10.0, number.Exponent()); }

    TargetFieldCore field{2.5f};
    TargetModel* fieldTarget = nullptr;  // the field's auto-target
    engine::Vector3 player;              // the anchor
    CompanionTargetCoordinator coordinator;

private:
    std::vector<std::shared_ptr<CompanionModel>> registered_;
};

}  // namespace quorbit
