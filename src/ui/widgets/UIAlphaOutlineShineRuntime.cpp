/*
 * Swaps a material of its own onto the image and animates it by moving one shader property. The
 * constructor keeps the image's material for Dispose to put back; material_ doubles as the running
 * flag, so without an image or shader both Tick and Dispose do nothing.
 */
#include "ui/widgets/UIAlphaOutlineShineRuntime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MaterialAssets.h"
#include "engine/scene/GameObject.h"

namespace quorbit {
namespace {

constexpr std::string_view ShineOffset = "_ShineOffset";

}  // namespace

UIAlphaOutlineShineRuntime::UIAlphaOutlineShineRuntime(engine::Image* image) : image_(image) {
    if (!image) return;
    auto shader = engine::MaterialAssets::FindShader(ShaderName);
    if (!shader) {
        engine::Log::Warning("[UIAlphaOutlineShineRuntime] Missing shader '" + std::string(ShaderName) + "'.");
        return;
    }
    originalMaterial_ = image->GetMaterial();
    material_ = std::make_shared<engine::Material>(std::move(shader),
                                                   image->GetGameObject().Name() + "_NewEquipmentShine_Runtime");
    material_->hideFlags = engine::HideFlags::HideAndDontSave;
    material_->SetColor("_ShineColor", {1, 0.95f, 0.45f, 1});
    material_->SetFloat("_OutlineWidth", 8);
    material_->SetFloat("_ShineWidth", 0.16f);
    material_->SetFloat("_ShineIntensity", 1.85f);
    material_->SetFloat(ShineOffset, 0);
    material_->SetFloat("_ShineMode", 1);
    image->SetMaterial(material_);
}

void UIAlphaOutlineShineRuntime::Tick(float unscaledDeltaTime) {
    if (!material_) return;
    const float travelled = std::max(unscaledDeltaTime, 0.0f) * ShineSpeed + offset_;
    // Keeps only the fraction, so the shine wraps round without losing the excess: an offset of
    // 0.9 and a frame of 0.3 s make 1.065, which becomes 0.065.
    offset_ = std::clamp(travelled - std::floor(travelled), 0.0f, 1.0f);
    material_->SetFloat(ShineOffset, offset_);
    if (!image_) return;
    // A mask on the image draws with its own copy, which needs the offset too.
    if (const auto rendered = image_->MaterialForRendering();
        rendered && rendered != material_ && rendered->HasProperty(ShineOffset))
        rendered->SetFloat(ShineOffset, offset_);
}

void UIAlphaOutlineShineRuntime::Dispose() {
    if (!material_) return;
    // The comparison keeps a material set by someone else in the meantime from being overwritten
    // with the old one.
    if (image_ && image_->GetMaterial() == material_) image_->SetMaterial(originalMaterial_);
    material_.reset();
    originalMaterial_.reset();
}

}  // namespace quorbit
