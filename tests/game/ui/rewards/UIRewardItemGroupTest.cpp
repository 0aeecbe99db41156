/*
 * Checks how a group turns reward lines into cell objects under a root and takes them away again.
 * Show and ShowPresentations spawn cells through the globally registered UIManager, name them by
 * reward and position, and lay them out across the root. Tick moves the shine on their icons, and
 * Hide gives the icons their own material back and returns the cells. The fixture supplies the
 * cell template and icon sprites from its own asset folder, and Cells reads the visible result
 * back from the scene.
 */
#include "ui/rewards/UIRewardItemGroup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/numbers/HudNumberFormatter.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shader.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "ui/widgets/UIAlphaOutlineShineRuntime.h"

namespace quorbit {
namespace {

class UIRewardItemGroupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        // The flag is read here, so a derived fixture has to change it before SetUp runs. Without
        // the template the sprites are still there and only spawning a cell fails.
        if (shipsCellTemplate_)
            assets_.Set("Prefabs/UI/UI_CollectItem", R"({
            "components": [{"type": "RectTransform"}, {"type": "UI_CollectItem"}],
            "children": [
                {"name": "imgIcon", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UI_Image"}]},
                {"name": "txtAmount", "components": [
                    {"type": "RectTransform"}, {"type": "Text", "fields": {"autoSize": true}}, {"type": "UI_Text"}]}
            ]})",
                    ".json");
        for (const std::string icon : {"UI_Icon_Coin", "UI_Icon_Star", "UI_Icon_Ruby"})
            assets_.Set("Sprites/UI/Icon/" + icon, R"({"sprites": [{"rect": [0, 0, 64, 64]}]})", ".sprite");
        ServiceRootUI::Set(&ui_);
        root_ = &engine::GameObject::Create("Root");
        // The expected positions and sizes below follow from this 600 x 300 root.
        engine::RectTransform::Of(*root_).SetSizeDelta({600, 300});
    }

    struct Cell {
        std::string name;
        engine::Vector2 position;
        engine::Vector2 size;
        std::string icon;
        std::string amount;
    };
    // The root's active cells in order, by their names.
    std::vector<Cell> Cells() const {
        std::vector<Cell> cells;
        for (const engine::GameObject* child : root_->Children()) {
            // Returned cells may still sit under the root but inactive, and some tests add their
            // own children there; neither counts as a shown cell.
            if (child == nullptr || !child->ActiveSelf() || child->Name().rfind("Reward_", 0) != 0) continue;
            const auto& rect = *child->GetComponent<engine::RectTransform>();
            const auto* image = child->FindChild("imgIcon")->GetComponent<engine::Image>();
            const auto* text = child->FindChild("txtAmount")->GetComponent<engine::Text>();
            cells.push_back({child->Name(), rect.AnchoredPosition(), rect.SizeDelta(),
                             image->GetSprite() ? image->GetSprite()->name : "none", text->GetText()});
        }
        return cells;
    }

    bool shipsCellTemplate_ = true;
    testing_support::AssetFolder assets_;
    UIManager ui_;
    engine::GameObject* root_ = nullptr;
};

TEST_F(UIRewardItemGroupTest, NoticeLinesBecomeCellsNamedIconedAndSpacedAcrossTheRoot) {
    UIRewardItemGroup group(&engine::RectTransform::Of(*root_), 0.18f);
    // Each line tests one rule: the padded id still finds its icon although the cell's name keeps
    // the spaces, the absent line takes up a slot with no icon, and Diamond shares the star icon.
    const std::vector<std::optional<InboxReward>> lines{
        InboxReward{"Gold", 1500}, InboxReward{" Ruby ", 3}, std::nullopt, InboxReward{"Diamond", 0}};
    group.Show(lines);

    const std::vector<Cell> cells = Cells();
    ASSERT_EQ(cells.size(), 4u);
    const std::vector<std::string> names{"Reward_Gold_1", "Reward_ Ruby _2", "Reward__3", "Reward_Diamond_4"};
    const std::vector<std::string> icons{"UI_Icon_Coin", "UI_Icon_Ruby", "none", "UI_Icon_Star"};
    // Four cells with gaps of 16 are (600 - 48) / 4 = 138 wide, so their centres lie 154 apart
    // around 0.
    const std::vector<float> xs{-231, -77, 77, 231};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].name, names[i]);
        EXPECT_EQ(cells[i].icon, icons[i]);
        EXPECT_FLOAT_EQ(cells[i].position.x, xs[i]);
        EXPECT_FLOAT_EQ(cells[i].position.y, -54);  // 0.18 of the root's height
        EXPECT_EQ(cells[i].size, (engine::Vector2{138, 138}));
    }
    // Compared through the formatter, so the test does not depend on how 1500 is abbreviated.
    EXPECT_EQ(cells[0].amount, HudNumberFormatter::Compact(BigNumber::FromLong(1500)));
    EXPECT_EQ(cells[2].amount, "");  // a zero amount hides its text
}

TEST_F(UIRewardItemGroupTest, CellsCopyAReferenceCellShrunkToFitAndItsAmountFontSize) {
    engine::GameObject& placeholder = engine::GameObject::Create("Placeholder", root_);
    engine::RectTransform& reference = engine::RectTransform::Of(placeholder);
    reference.SetSizeDelta({200, 100});
    reference.SetAnchoredPosition({10, 20});
    auto& referenceText = engine::GameObject::Create("txtReference", root_).AddComponent<engine::Text>();
    // The template's amount text has autoSize on, so the checks below show that a reference text
    // turns it off and fixes the size along with both of its limits.
    referenceText.SetFontSize(44);
    UIRewardItemGroup group(&engine::RectTransform::Of(*root_), 0.18f, &reference, &referenceText);

    std::vector<UIRewardItemPresentation> items;
    for (int i = 0; i < 5; ++i) items.emplace_back("Star", nullptr, BigNumber::FromLong(i + 1));
    group.ShowPresentations(items);

    const std::vector<Cell> cells = Cells();
    ASSERT_EQ(cells.size(), 5u);
    // The 200 x 100 reference shrinks to (600 - 4 * 12) / 5 = 110.4 by 55.2. The step is 122.4,
    // and the row centres on the reference's x, so the first cell is at 10 - 2 * 122.4 = -234.8.
    const std::vector<float> xs{-234.8f, -112.4f, 10, 132.4f, 254.8f};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cells[i].position.x, xs[i], 1e-3f);
        EXPECT_FLOAT_EQ(cells[i].position.y, 20);
        EXPECT_FLOAT_EQ(cells[i].size.x, 110.4f);
        EXPECT_FLOAT_EQ(cells[i].size.y, 55.2f);
        const auto* amount = root_->FindChild(cells[i].name + "/txtAmount")->GetComponent<engine::Text>();
        EXPECT_FALSE(amount->AutoSize());
        EXPECT_FLOAT_EQ(amount->FontSize(), 44);
        EXPECT_FLOAT_EQ(amount->FontSizeMin(), 44);
        EXPECT_FLOAT_EQ(amount->FontSizeMax(), 44);
    }
}

TEST_F(UIRewardItemGroupTest, EachShowReplacesTheCellsAndHidingTakesTheShinesOffTheIcons) {
    // The shader and its property are registered before the first Show, since the cells' icons get
    // their shine material there.
    engine::Shader::Register(std::string(UIAlphaOutlineShineRuntime::ShaderName), {"_ShineOffset"});
    UIRewardItemGroup group(&engine::RectTransform::Of(*root_), 0);
    const std::vector<std::optional<InboxReward>> two{InboxReward{"Star", 5}, InboxReward{"Box", 1}};
    group.Show(two);
    const std::vector<std::optional<InboxReward>> one{InboxReward{"Star", 7}};
    group.Show(one);
    Frame();  // the pool destroys what it takes back outside a loaded interface root

    const std::vector<Cell> cells = Cells();
    ASSERT_EQ(cells.size(), 1u);
    // Numbering starts again at 1 with each Show, and no cell of the two-line list is left.
    EXPECT_EQ(cells[0].name, "Reward_Star_1");
    EXPECT_EQ(cells[0].position, (engine::Vector2{0, 0}));
    EXPECT_EQ(cells[0].size, (engine::Vector2{180, 180}));
    auto* icon = root_->FindChild("Reward_Star_1/imgIcon")->GetComponent<engine::Image>();
    ASSERT_NE(icon->GetMaterial(), nullptr);
    EXPECT_EQ(icon->GetMaterial()->GetShader()->Name(), UIAlphaOutlineShineRuntime::ShaderName);
    group.Tick(0.5f);
    EXPECT_FLOAT_EQ(icon->GetMaterial()->GetFloat("_ShineOffset"), 0.275f);

    group.Hide();
    // Checked before the next Frame, because the pool destroys the returned cell then and icon
    // would point at a dead object.
    EXPECT_EQ(icon->GetMaterial(), nullptr) << "the icon's own material is back";
    Frame();
    EXPECT_TRUE(Cells().empty());

    // The group can be shown again after Hide; this puts a cell up so that the empty list has
    // something to clear.
    group.Show(one);
    group.Show(std::vector<std::optional<InboxReward>>{});
    Frame();
    EXPECT_TRUE(Cells().empty()) << "an empty list clears and shows nothing";
}

TEST_F(UIRewardItemGroupTest, WithoutAnInterfaceManagerCellsAreOnlyHiddenAndNoneAreShown) {
    UIRewardItemGroup group(&engine::RectTransform::Of(*root_), 0);
    const std::vector<std::optional<InboxReward>> lines{InboxReward{"Star", 5}};
    group.Show(lines);
    ASSERT_EQ(Cells().size(), 1u);

    // The group was built and filled while a manager existed, so this covers the manager going
    // away first. Hide can then only deactivate the cells, and Show has nothing to spawn new ones
    // with.
    ServiceRootUI::Set(nullptr);
    group.Hide();
    EXPECT_TRUE(Cells().empty()) << "deactivated without a manager to take them back";
    group.Show(lines);
    EXPECT_TRUE(Cells().empty());
}

class UIRewardItemGroupWithoutTemplateTest : public UIRewardItemGroupTest {
protected:
    // A derived constructor runs after the base members are initialised and before GoogleTest
    // calls SetUp, so the flag is in place when the assets are written.
    UIRewardItemGroupWithoutTemplateTest() { shipsCellTemplate_ = false; }
};

TEST_F(UIRewardItemGroupWithoutTemplateTest, ACellThatCannotBeSpawnedIsLoggedAndSkipped) {
    UIRewardItemGroup group(&engine::RectTransform::Of(*root_), 0);
    const std::vector<std::optional<InboxReward>> lines{InboxReward{"Star", 5}, InboxReward{"Gold", 1}};
    // Capturing starts before Show, since the message is logged while the cells are being spawned.
    engine::LogCapture log;
    group.Show(lines);
    // Ticking a group whose cells all failed to spawn must also work, with no shine to move.
    group.Tick(0.1f);
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(log.Contains("UI_CollectItem"));
}

}  // namespace
}  // namespace quorbit
