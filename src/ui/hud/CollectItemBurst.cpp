/*
 * Spawns the copies of a burst and counts their arrivals. The copies share one Progress, held by
 * their arrive callbacks, so it outlives Run without a burst object to own it. A copy that cannot
 * be spawned goes through the same Arrived as one that lands, so the burst still ends when
 * spawning fails. The views of pooled icons are remembered in a static map that ResetStatics
 * clears.
 */
#include "ui/hud/CollectItemBurst.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/scene/Ref.h"
#include "ui/hud/CollectItemReceivers.h"
#include "ui/hud/UICollectItemSystem.h"
#include "ui/hud/UIIconProvider.h"
#include "ui/hud/UI_CollectItem.h"

namespace quorbit {
namespace {

constexpr float CopyStagger = 0.045f;

struct Progress {
    int total = 1;
    int completed = 0;
    std::string iconName;
    std::function<void()> onCompleted;
};

// The view of each pooled icon object, looked up once.
std::unordered_map<const engine::GameObject*, engine::Ref<UI_CollectItem>>& Items() {
    static std::unordered_map<const engine::GameObject*, engine::Ref<UI_CollectItem>> items;
    return items;
}

UI_CollectItem* ItemOf(engine::GameObject& object) {
    engine::Ref<UI_CollectItem>& item = Items()[&object];
    // The key is only an address, which a later object may reuse, so a remembered view counts only
    // while it is alive and sits on this very object.
    if (!item || &item->GetGameObject() != &object) item = object.GetComponent<UI_CollectItem>();
    if (!item) Items().erase(&object);
    return item.Get();
}

// With a total of 3 the first two arrivals return early; the third bounces the receiver and then
// calls back.
void Arrived(Progress& progress) {
    if (++progress.completed < progress.total) return;
    CollectItemReceivers::Bounce(progress.iconName);
    if (progress.onCompleted) progress.onCompleted();
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &CollectItemBurst::ResetStatics);

void CollectItemBurst::Run(engine::RectTransform* layer, Request request) {
    if (!layer) {
        if (request.onCompleted) request.onCompleted();
        return;
    }
    const engine::SpriteHandle sprite = UIIconProvider::GetSprite(request.iconName);
    // A count of 0 or -2 becomes 1; with a total of 0 the loop would not run and the completion
    // would never fire. The icon name is copied, not moved, because the loop still reads it from
    // the request.
    auto progress = std::make_shared<Progress>(
        Progress{std::max(request.count, 1), 0, request.iconName, std::move(request.onCompleted)});
    engine::Random& random = engine::Random::Shared();
    UIManager* ui = ServiceRootUI::Current();
    for (int i = 0; i < progress->total; ++i) {
        const engine::Vector2 offset = random.InsideUnitCircle();
        const float radius = random.Range(18.0f, 52.0f);
        // The offset is at most 1 long, so a copy starts no more than 52 from the requested point.
        const engine::Vector2 start = request.start + offset * radius;
        engine::GameObject* object =
            ui ? ui->SpawnPrefab(UICollectItemSystem::TemplateName, "UI_CollectItem_" + request.iconName,
                                 &layer->GetGameObject())
               : nullptr;
        if (!object) {
            // Without an interface manager every copy ends here, so the callback runs before Run
            // returns.
            Arrived(*progress);
            continue;
        }
        UI_CollectItem* item = ItemOf(*object);
        if (!item) {
            engine::Log::Error("[UICollectItemSystem] 'UI_CollectItem' is missing UI_CollectItem.");
            ui->Release(object);
            Arrived(*progress);
            continue;
        }
        // Copy 0 carries the amount and has no delay; copy 3 is delayed by 3 * 0.045 = 0.135.
        item->Play(sprite, i == 0 ? request.amount : BigNumber::Zero, start, request.end,
                   static_cast<float>(i) * CopyStagger, UI_CollectItem::DefaultDuration, request.targetSize,
                   request.targetSize.has_value());
        item->SetArriveCallback([progress] { Arrived(*progress); });
    }
}

void CollectItemBurst::ResetStatics() { Items().clear(); }

}  // namespace quorbit
