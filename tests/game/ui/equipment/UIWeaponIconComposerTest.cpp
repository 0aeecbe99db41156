/*
 * Checks how a weapon icon is drawn from a body picture and an optional overlay picture laid over
 * it. Apply sets the body image, looks for the overlay widget when an overlay picture is wanted,
 * and stores what it finds in a slot the caller keeps between draws. Later draws use that slot to
 * show or hide the same widget. Problems with the prefab are reported through the log, which the
 * tests capture and read.
 */
#include "ui/equipment/UIWeaponIconComposer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "game/ui/equipment/EquipmentLookFixture.h"
#include "ui/equipment/UI_DexCell.h"

namespace quorbit {
namespace {

engine::SpriteHandle Picture(const char* name) { return std::make_shared<engine::Sprite>(engine::Sprite{.name = name}); }

class UIWeaponIconComposerTest : public testing_support::EquipmentLookFixture {
protected:
    void SetUp() override {
        EquipmentLookFixture::SetUp();
        cell_ = &engine::GameObject::Create("Cell");
        body_ = &Image("imgCellIcon", *cell_);
        // The capture starts once the cell and body exist, so the checks for an empty log concern
        // what the composer writes.
        log_.emplace();
    }

    engine::GameObject* cell_ = nullptr;
    halvicorn::UI_Image* body_ = nullptr;
    // Passed to each Apply by reference as the caller's cache. It is empty at first, is filled
    // when an overlay image is found, and stays empty when the search fails.
    engine::Ref<halvicorn::UI_Image> overlaySlot_;
    std::optional<engine::LogCapture> log_;
};

TEST_F(UIWeaponIconComposerTest, WithoutAnOverlayPictureOrCachedWidgetNothingIsSearchedOrLogged) {
    UIWeaponIconComposer::Apply(body_, overlaySlot_, Picture("body"), nullptr);
    EXPECT_EQ(SpriteName(*body_), "body");
    EXPECT_TRUE(body_->GetGameObject().ActiveSelf());
    // No overlay exists in this cell, so a search would have logged a missing widget. The empty
    // slot and the empty log together show that none was made.
    EXPECT_FALSE(overlaySlot_);
    EXPECT_TRUE(log_->Messages().empty());

    UIWeaponIconComposer::Apply(body_, overlaySlot_, nullptr, nullptr);
    EXPECT_FALSE(body_->GetGameObject().ActiveSelf());
}

TEST_F(UIWeaponIconComposerTest, AWantedOverlayThatIsMissingIsLogged) {
    UIWeaponIconComposer::Apply(body_, overlaySlot_, Picture("body"), Picture("glow"));
    EXPECT_TRUE(log_->Contains("[UIWeaponIconComposer] 'imgCellIcon' prefab is missing 'imgWeapon_Overlay'."));

    log_->Clear();
    // The object now has the right name but no image component, which is a different failure with
    // its own message, and the slot must still stay empty.
    engine::GameObject::Create("imgWeapon_Overlay", cell_);
    UIWeaponIconComposer::Apply(body_, overlaySlot_, Picture("body"), Picture("glow"));
    EXPECT_TRUE(log_->Contains("[UIWeaponIconComposer] 'imgWeapon_Overlay' is missing Image."));
    EXPECT_FALSE(overlaySlot_);
}

TEST_F(UIWeaponIconComposerTest, ASiblingOverlayTakesTheBodysPlaceAboveItAndShowsOnlyWithBothPictures) {
    halvicorn::UI_Image& overlay = Image("imgWeapon_Overlay", *cell_);
    // The overlay starts below the body, hidden, tinted and with another rectangle, so each check
    // after Apply can pass only if Apply changed that property.
    overlay.GetGameObject().SetSiblingIndex(0);
    overlay.GetGameObject().SetActive(false);
    overlay.SetColor({1, 0, 0, 0.2f});
    engine::RectTransform& bodyRect = *body_->GetGameObject().GetComponent<engine::RectTransform>();
    bodyRect.SetAnchorMin({0.1f, 0.2f});
    bodyRect.SetSizeDelta({120, 90});
    bodyRect.SetAnchoredPosition({5, 7});

    UIWeaponIconComposer::Apply(body_, overlaySlot_, Picture("body"), Picture("glow"));
    EXPECT_EQ(overlaySlot_.Get(), &overlay);
    EXPECT_EQ(SpriteName(overlay), "glow");
    EXPECT_TRUE(overlay.GetGameObject().ActiveSelf());
    EXPECT_EQ(overlay.Color(), engine::Color::White());
    // Later siblings draw on top, so the last index puts the overlay above the body.
    EXPECT_EQ(overlay.GetGameObject().SiblingIndex(), cell_->ChildCount() - 1);
    const engine::RectTransform& overlayRect = *overlay.GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(overlayRect.AnchorMin(), bodyRect.AnchorMin());
    EXPECT_EQ(overlayRect.SizeDelta(), bodyRect.SizeDelta());
    EXPECT_EQ(overlayRect.AnchoredPosition(), bodyRect.AnchoredPosition());
    EXPECT_TRUE(overlay.Image()->PreserveAspect());
    EXPECT_FALSE(overlay.Image()->RaycastTarget());

    // The cached widget is hidden by a later draw without an overlay, and by one without a body.
    UIWeaponIconComposer::Apply(body_, overlaySlot_, Picture("body"), nullptr);
    EXPECT_FALSE(overlay.GetGameObject().ActiveSelf());
    // An overlay picture alone is not enough: without a body the overlay stays hidden.
    UIWeaponIconComposer::Apply(body_, overlaySlot_, nullptr, Picture("glow"));
    EXPECT_FALSE(overlay.GetGameObject().ActiveSelf());

    UIWeaponIconComposer::Apply(body_, overlaySlot_, Picture("body"), Picture("glow"));
    // No overlay is handed in here, yet the overlay is cleared as well, so Clear has to find it
    // starting from the body.
    UIWeaponIconComposer::Clear(body_, nullptr);
    EXPECT_EQ(body_->Sprite(), nullptr);
    EXPECT_FALSE(body_->GetGameObject().ActiveSelf());
    EXPECT_EQ(overlay.Sprite(), nullptr);
    EXPECT_FALSE(overlay.GetGameObject().ActiveSelf());
    EXPECT_TRUE(log_->Messages().empty());
}

TEST_F(UIWeaponIconComposerTest, AnOverlayElsewhereInTheDexCellIsFound) {
    // This component marks the cell as the area to search. The overlay sits under Frame while the
    // body sits under CellInfo, so a look at the body's siblings would miss it.
    cell_->AddComponent<UI_DexCell>();
    engine::GameObject& info = engine::GameObject::Create("CellInfo", cell_);
    body_->GetGameObject().SetParent(&info);
    engine::GameObject& frame = engine::GameObject::Create("Frame", cell_);
    halvicorn::UI_Image& overlay = Image("imgWeapon_Overlay", frame);

    UIWeaponIconComposer::Apply(body_, overlaySlot_, Picture("body"), Picture("glow"));
    EXPECT_EQ(overlaySlot_.Get(), &overlay);
    EXPECT_EQ(SpriteName(overlay), "glow");
    // The overlay is used where it is and is not moved next to the body.
    EXPECT_EQ(overlay.GetGameObject().Parent(), &frame);
}

}  // namespace
}  // namespace quorbit
