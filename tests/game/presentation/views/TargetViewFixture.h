#pragma once
// Target views rented from the in-game pool, from a template with a main sprite and a health bar under
// one bar object, bound to targets of a chosen health; the feedback templates are shipped so hits show.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/PoolFixture.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/TargetView.h"
#include "world/targets/TargetModel.h"

namespace testing_support {

class TargetViewFixture : public PoolFixture {
protected:
    static constexpr const char* kTemplate = "PF_TestTarget";
    static constexpr const char* kBarlessTemplate = "PF_TestBarlessTarget";
    // The bar's parts straight under the view, with no bar object to switch.
    static constexpr const char* kLooseBarTemplate = "PF_TestLooseBarTarget";

    void SetUp() override {
        PoolFixture::SetUp();
        Shipped("Prefabs/InGame/PF_CombatFeedbackSystem.json");
        Shipped("Prefabs/InGame/PF_CombatFeedbackSprite.json");
        PooledTemplate(kTemplate, R"({"type": "SpriteRenderer"}, {"type": "TargetView"})",
                       R"({"name": "HealthBar", "children": [
                            {"name": "imgBack", "components": [{"type": "SpriteRenderer", "fields": {"drawMode": "Sliced"}}]},
                            {"name": "imgFill", "components": [{"type": "SpriteRenderer", "fields": {"drawMode": "Sliced"}}]},
                            {"name": "imgHealth", "components": [{"type": "SpriteRenderer", "fields": {"drawMode": "Sliced"}}]}]})");
        PooledTemplate(kBarlessTemplate, R"({"type": "SpriteRenderer"}, {"type": "TargetView"})");
        PooledTemplate(kLooseBarTemplate, R"({"type": "SpriteRenderer"}, {"type": "TargetView"})",
                       R"({"name": "imgBack", "components": [{"type": "SpriteRenderer"}]},
                          {"name": "imgFill", "components": [{"type": "SpriteRenderer"}]},
                          {"name": "imgHealth", "components": [{"type": "SpriteRenderer"}]})");
    }

    // A target of maxHp whose hit points are `health` of it.
    static std::shared_ptr<quorbit::TargetModel> Target(engine::Vector3 position = {}, float health = 1,
                                                        double maxHp = 1000, int index = 0) {
        auto target = std::make_shared<quorbit::TargetModel>(quorbit::BigNumber::FromDouble(maxHp), position,
                                                             quorbit::BigNumber::Zero, "", 0.4f, index);
        target->SetHp(quorbit::BigNumber::FromDouble(maxHp * health));
        return target;
    }

    static quorbit::TargetView& Rent(engine::Vector3 position = {}, const char* templateName = kTemplate) {
        return *quorbit::InGameObjectPool::Spawn<quorbit::TargetView>(templateName, templateName, "Target", position,
                                                                      nullptr);
    }

    // A view rented at the target's position and bound to it with its main renderer, drawn at depth 0.
    static quorbit::TargetView& Bound(quorbit::TargetModel& target, engine::Color color = engine::Color::White(),
                                      const char* templateName = kTemplate) {
        quorbit::TargetView& view = Rent(target.Position(), templateName);
        view.Bind(target, quorbit::InGameObjectPool::Item(&view.GetGameObject())->MainRenderer(), color, 0);
        return view;
    }

    static engine::GameObject& Part(quorbit::TargetView& view, const std::string& path) {
        return *view.GetGameObject().FindChild(path);
    }
    static engine::SpriteRenderer& Fill(quorbit::TargetView& view) {
        return *Part(view, "HealthBar/imgFill").GetComponent<engine::SpriteRenderer>();
    }
    static bool BarShown(quorbit::TargetView& view) { return Part(view, "HealthBar").ActiveSelf(); }
};

}  // namespace testing_support
