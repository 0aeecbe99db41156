/*
 * Draws one medal cell from a row or, for null, its empty look. Both cases run through the same
 * Apply, which shows or hides each part it finds at every call, so a cell reused for another medal
 * does not keep the picture or grade of the previous one. Child objects may be absent, and the
 * part is then skipped. The decoration sprites sit in one static cache shared by the cells, which
 * ResetStatics empties.
 */
#include "ui/equipment/UI_Medal_DexCell.h"

#include "core/data/rows/MedalRow.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "core/scene/TransformFinder.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "progression/Weapon.h"
#include "ui/equipment/UIGradePalette.h"
#include "ui/equipment/UI_MedalInfoSource.h"

namespace quorbit {
namespace {

struct Decorations {
    engine::SpriteHandle on;
    engine::SpriteHandle off;
};

Decorations& Cache() {
    static Decorations decorations;
    return decorations;
}

// Loads on first use. A handle that stayed empty is requested again at the next draw, so a failed
// load is not remembered.
const engine::SpriteHandle& Decoration(bool on) {
    engine::SpriteHandle& entry = on ? Cache().on : Cache().off;
    if (!entry)
        entry = ResourceManager::GetShared<engine::Sprite>(on ? UI_Medal_DexCell::DecorationOnPath
                                                              : UI_Medal_DexCell::DecorationOffPath);
    return entry;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &UI_Medal_DexCell::ResetStatics);

void UI_Medal_DexCell::Apply(const MedalRow* row) {
    Initialize();
    engine::GameObject& root = GetGameObject();
    engine::GameObject* button = TransformFinder::TryChild(&root, "btnCell");
    // Without a btnCell child the root's own image carries the decoration.
    UIGradePalette::ApplyPicture((button ? button : &root)->GetComponent<halvicorn::UI_Image>(),
                                 Decoration(row != nullptr));
    if (engine::GameObject* info = TransformFinder::TryChild(&root, "CellInfo")) info->SetActive(row != nullptr);
    if (engine::GameObject* iconObject = TransformFinder::TryChild(&root, "imgCellIcon")) {
        const engine::SpriteHandle sprite = row ? UI_MedalInfoSource::SpriteOf(row) : nullptr;
        if (auto* icon = iconObject->GetComponent<halvicorn::UI_Image>()) icon->SetSprite(sprite);
        // A medal without a picture hides the icon object rather than showing an image with no
        // sprite.
        iconObject->SetActive(sprite != nullptr);
    }
    if (engine::GameObject* rankObject = TransformFinder::TryChild(&root, "txtRank")) {
        if (auto* rank = rankObject->GetComponent<halvicorn::UI_Text>()) {
            rank->SetText(row ? Weapon::GradeName(row->Grade) : std::string());
            // The colour is left alone without a row, as the object is hidden below.
            if (row) rank->SetColor(UIGradePalette::Text(row->Grade));
        }
        rankObject->SetActive(row != nullptr);
    }
}

void UI_Medal_DexCell::ResetStatics() { Cache() = {}; }

ENGINE_REGISTER_COMPONENT(UI_Medal_DexCell, "UI_Medal_DexCell");

}  // namespace quorbit
