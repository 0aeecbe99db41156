/*
 * Sorts the colour keys and the alpha keys once at construction, then evaluates a time by finding
 * the neighbouring keys in each list and mixing them. The search is binary, so it relies on that
 * sorting. The two lists are searched separately and may differ in length and times.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    const auto earlier = [](const Key& x, const Key& y) { return x.time < y.time; };
    // Keys mostly come in order, and the stable sort would take a buffer for them.
    if (!std::is_sorted(keys.begin(), keys.end(), earlier)) std::stable_sort(keys.begin(), keys.end(), earlier);
}

// The keys around the time and the fraction between them; one key twice at the ends.
template <typename Key>
struct Span {
    const Key* before;
    const Key* after;
    float t;
};

template <typename Key>
Span<Key> SpanAt(const std::vector<Key>& keys, float time, GradientMode mode) {
    const auto next =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& key, float at) { return key.time < at; });
    if (next == keys.end()) return {&keys.back(), &keys.back(), 0};
    // The end keys are returned twice with fraction 0, so the caller's interpolation yields that
    // key unchanged.
    if (next == keys.begin() || mode == GradientMode::Fixed) return {&*next, &*next, 0};
    const Key& before = *(next - 1);
    // Here before.time < time <= next->time, so the divisor is above zero even with duplicate
    // times. Keys at 0.2 and 0.6 read at 0.3 give 0.25.
    return {&before, &*next, (time - before.time) / (next->time - before.time)};
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)), mode_(mode) {
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    Color result = Color::White();
    if (!colorKeys_.empty()) {
        const Span span = SpanAt(colorKeys_, time, mode_);
        result = Color::Lerp(span.before->color, span.after->color, span.t);
    }
    // Drops the alpha that came with the colour keys.
    result.a = 1;
    if (!alphaKeys_.empty()) {
        const Span span = SpanAt(alphaKeys_, time, mode_);
        result.a = Mathf::LerpUnclamped(span.before->alpha, span.after->alpha, span.t);
    }
    return result;
}

}  // namespace engine
