/*
 * Supplies the engine-specific parts of an equipment slot: texts, picture and stat lines, all
 * derived from the engine's type and grade through the Engine tables. BindVisual has to find the
 * image before ApplyVisual can draw; without one, drawing and clearing do nothing. The slot's own
 * texts and its stat lines use the same formatter, so the two agree.
 */
#include "ui/equipment/UI_Button_EngineSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "progression/Engine.h"
#include "ui/equipment/UI_MedalInfoSource.h"

namespace quorbit {

std::string UI_Button_EngineSlot::Description(const EngineInstance& engine) const { return Engine::Name(engine.Type); }

std::vector<std::string> UI_Button_EngineSlot::StatTexts(const EngineInstance& engine) const {
    return {UI_MedalInfoSource::FormatSignedPercent(Engine::GoldMultiplierOf(engine.Grade, engine.Type)),
            UI_MedalInfoSource::FormatSignedPercent(Engine::MoveSpeedOf(engine.Grade, engine.Type))};
}

void UI_Button_EngineSlot::BindVisual() { image_ = FindImage("imgEngine"); }

void UI_Button_EngineSlot::ApplyVisual(const EngineInstance& engine) {
    if (!image_) return;
    const engine::SpriteHandle sprite = Engine::SpriteOf(engine.Type);
    image_->SetSprite(sprite);
    SetActive(image_.Get(), sprite != nullptr);
    // The widget may lack an underlying image, so this is checked apart from the sprite. The
    // picture ignores raycasts and lets presses through to what lies behind it.
    if (engine::Image* image = image_->Image()) {
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
}

void UI_Button_EngineSlot::ClearVisual() {
    if (image_) image_->SetSprite(nullptr);
}

bool UI_Button_EngineSlot::ResolveInfoStat(const EngineInstance& engine, StatType stat, std::string& iconName,
                                           std::string& value) const {
    // Attack shares the gold bonus and Speed shares the move-speed bonus, so a line set up for
    // weapon stats still shows an engine's two values.
    switch (stat) {
        case StatType::Attack:
        case StatType::GoldGain:
            iconName = "UI_Icon_Coin";
            value = UI_MedalInfoSource::FormatSignedPercent(Engine::GoldMultiplierOf(engine.Grade, engine.Type));
            break;
        case StatType::Speed:
        case StatType::MoveSpeed:
            iconName = "UI_Icon_MovementSpeed";
            value = UI_MedalInfoSource::FormatSignedPercent(Engine::MoveSpeedOf(engine.Grade, engine.Type));
            break;
        default: break;
    }
    return true;
}

ENGINE_REGISTER_COMPONENT(UI_Button_EngineSlot, "UI_Button_EngineSlot");

}  // namespace quorbit
