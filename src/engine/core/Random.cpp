#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Statics.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::int32_t seed) { SetSeed(seed); }

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::ResetStatics() { Shared().SetSeed(0); }

ENGINE_REGISTER_STATICS(Engine, &Random::ResetStatics);

void Random::SetSeed(std::int32_t seed) {
    // splitmix64 never yields four zero words in a row, so xorshift never sticks at zero.
    std::uint64_t state = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(state);
    const std::uint64_t b = SplitMix64(state);
    x_ = static_cast<std::uint32_t>(a);
    y_ = static_cast<std::uint32_t>(a >> 32);
    z_ = static_cast<std::uint32_t>(b);
    w_ = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt32() {
    const std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

float Random::Value() {
    // 24 bits fit a float exactly, so 0 and 1 are both reachable and every step is even.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // The sum can round past the far bound.
    return std::clamp(value, std::fmin(minInclusive, maxInclusive), std::fmax(minInclusive, maxInclusive));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    const std::uint64_t size = static_cast<std::uint64_t>(span < 0 ? -span : span);
    // Multiply-shift maps 32 bits onto the span without the skew of a modulo.
    const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt32()) * size) >> 32);
    return static_cast<int>(span > 0 ? minInclusive + offset : minInclusive - offset);
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Value() * kTwoPi;
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * kTwoPi;
    const float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace engine
