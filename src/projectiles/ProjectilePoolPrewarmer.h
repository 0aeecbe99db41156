#pragma once
// Fills the in-game pool with projectile objects before a stage, so combat creates none, and builds the
// look of every weapon's projectiles once per process, so no weapon's first shot stalls on it. Every
// projectile is a "PF_Projectile" under its config's key, so the pool keys are those of the configs the
// equipped weapons fire: shot, burst, the laser's charged beam, and the muzzle flash where the type has one.
// Main thread only; the warmed looks are remembered for the process (tests reset them with the statics).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

class ProjectilePoolPrewarmer {
public:
    ProjectilePoolPrewarmer() = delete;

    static constexpr int MinPrewarmPerKey = 64;
    static constexpr int MaxPrewarmPerKey = 128;
    static constexpr int MinBudgetPerKey = 448;
    static constexpr int FullVisualWarmupPerFrame = 4;

    // Idle instances each key is filled to, and its pool budget.
    struct Counts {
        int PerKey = 0;
        int Budget = 0;
    };
    // The total shared over the keys within [64, 128] a key; the budget adds the key's share of the extra.
    static Counts CountsFor(std::size_t keyCount, int totalProjectileCount, int extraBudget);
    // The configs whose keys the equipped weapons fire, one per key in slot order (a Projectile of grade D
    // without any weapon); two weapons of one type share their keys, the first one's config kept.
    static std::vector<ProjectileConfig> EquippedConfigs();
    // Key, core and glow colours (RRGGBBAA), external effect and its scale: configs alike here look alike.
    static std::string VisualWarmupKey(const ProjectileConfig& config);
    // A look to warm: a config with its visual key, built once.
    struct WarmupVisual {
        ProjectileConfig Config;
        std::string Key;
    };
    // The looks of every weapon variant's configs, one per visual key, in variant order.
    static std::vector<WarmupVisual> AllWeaponVisuals();

    // Budgets and fills every key at once, then WarmAllWeaponVisuals.
    static void Prewarm(int totalProjectileCount, int extraBudget);
    // The same spread over frames; the caller runs it.
    static engine::Routine PrewarmAsync(int totalProjectileCount, int extraBudget, int perFrame);
    // One visual of every weapon variant's configs not yet warmed in this process; nothing once all were.
    static void WarmAllWeaponVisuals();
    // The same, waiting a frame after every 4 visuals warmed; counts as done only at its end.
    static engine::Routine WarmAllWeaponVisualsAsync();

    // The frame-spread prewarm as steps, for a caller that already steps once a frame: each step makes at
    // most max(1, perFrame) pool objects and at most 4 visual warm-ups. The keys are read and their
    // budgets set at construction.
    class Steps {
    public:
        Steps(int totalProjectileCount, int extraBudget, int perFrame);
        // One frame's share; false once the pools are filled and every visual is warmed.
        bool Step();

    private:
        std::vector<ProjectileConfig> configs_;
        Counts counts_;
        int perFrame_;
        std::size_t key_ = 0;
        std::vector<WarmupVisual> visuals_;  // filled when the pools are
        std::size_t visual_ = 0;
        bool visualsListed_ = false;
    };

    static void ResetStatics();

private:
    // Fills the current key, at most allowance objects; true when the key is done (full or refused).
    static bool FillKey(const ProjectileConfig& config, const Counts& counts, int& allowance);
    // Warms the listed visuals from next on, at most limit of them; true once the list is done.
    static bool WarmVisuals(const std::vector<WarmupVisual>& visuals, std::size_t& next, int limit);
    // At the end of a warm-up: done for the process when every listed look was made.
    static void FinishWarmup(const std::vector<WarmupVisual>& visuals);
};

}  // namespace quorbit
