#pragma once
// A currency counter: the currency's icon and its compact amount, following the currency manager's
// Changed event while enabled, or a fixed amount set by code. The enabled bars are the receivers of
// collect flights: per currency the bar on the highest-sorting canvas wins, then the one deeper or later
// in the hierarchy, then the one enabled last. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/currency/CurrencyType.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

class CurrencyManager;

class UI_InfoBar final : public halvicorn::UIBase {
public:
    enum class CurrencyBinding { None = 0, Coin = 1, Star = 2, TrainingPoint = 4, EngineCoin = 5 };

    // The bar and its icon (the bar itself when it has no icon) that a flight of the currency lands on.
    struct Receiver {
        engine::RectTransform* bar = nullptr;
        engine::RectTransform* icon = nullptr;
    };

    // Coin is gold; Star, TrainingPoint and EngineCoin their currencies; none for anything else.
    static std::optional<CurrencyType> CurrencyOf(CurrencyBinding binding);
    // The winning enabled bar bound to the currency; none when no bar with a rect is.
    static std::optional<Receiver> TryGetActiveReceiver(CurrencyType currency);

    // Shows the binding's icon and wallet amount from now on.
    void SetCurrency(CurrencyBinding binding);
    // Shows the amount (0 for a negative one) instead of the wallet until UseCurrencyAmount.
    void SetDisplayedAmount(std::int32_t amount);
    void UseCurrencyAmount();

    // Fields: currency (a CurrencyBinding value), value (path of the amount text, required).
    void SetFields(const nlohmann::json& fields);

    static void ResetStatics();

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshValue();
    void RefreshIcon();

    CurrencyBinding currency_ = CurrencyBinding::None;
    std::string valuePath_;
    engine::Ref<halvicorn::UI_Text> value_;
    engine::Ref<halvicorn::UI_Image> icon_;
    CurrencyManager* currencyManager_ = nullptr;
    engine::ScopedConnection<CurrencyType> changed_;
    bool hasDisplayOverride_ = false;
    std::int32_t displayOverride_ = 0;
    std::optional<std::string> lastValueText_;
};

}  // namespace quorbit
