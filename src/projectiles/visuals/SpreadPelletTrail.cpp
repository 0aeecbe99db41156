/*
 * Keeps one pellet's points in parallel arrays whose first count_ slots are live. Reset starts a
 * run, then each Sample expires old points before emitting new ones between the source's last and
 * present positions, alternating strands. Sample, Emit and SourceRight use the source unchecked,
 * so Valid must hold first.
 */
#include "projectiles/visuals/SpreadPelletTrail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"

namespace quorbit {

SpreadPelletTrail::SpreadPelletTrail(engine::Component& owner, engine::GameObject& source, std::uint32_t id)
    : owner_(&owner), source_(&source), id_(id) {}

void SpreadPelletTrail::Reset(const SpreadPelletLook& look) {
    look_ = look;
    active_ = true;
    count_ = 0;
    // The next Sample thus emits at least two points at once: with dt at 1/60 the total becomes
    // 2.33 to 2.67, so two go out and the rest carries over.
    emitAccumulator_ = 2;
    randomState_ = id_ * 747796405u + 2891336453u;
    nextRibbon_ = 0;
    // Otherwise the first Sample would spread points from where the previous run ended.
    lastSourcePosition_ = source_->GetTransform().Position();
    Emit(lastSourcePosition_, 0);
    Emit(lastSourcePosition_, 1);
}

void SpreadPelletTrail::Deactivate() {
    active_ = false;
    count_ = 0;
}

bool SpreadPelletTrail::Valid() const {
    const engine::Component* owner = owner_.Get();
    return owner && owner->IsActiveAndEnabled() && source_;
}

void SpreadPelletTrail::Sample(float dt) {
    const engine::Vector3 position = source_->GetTransform().Position();
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        const float age = ages_[i] + dt;
        // Jittered lifetimes can end out of order, so the whole list is checked. Survivors move
        // down in order, and kept never passes i, so no unread slot is overwritten.
        if (age >= lifetimes_[i]) continue;
        positions_[kept] = positions_[i];
        ages_[kept] = age;
        lifetimes_[kept] = lifetimes_[i];
        ribbons_[kept] = ribbons_[i];
        ++kept;
    }
    count_ = kept;

    emitAccumulator_ += (MinEmissionRate + (MaxEmissionRate - MinEmissionRate) * Next01()) * dt;
    // What the cap holds back stays in the accumulator: 6.5 emits 4 and leaves 2.5 for the next
    // Sample.
    const int emitted = std::min(static_cast<int>(std::floor(emitAccumulator_)), MaxEmittedPerSample);
    emitAccumulator_ -= static_cast<float>(emitted);
    for (int k = 1; k <= emitted; ++k) {
        const float along = static_cast<float>(k) / static_cast<float>(emitted);
        Emit(engine::Vector3::Lerp(lastSourcePosition_, position, along), nextRibbon_);
        nextRibbon_ = static_cast<std::uint8_t>(1 - nextRibbon_);
    }
    lastSourcePosition_ = position;
}

engine::Vector3 SpreadPelletTrail::SourceRight() const {
    return source_->GetTransform().Rotation() * engine::Vector3::Right();
}

void SpreadPelletTrail::Emit(engine::Vector3 center, std::uint8_t ribbon) {
    if (count_ >= Samples) {
        // The oldest point makes room.
        std::copy(positions_.begin() + 1, positions_.end(), positions_.begin());
        std::copy(ages_.begin() + 1, ages_.end(), ages_.begin());
        std::copy(lifetimes_.begin() + 1, lifetimes_.end(), lifetimes_.begin());
        std::copy(ribbons_.begin() + 1, ribbons_.end(), ribbons_.begin());
        count_ = Samples - 1;
    }
    const engine::Vector3 up = source_->GetTransform().Rotation() * engine::Vector3::Up();
    const float offset = std::sin(2 * std::numbers::pi_v<float> * Next01()) * look_.Radius;
    positions_[count_] = center + up * offset;
    ages_[count_] = 0;
    lifetimes_[count_] = look_.Lifetime * (0.8f + 0.4f * Next01());
    ribbons_[count_] = ribbon;
    ++count_;
}

float SpreadPelletTrail::Next01() {
    // Unsigned arithmetic wraps at 32 bits; the upper 24 bits give at most 16777215, so the result
    // can reach exactly 1.
    randomState_ = randomState_ * 1664525u + 1013904223u;
    return static_cast<float>(randomState_ >> 8) / 16777215.0f;
}

}  // namespace quorbit
