#pragma once
// The sample points one spread pellet leaves along its path, oldest first, in two jittering strands. One per
// visual that ever registered, reused by its later registrations; fixed arrays, so sampling never allocates.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Material.h"

namespace quorbit {

struct SpreadPelletLook {
    std::shared_ptr<engine::Material> Material;
    std::shared_ptr<engine::Material> ParticleMaterial;
    // Of the ribbons; the particles draw one above.
    int SortingOrder = 0;
    engine::Color Color;
    engine::Color ParticleColor;
    // World units: the ribbon's width and the particle square's size.
    float Width = 0;
    // World units: the largest sideways offset of a point.
    float Radius = 0;
    // Seconds a point lives, before its own jitter of ±20 %.
    float Lifetime = 0;
};

class SpreadPelletTrail {
public:
    static constexpr int Samples = 32;
    static constexpr int Strands = 2;
    static constexpr float MinEmissionRate = 20;
    static constexpr float MaxEmissionRate = 40;
    static constexpr int MaxEmittedPerSample = 4;

    // The id seeds the jitter, so a pellet repeats its own pattern and differs from the others.
    SpreadPelletTrail(engine::Component& owner, engine::GameObject& source, std::uint32_t id);

    // Starts over at the source with one point on each strand.
    void Reset(const SpreadPelletLook& look);
    void Deactivate();
    // The owner is live (active and enabled) and the source exists.
    bool Valid() const;
    // Ages the points by dt seconds, drops the expired ones and emits up to four along the path since the
    // last sample.
    void Sample(float dt);

    const engine::Component* Owner() const { return owner_.Get(); }
    bool Active() const { return active_; }
    const SpreadPelletLook& Look() const { return look_; }
    int Count() const { return count_; }
    engine::Vector3 PositionAt(int i) const { return positions_[i]; }
    float AgeAt(int i) const { return ages_[i]; }
    float LifetimeAt(int i) const { return lifetimes_[i]; }
    std::uint8_t StrandAt(int i) const { return ribbons_[i]; }
    // The source's right axis, the ribbons' first direction.
    engine::Vector3 SourceRight() const;

private:
    void Emit(engine::Vector3 center, std::uint8_t ribbon);
    // In [0, 1], from the trail's own generator.
    float Next01();

    engine::Ref<engine::Component> owner_;
    engine::ObjectHandle source_;
    std::uint32_t id_;
    SpreadPelletLook look_;
    std::array<engine::Vector3, Samples> positions_{};
    std::array<float, Samples> ages_{};
    std::array<float, Samples> lifetimes_{};
    std::array<std::uint8_t, Samples> ribbons_{};
    int count_ = 0;
    bool active_ = false;
    float emitAccumulator_ = 0;
    std::uint32_t randomState_ = 0;
    std::uint8_t nextRibbon_ = 0;
    engine::Vector3 lastSourcePosition_;
};

}  // namespace quorbit
