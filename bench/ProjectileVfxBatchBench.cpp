/*
 * Times a frame of effect rendering in two ways that offer the same Frame call, so one timing loop
 * can drive either. A scene creates and moves the objects; one way registers them with the batches
 * and lets the tick and a render call do the work, the other rebuilds separate meshes by hand.
 * Both warm up while being constructed. A scene resets the engine's global state at both ends of
 * its life, so two must not be alive at once.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/resources/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/visuals/BakedWeaponVfxBatch.h"
#include "projectiles/visuals/BakedWeaponVfxBatchEntry.h"
#include "projectiles/visuals/BakedWeaponVfxClip.h"
#include "projectiles/visuals/BakedWeaponVfxLayerGroup.h"
#include "projectiles/visuals/SpreadBatchGroup.h"
#include "projectiles/visuals/SpreadPelletTrail.h"
#include "projectiles/visuals/SpreadProjectileRenderBatch.h"
#include "projectiles/visuals/WeaponVfxBatchMesh.h"

// One displayed frame of the effect batches with 200 baked shots in flight (the shipped looping missile clip,
// four draws a frame) and 300 spread pellets moving up the screen: the frame's tick, in whose late updates the
// baked batch rebuilds its merged meshes, and the spread batch's render. The baseline is the same frame drawn
// the naive way: one mesh per effect draw and two per pellet, each rebuilt from lists grown from empty every
// frame. Time per frame; the baseline's time per frame and the ratio as counters.

namespace {

using engine::Vector3;
using quorbit::Asset;
using quorbit::BakedWeaponVfxClip;

constexpr int kBakedEffects = 200;
constexpr int kPellets = 300;
constexpr double kDt = 1.0 / 60;
// Long enough for every pellet's trail to reach its steady length.
constexpr int kWarmUpFrames = 60;
constexpr const char* kClip = "BakedVFX/Prefabs/VFX/SpaceShooter/P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_03";

struct Owner final : engine::Component {};

struct Effect {
    engine::GameObject* object;
    Owner* owner;
};

struct Scene {
    Asset<BakedWeaponVfxClip> clip;
    std::vector<Effect> shots;
    std::vector<Effect> pellets;
    quorbit::SpreadPelletLook look{.Material = std::make_shared<engine::Material>(nullptr, "Pellet"),
                                   .ParticleMaterial = std::make_shared<engine::Material>(nullptr, "Spark"),
                                   .SortingOrder = 19,
                                   .Color = {1, 0.8f, 0.2f, 1},
                                   .ParticleColor = {1, 1, 1, 1},
                                   .Width = 0.12f,
                                   .Radius = 0.05f,
                                   .Lifetime = 0.25f};

    Scene() {
        engine::Engine::ResetStatics();
        // The root has to be set before LoadJson is given the relative clip path.
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        clip = std::make_shared<const BakedWeaponVfxClip>(BakedWeaponVfxClip::FromJson(*engine::Resources::LoadJson(kClip)));
        for (int i = 0; i < kBakedEffects; ++i) shots.push_back(Make(i, 20));
        for (int i = 0; i < kPellets; ++i) pellets.push_back(Make(i, 30));
    }
    ~Scene() { engine::Engine::ResetStatics(); }

    // Fills a grid row by row, half a unit apart across and one unit upwards: with 20 columns, i =
    // 45 lands in column 5 of row 2, at (-2.5, 2).
    static Effect Make(int i, int columns) {
        engine::GameObject& object = engine::GameObject::Create("Effect");
        object.GetTransform().SetPosition({-5 + static_cast<float>(i % columns) * 0.5f, static_cast<float>(i / columns)});
        return {&object, &object.AddComponent<Owner>()};
    }

    // Every effect a step further up the screen, wrapping round.
    void Move() {
        for (const auto* list : {&shots, &pellets})
            for (const Effect& effect : *list) {
                Vector3 position = effect.object->GetTransform().Position() + Vector3{0, 0.15f};
                // Subtracting 20 instead of resetting to 0 keeps the spacing between rows: 19.95
                // moves to 20.1 and comes back at 0.1.
                if (position.y > 20) position.y -= 20;
                effect.object->GetTransform().SetPosition(position);
            }
    }
};

quorbit::ProjectileConfig ShotConfig() {
    quorbit::ProjectileConfig config;
    config.Key = "Shot_Missile";
    config.SortingOrder = 20;
    config.ExternalVfxScale = {0.05f, 0.05f, 0.05f};
    return config;
}

struct Batched {
    Scene scene;

    Batched() {
        for (const Effect& shot : scene.shots)
            quorbit::BakedWeaponVfxBatch::Register(shot.owner, shot.object, scene.clip, ShotConfig());
        for (const Effect& pellet : scene.pellets)
            quorbit::SpreadProjectileRenderBatch::Register(pellet.owner, pellet.object, scene.look);
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    // The move comes first so that the tick's late updates and the render work from this frame's
    // positions.
    void Frame() {
        scene.Move();
        engine::Engine::Tick(kDt);
        quorbit::SpreadProjectileRenderBatch::Render(1);
    }
};

// One mesh per draw of every effect and two per pellet, the lists grown from empty at every rebuild.
struct Naive {
    Scene scene;
    std::vector<float> elapsed = std::vector<float>(kBakedEffects, 0.0f);
    std::vector<std::vector<engine::Mesh>> shotMeshes;
    std::vector<quorbit::SpreadPelletTrail> trails;
    std::vector<engine::Mesh> ribbonMeshes = std::vector<engine::Mesh>(kPellets);
    std::vector<engine::Mesh> particleMeshes = std::vector<engine::Mesh>(kPellets);

    Naive() {
        for (int i = 0; i < kBakedEffects; ++i) shotMeshes.emplace_back(4);
        for (int i = 0; i < kPellets; ++i) {
            trails.emplace_back(*scene.pellets[i].owner, *scene.pellets[i].object, static_cast<std::uint32_t>(i));
            // The trail gets its look before the first Sample, which the warm-up below triggers.
            trails.back().Reset(scene.look);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    void Frame() {
        scene.Move();
        // Ticked here too, so both timings carry the engine's own cost for the same number of
        // objects.
        engine::Engine::Tick(kDt);
        const auto dt = static_cast<float>(kDt);
        for (std::size_t i = 0; i < scene.shots.size(); ++i) {
            elapsed[i] += dt;
            // The scale stands on the right, so geometry is scaled in its own space first and then
            // placed by the object's transform.
            const engine::Matrix4x4 matrix = engine::LocalToWorldMatrix(scene.shots[i].object->GetTransform()) *
                                             engine::Matrix4x4::TRS({}, engine::Quaternion::Identity(), scale);
            const auto& draws = scene.clip->Frame(elapsed[i]).Draws;
            // At most four draws are built. A frame with fewer leaves the remaining meshes as an
            // earlier frame filled them.
            for (std::size_t d = 0; d < draws.size() && d < shotMeshes[i].size(); ++d) {
                benchmark::DoNotOptimize(quorbit::BakedWeaponVfxBatch::GradeMaterial(draws[d], quorbit::WeaponGrade::D));
                // Fresh lists at each draw make growth from empty part of the measured cost;
                // reusing them across draws would change what the baseline stands for.
                quorbit::WeaponVfxMeshLists lists;
                quorbit::BakedWeaponVfxLayerGroup::Append(
                    quorbit::BakedWeaponVfxBatch::Geometry(draws[d].Mesh, draws[d].SubMesh), matrix, lists);
                lists.ApplyTo(shotMeshes[i][d]);
            }
        }
        for (std::size_t i = 0; i < trails.size(); ++i) {
            trails[i].Sample(dt);
            quorbit::WeaponVfxMeshLists ribbons;
            quorbit::SpreadBatchGroup::AppendRibbons(trails[i], ribbons);
            ribbons.ApplyTo(ribbonMeshes[i]);
            quorbit::WeaponVfxMeshLists particles;
            quorbit::SpreadBatchGroup::AppendParticles(trails[i], particles);
            particles.ApplyTo(particleMeshes[i]);
        }
    }

    // Declared after scene because its initialiser reads scene.clip. It is still set before the
    // constructor's body runs, where the warm-up frames already use it.
    engine::Vector3 scale = quorbit::BakedWeaponVfxBatchEntry::ScaleFor(*scene.clip, ShotConfig());
};

// Builds and warms up the way before the clock starts, then runs until both 60 frames and 200 ms
// are reached. Frames of 1 ms give about 200 of them; frames of 10 ms stop at 60, after 600 ms.
template <typename Way>
double MicrosecondsPerFrame() {
    using Clock = std::chrono::steady_clock;
    Way way;
    const auto start = Clock::now();
    int frames = 0;
    while (frames < kWarmUpFrames || Clock::now() - start < std::chrono::milliseconds(200)) {
        way.Frame();
        ++frames;
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

void BM_ProjectileVfxBatchFrame(benchmark::State& state) {
    {
        // The inner scope ends this scene before the next one is built; otherwise its destructor
        // would reset the engine under the later scene.
        Batched batched;
        for (auto _ : state) batched.Frame();
    }
    const double naiveUs = MicrosecondsPerFrame<Naive>();
    // The batched way is timed again by the same helper, so the ratio compares figures taken
    // alike: 900 us against 300 us gives 3.
    const double batchedUs = MicrosecondsPerFrame<Batched>();
    state.counters["naive_us"] = naiveUs;
    state.counters["times_faster"] = naiveUs / batchedUs;
}
BENCHMARK(BM_ProjectileVfxBatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
