#pragma once
// What a field tells the target manager about one spawn: the stage's targets, where their views go and the
// per-target values as callbacks. The field fills one for every spawn and keeps it while the stage runs.

#include <functional>
#include <string>

#include "core/data/ContentType.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace quorbit {

class StageTargetIntroController;
class TargetModel;

struct StageTargetSpawnContext {
    ContentType Content = ContentType::Idle;
    // The boss included.
    int TargetCount = 0;
    // The combat stage or content level.
    int Stage = 1;
    // The last target is the boss.
    bool HasBoss = false;
    engine::GameObject* TargetRoot = nullptr;
    engine::GameObject* BossRoot = nullptr;
    // Runs the entrances of attached views; none when there is no controller.
    StageTargetIntroController* Intros = nullptr;
    float IntroDuration = 0;  // seconds

    std::function<engine::Vector3(int index, bool boss)> Position;
    // The visual size in world units.
    std::function<engine::Vector2(int index, bool boss)> Size;
    // The tint while no sprite is known.
    std::function<engine::Color(bool boss)> Color;
    std::function<BigNumber(int index, bool boss)> Hp;
    std::function<BigNumber(int index, bool boss)> Reward;
    // Empty for none.
    std::function<std::string(int index)> RewardId;
    // None: (|index| mod 3) + 1.
    std::function<int(int index, bool boss)> TargetVariant;
    // Whether a newly attached view plays an entrance; none plays none.
    std::function<bool(bool boss)> UseIntro;
    std::function<engine::Vector3(engine::Vector3 position, int index)> IntroStart;
    std::function<float(int index)> IntroDelay;  // seconds
    // Subscribed to every target's Broken before the field core's own handler; may be none.
    std::function<void(TargetModel&)> OnBroken;
    std::function<engine::Vector3()> PlayerPosition;

    // The boss gets its roaming behaviour.
    bool UseBossBehavior = false;
    // Every hit counts as one point.
    bool FixedOneDamage = false;
};

}  // namespace quorbit
