/*
 * Checks what the controller spawns from a loadout and from the object templates. Slot 0 arms the
 * player and the later slots each become a companion, which needs the player to exist first.
 * Templates, callbacks and loadout are set before the spawn that reads them, and the results are
 * read from the emitter list, the companion objects, the target coordinator and the pool's counts.
 * Templates with a component removed show which parts a slot can do without.
 */
#include <gtest/gtest.h>

#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "game/actors/controller/ControllerFixture.h"
#include "presentation/InGameObjectPool.h"
#include "progression/SimulatorLoadout.h"

namespace quorbit {
namespace {

using CombatActorSpawningTest = ControllerFixture;

struct LayoutCase {
    const char* name;
    // The index is the slot number and nullopt leaves that slot empty; slots past the end of the
    // list stay empty too.
    std::vector<std::optional<WeaponType>> slots;
    bool playerWeapon;
    // Counts the player's weapon as well as the companions, so AllThree gives 3 emitters but 2
    // companion objects.
    int emitters;
    int companionObjects;
    int coordinated;
};

class CombatActorSlotLayoutTest : public ControllerFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(CombatActorSlotLayoutTest, SpawnsOneModelPerOccupiedSlot) {
    const LayoutCase& c = GetParam();
    Equip(c.slots);
    CombatActorController& actors = Spawned();

    EXPECT_EQ(actors.PlayerWeaponModel() != nullptr, c.playerWeapon);
    ASSERT_EQ(std::ssize(actors.Emitters()), c.emitters);
    EXPECT_EQ(std::ssize(actors.CompanionObjects()), c.companionObjects);
    EXPECT_EQ(actors.TargetCoordinator().Count(), c.coordinated);
    if (c.playerWeapon) {
        // The player's emitter comes first in the list when slot 0 is armed; with slot 0 empty,
        // the first entry belongs to a companion.
        EXPECT_EQ(actors.Emitters().front()->Model(), actors.PlayerWeaponModel());
    }
    // Two companions engage at the shorter range of a pair.
    for (const auto& model : CompanionModels())
        EXPECT_FLOAT_EQ(model->CompanionEngageRange(), c.companionObjects >= 2
                                                           ? CompanionModel::MultiCompanionEngageRange
                                                           : CompanionModel::SingleCompanionEngageRange);
    EXPECT_EQ(InGameObjectPool::Stats("PF_Companion").Active, c.companionObjects);
}

INSTANTIATE_TEST_SUITE_P(
    Loadouts, CombatActorSlotLayoutTest,
    testing::Values(
        LayoutCase{"SlotZeroEmpty", {std::nullopt, WeaponType::Projectile, WeaponType::Missile}, false, 2, 2, 2},
        LayoutCase{"OnlySlotZero", {WeaponType::Projectile}, true, 1, 0, 0},
        LayoutCase{"AllThree", {WeaponType::Pierce, WeaponType::Spread, WeaponType::Laser}, true, 3, 2, 2},
        LayoutCase{"Empty", {}, false, 0, 0, 0}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(CombatActorSpawningTest, CompanionsWaitForThePlayer) {
    Equip({WeaponType::Projectile, WeaponType::Projectile, WeaponType::Projectile});
    CombatActorController& actors = Make();
    // With no player yet, the call must take nothing from the pool, which Created at 0 shows.
    actors.SpawnCompanions();
    EXPECT_TRUE(actors.Emitters().empty());
    EXPECT_EQ(InGameObjectPool::Stats("PF_Companion").Created, 0);

    actors.SpawnPlayer();
    // The earlier call left nothing behind that blocks a second try, so all three slots are now
    // filled.
    actors.SpawnCompanions();
    EXPECT_EQ(actors.Emitters().size(), 3u);
}

TEST_F(CombatActorSpawningTest, CompanionsStartAtTheirOffsetAndTheDefaultOffsetsAlternate) {
    Equip({std::nullopt, WeaponType::Projectile, WeaponType::Projectile});
    Spawned();
    const std::vector<engine::ObjectHandle>& objects = controller->CompanionObjects();
    ASSERT_EQ(objects.size(), 2u);
    // Slot 0 is empty here, and the companions of slots 1 and 2 still carry the numbers 1 and 2.
    EXPECT_EQ(objects[0]->Name(), "Companion_1");
    EXPECT_EQ(objects[1]->Name(), "Companion_2");
    EXPECT_EQ(objects[0]->Parent(), companionRoot);
    EXPECT_EQ(CompanionModel::DefaultFormationOffset(1), (engine::Vector3{-1.85f, 0, 0}));
    // Slot 1 stands to the left at the player's height; slot 3 stands as far to the right, 0.6
    // lower.
    EXPECT_EQ(CompanionModel::DefaultFormationOffset(3), (engine::Vector3{1.85f, -0.6f, 0}));
}

TEST_F(CombatActorSpawningTest, TheCallbackOffsetPlacesEachCompanion) {
    // Uses the slot number as x, so each companion's place tells which slot it was asked for.
    callbacks.CompanionOffset = [](int slot) { return engine::Vector3{static_cast<float>(slot), 1, 0}; };
    Equip({WeaponType::Projectile, WeaponType::Projectile, WeaponType::Projectile});
    Spawned();
    const std::vector<std::shared_ptr<CompanionModel>> models = CompanionModels();
    ASSERT_EQ(models.size(), 2u);
    // Companions spread their home x.
    EXPECT_EQ(models[0]->BaseOffset(), (engine::Vector3{CompanionModel::CompanionHorizontalSpreadMultiplier, 1, 0}));
    // The object starts at the plain offset, without the spread that BaseOffset has: slot 2 gives
    // {0, -5.2, 0} + {2, 1, 0} = {2, -4.2, 0}.
    EXPECT_EQ(controller->CompanionObjects()[1]->GetTransform().Position(), (start + engine::Vector3{2, 1, 0}));
}

TEST_F(CombatActorSpawningTest, WithoutALoadoutCallbackTheSimulatorsSlotsArmTheActorsWhileItRuns) {
    // Removes the fixture's callback, which would otherwise supply its own slots.
    callbacks.EquippedWeapons = nullptr;
    SimulatorRuntime::SetActive(true);
    // The first slot is an empty weapon, so the player goes unarmed and both emitters found below
    // belong to companions.
    SimulatorLoadout::Set({WeaponInstance{}, Weapon(WeaponType::Spread), Weapon(WeaponType::Explode)});
    CombatActorController& actors = Spawned();
    ASSERT_EQ(actors.Emitters().size(), 2u);
    EXPECT_EQ(actors.Emitters()[0]->Model()->Type(), WeaponType::Spread);
    EXPECT_EQ(actors.Emitters()[1]->Model()->Type(), WeaponType::Explode);
}

struct MissingPartCase {
    const char* name;
    const char* templateName;
    const char* component;  // taken out of the template
    const char* message;
    int logged;  // once per slot it affects
    // Counts the player's emitter too, so 3 means that every slot was armed despite the missing
    // part.
    int emitters;
    int companionObjects;
    int coordinated;
};

class CombatActorMissingPartTest : public ControllerFixture, public testing::WithParamInterface<MissingPartCase> {};

// The template with the component taken off its top object.
std::string Without(const std::string& json, const std::string& component) {
    // Works on a parsed copy, so the shipped text stays as it is and the result can be passed to
    // UseTemplate.
    auto document = engine::ParseJsonText<nlohmann::json>(json);
    auto& components = document["components"];
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&](const nlohmann::json& entry) { return entry["type"] == component; });
    // EXPECT does not stop the function, so the check below is still needed: erasing the end
    // iterator is not allowed.
    EXPECT_NE(found, components.end()) << component;
    if (found != components.end()) components.erase(found);
    return document.dump();
}

TEST_P(CombatActorMissingPartTest, IsLoggedAndOnlyTheSlotsThatSpawnAreCoordinated) {
    const MissingPartCase& c = GetParam();
    // Replaced before the spawn, so that the pool builds its objects from the reduced template.
    UseTemplate(c.templateName, Without(ShippedTemplate(c.templateName), c.component));
    Equip({WeaponType::Projectile, WeaponType::Projectile, WeaponType::Projectile});
    // Capturing starts before the spawn, since the messages are logged while the actors are being
    // built.
    engine::LogCapture log;
    CombatActorController& actors = Spawned();

    EXPECT_EQ(log.Count(c.message), c.logged) << testing::PrintToString(log.Messages());
    EXPECT_EQ(std::ssize(actors.Emitters()), c.emitters);
    EXPECT_EQ(std::ssize(actors.CompanionObjects()), c.companionObjects);
    EXPECT_EQ(actors.TargetCoordinator().Count(), c.coordinated);
    // A companion dropped for its emitter went back to the pool.
    EXPECT_EQ(InGameObjectPool::Stats("PF_Companion").Active, c.companionObjects);
}

// A companion cannot do without its emitter: both are dropped, leaving the player's emitter alone.
// Without its view it is logged but stays armed and coordinated. A player without an emitter costs
// slot 0's weapon and leaves the two companions, and a player without a view keeps all three
// emitters.
INSTANTIATE_TEST_SUITE_P(
    Templates, CombatActorMissingPartTest,
    testing::Values(MissingPartCase{"CompanionEmitter", "PF_Companion", "WeaponEmitterView",
                                    "[CombatActorController] PF_Companion is missing WeaponEmitterView.", 2, 1, 0, 0},
                    MissingPartCase{"CompanionView", "PF_Companion", "PlayerView",
                                    "[CombatActorController] PF_Companion is missing PlayerView.", 2, 3, 2, 2},
                    MissingPartCase{"PlayerEmitter", "PF_Player", "WeaponEmitterView",
                                    "[CombatActorController] PF_Player is missing WeaponEmitterView.", 1, 2, 2, 2},
                    MissingPartCase{"PlayerView", "PF_Player", "PlayerView",
                                    "[CombatActorController] PF_Player is missing PlayerView.", 1, 3, 2, 2}),
    [](const testing::TestParamInfo<MissingPartCase>& info) { return std::string(info.param.name); });

TEST_F(CombatActorSpawningTest, ThePlayerWithoutItsViewKeepsItsModelAndTheDefaultRadius) {
    UseTemplate("PF_Player", Without(ShippedTemplate("PF_Player"), "PlayerView"));
    CombatActorController& actors = Make();
    actors.SpawnPlayer();
    ASSERT_NE(actors.Player(), nullptr);
    EXPECT_EQ(actors.Player()->Position, start);
    // The radius is otherwise measured from the drawn sprite, which cannot be reached without the
    // view.
    EXPECT_FLOAT_EQ(actors.PlayerCombatRadius(), CombatActorController::DefaultPlayerCombatRadius);
}

struct RadiusCase {
    const char* name;
    engine::Vector3 viewScale;  // of the mount node, which carries the cat's sprite
    // Half the shorter side of the scaled unit square: 3 by 2 gives 2 / 2 = 1, and 0.4 by 0.6
    // gives 0.4 / 2 = 0.2.
    float radius;
};

class CombatActorRadiusTest : public ControllerFixture, public testing::WithParamInterface<RadiusCase> {};

TEST_P(CombatActorRadiusTest, IsTheDrawnSpritesSmallerHalfSide) {
    const RadiusCase& c = GetParam();
    auto document = engine::ParseJsonText<nlohmann::json>(ShippedTemplate("PF_Player"));
    // Relies on the mount node being the template's first child; if the order of children changed,
    // the scale would land on another node.
    document["children"][0]["scale"] = {c.viewScale.x, c.viewScale.y, c.viewScale.z};
    UseTemplate("PF_Player", document.dump());
    CombatActorController& actors = Make();
    actors.SpawnPlayer();
    // Only the cat is drawn: the pool gives it the unit square, and the mount picture has none.
    EXPECT_FLOAT_EQ(actors.PlayerCombatRadius(), c.radius);
}

INSTANTIATE_TEST_SUITE_P(Scales, CombatActorRadiusTest,
                         testing::Values(RadiusCase{"Wide", {3, 2, 1}, 1}, RadiusCase{"Small", {0.4f, 0.6f, 1}, 0.2f}),
                         [](const testing::TestParamInfo<RadiusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorbit
