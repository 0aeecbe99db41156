/*
 * Turns loosely typed JSON into curves, gradients and particle values. Each reader here looks its
 * member up through Member, decides by the JSON type which form was written, and builds the
 * matching value; the MinMax readers hand nested members to ReadCurve and ReadGradient. No state
 * is kept between calls. The fallback stands for a member as a whole, while gaps inside a member
 * get fixed defaults.
 */
#include "engine/render/RenderJson.h"

#include "engine/math/MathJson.h"

namespace engine::RenderJson {
namespace {

// Returns a pointer into `fields`, so it is valid only while that JSON lives unchanged. A member
// holding null is still found, hence Has counts it as present.
const nlohmann::json* Member(const nlohmann::json& fields, std::string_view key) {
    if (!fields.is_object()) return nullptr;
    const auto it = fields.find(key);
    return it == fields.end() ? nullptr : &*it;
}

float Number(const nlohmann::json& fields, std::string_view key, float fallback) {
    const nlohmann::json* value = Member(fields, key);
    return value && value->is_number() ? value->get<float>() : fallback;
}

bool Has(const nlohmann::json& fields, std::string_view key) { return Member(fields, key) != nullptr; }

}  // namespace

AnimationCurve ReadCurve(const nlohmann::json& fields, std::string_view key, AnimationCurve fallback) {
    const nlohmann::json* value = Member(fields, key);
    // An empty array passes this test and yields a curve with no keys instead of the fallback.
    if (!value || !value->is_array()) return fallback;
    std::vector<Keyframe> keys;
    for (const nlohmann::json& key : *value)
        if (key.is_object()) keys.push_back({Number(key, "time", 0), Number(key, "value", 0)});
    return AnimationCurve(std::move(keys));
}

Gradient ReadGradient(const nlohmann::json& fields, std::string_view key, Gradient fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value || !value->is_object()) return fallback;
    std::vector<GradientColorKey> colorKeys;
    if (const nlohmann::json* keys = Member(*value, "colorKeys"); keys && keys->is_array())
        for (const nlohmann::json& k : *keys)
            if (k.is_object()) colorKeys.push_back({MathJson::ReadColor(k, "color", Color::White()), Number(k, "time", 0)});
    std::vector<GradientAlphaKey> alphaKeys;
    if (const nlohmann::json* keys = Member(*value, "alphaKeys"); keys && keys->is_array())
        for (const nlohmann::json& k : *keys)
            if (k.is_object()) alphaKeys.push_back({Number(k, "alpha", 1), Number(k, "time", 0)});
    static constexpr std::pair<std::string_view, GradientMode> modes[] = {{"Blend", GradientMode::Blend},
                                                                          {"Fixed", GradientMode::Fixed}};
    // `fallback` isn't merged in: an object with only "mode": "Fixed" gives a Fixed gradient with
    // no keys of either kind.
    return {std::move(colorKeys), std::move(alphaKeys), ReadEnum(*value, "mode", modes, GradientMode::Blend)};
}

MinMaxCurve ReadMinMaxCurve(const nlohmann::json& fields, std::string_view key, MinMaxCurve fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    if (value->is_number()) return MinMaxCurve::Constant(value->get<float>());
    if (!value->is_object()) return fallback;
    const float multiplier = Number(*value, "multiplier", 1);
    // Order decides when several forms are mixed: a curve pair wins over "curve", which wins over
    // "min" and "max". One half of the pair is enough, the other becoming an empty curve.
    if (Has(*value, "curveMin") || Has(*value, "curveMax"))
        return MinMaxCurve::TwoCurves(multiplier, ReadCurve(*value, "curveMin", {}), ReadCurve(*value, "curveMax", {}));
    if (Has(*value, "curve")) return MinMaxCurve::Curve(multiplier, ReadCurve(*value, "curve", {}));
    // {"min": 2} alone gives the constants 2 and 0; "multiplier" plays no part in this form.
    if (Has(*value, "min") || Has(*value, "max"))
        return MinMaxCurve::TwoConstants(Number(*value, "min", 0), Number(*value, "max", 0));
    return fallback;
}

MinMaxGradient ReadMinMaxGradient(const nlohmann::json& fields, std::string_view key, MinMaxGradient fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    // The colour is read from `fields` with the key, since MathJson::ReadColor looks the member up
    // itself.
    if (value->is_array()) return MinMaxGradient::FromColor(MathJson::ReadColor(fields, key, Color::White()));
    if (!value->is_object()) return fallback;
    if (Has(*value, "randomColor")) return MinMaxGradient::RandomColor(ReadGradient(*value, "randomColor", {}));
    if (Has(*value, "gradientMin") || Has(*value, "gradientMax"))
        return MinMaxGradient::TwoGradients(ReadGradient(*value, "gradientMin", {}), ReadGradient(*value, "gradientMax", {}));
    if (Has(*value, "gradient")) return MinMaxGradient::FromGradient(ReadGradient(*value, "gradient", {}));
    if (Has(*value, "min") || Has(*value, "max"))
        return MinMaxGradient::TwoColors(MathJson::ReadColor(*value, "min", Color::White()),
                                         MathJson::ReadColor(*value, "max", Color::White()));
    // An object with none of the members above is taken as a plain colour itself.
    return MinMaxGradient::FromColor(MathJson::ReadColor(fields, key, Color::White()));
}

}  // namespace engine::RenderJson
