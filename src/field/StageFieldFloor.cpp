#include "field/StageField.h"

#include "actors/presentation/ThemeDatabase.h"
#include "field/backdrop/IStageBackdropLayout.h"

namespace quorbit {

namespace {

class ThemeBackdropLayout final : public IStageBackdropLayout {
public:
    bool HasBackdropLayers() const override {
        const StageLayoutPreset* layout = ThemeDatabase::StageLayout();
        return layout && !layout->ScrollingBackgrounds().empty();
    }
};

}  // namespace

std::unique_ptr<IStageBackdropLayout> StageField::MakeBackdropLayout() {
    return std::make_unique<ThemeBackdropLayout>();
}

// Least forms until the floor, the placement bounds and the backdrop land.
void StageField::BuildFloor() {}
void StageField::ApplyTargetPlacementBounds() {}
void StageField::SetupScrollingBackground() {}
void StageField::ReleaseScrollingBackground() {}

}  // namespace quorbit
