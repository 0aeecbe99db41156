/*
 * Normalises by dividing by the length; a length of 1e-5 or less gives zero, so the divisor is
 * never zero.
 */
#include "engine/math/Vector.h"

namespace engine {
namespace {
constexpr float kNormaliseEpsilon = 1e-5f;
}

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    return m > kNormaliseEpsilon ? *this / m : Zero();
}

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > kNormaliseEpsilon ? *this / m : Zero();
}

}  // namespace engine
