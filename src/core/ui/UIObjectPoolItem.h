#pragma once
// Placed on the top of an interface template to change how the interface pool puts its objects away.

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UIObjectPoolItem final : public halvicorn::UIBase {
public:
    // A released object stays where it is in the hierarchy instead of moving under its holder.
    bool KeepParentOnRelease() const { return keepParentOnRelease_; }
    // A released object stays active.
    bool KeepActiveOnRelease() const { return keepActiveOnRelease_; }
    // Every view on this object, itself included, in component order; looked up once and kept.
    const std::vector<engine::Ref<halvicorn::UIBase>>& CachedUiBases();

    // "keepParentOnRelease", "keepActiveOnRelease" (booleans, default false).
    void SetFields(const nlohmann::json& fields);
    nlohmann::json GetFields() const;

private:
    bool keepParentOnRelease_ = false;
    bool keepActiveOnRelease_ = false;
    bool basesCached_ = false;
    std::vector<engine::Ref<halvicorn::UIBase>> uiBases_;
};

}  // namespace quorbit
