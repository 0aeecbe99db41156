#pragma once
// The attention badge a button carries as its child "UI_RedDot": its graphics show exactly while the
// red-dot manager reports its key active, and follow every change the manager announces.
// Least form until the badges land: no bounce loop and no manual visibility.

#include <string_view>

#include <nlohmann/json.hpp>

#include "core/reddot/RedDotKey.h"
#include "engine/core/Event.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_RedDot : public halvicorn::UIBase {
public:
    // "key": the badge's key number.
    void SetFields(const nlohmann::json& fields);

    // Keys the badge object "UI_RedDot" under the icon and returns it; none without one. A badge object
    // without its view is logged as the error missingView, unless that is empty.
    static engine::GameObject* KeyBadgeOf(const engine::GameObject* icon, RedDotKey key, std::string_view missingView);

    RedDotKey Key() const { return key_; }
    void SetKey(RedDotKey key);
    // Whether the badge shows now.
    bool Visible() const { return visible_; }
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool visible);

    RedDotKey key_ = RedDotKey::None;
    bool visible_ = false;
    engine::ScopedConnection<> changed_;
};

}  // namespace quorbit
