/*
 * Adapts the platform's static preference functions to the interface the currency storage takes,
 * so that storage needs no platform code.
 */
#include "framework/currency/ProcessCurrencyPreferences.h"

#include <string>

#include "engine/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace halvicorn {
namespace {

class PlatformPreferences final : public ICurrencyPreferences {
public:
    bool HasKey(std::string_view key) const override { return platform::Prefs::HasKey(key); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return platform::Prefs::GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override { platform::Prefs::SetString(key, value); }
    void Save() override {
        // A failed flush is only logged; the caller gets no sign that the balance may not have
        // reached the disk.
        if (const auto status = platform::Prefs::Flush(); !status)
            engine::Log::Error("[Halvicorn.Currency] Saving balances failed: " + status.Message());
    }
};

}  // namespace

ICurrencyPreferences& ProcessCurrencyPreferences() {
    // Built on the first call and shared by each storage created on it, which keeps only a
    // reference.
    static PlatformPreferences preferences;
    return preferences;
}

}  // namespace halvicorn
