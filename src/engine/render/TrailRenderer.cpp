/*
 * Loads a trail's settings from template fields and registers the component; the clear count isn't
 * touched by loading.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void TrailRenderer::SetFields(const nlohmann::json& fields) {
    static constexpr std::pair<std::string_view, LineAlignment> alignments[] = {
        {"View", LineAlignment::View}, {"TransformZ", LineAlignment::TransformZ}};
    static constexpr std::pair<std::string_view, LineTextureMode> textureModes[] = {
        {"Stretch", LineTextureMode::Stretch},
        {"Tile", LineTextureMode::Tile},
        {"DistributePerSegment", LineTextureMode::DistributePerSegment},
        {"RepeatPerSegment", LineTextureMode::RepeatPerSegment}};
    // Each member uses its current value as default, so a second call with fewer fields changes
    // only those given. A plain value() read throws on a wrong type, unlike the RenderJson reads,
    // which keep what was there.
    emitting = fields.value("emitting", emitting);
    time = fields.value("time", time);
    startWidth = fields.value("startWidth", startWidth);
    endWidth = fields.value("endWidth", endWidth);
    // An empty array removes the keys, which hands the width back to startWidth and endWidth.
    widthCurve = RenderJson::ReadCurve(fields, "widthCurve", widthCurve);
    widthMultiplier = fields.value("widthMultiplier", widthMultiplier);
    // An object replaces the whole gradient, so keys it leaves out are dropped, not kept.
    colorGradient = RenderJson::ReadGradient(fields, "colorGradient", colorGradient);
    minVertexDistance = fields.value("minVertexDistance", minVertexDistance);
    alignment = RenderJson::ReadEnum(fields, "alignment", alignments, alignment);
    textureMode = RenderJson::ReadEnum(fields, "textureMode", textureModes, textureMode);
    numCornerVertices = fields.value("numCornerVertices", numCornerVertices);
    numCapVertices = fields.value("numCapVertices", numCapVertices);
    autodestruct = fields.value("autodestruct", autodestruct);
    SetRendererFields(fields);
}

ENGINE_REGISTER_COMPONENT(TrailRenderer, "TrailRenderer");

}  // namespace engine
