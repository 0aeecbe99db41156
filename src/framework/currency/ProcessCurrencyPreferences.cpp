#include "framework/currency/ProcessCurrencyPreferences.h"

#include <map>
#include <string>

#include "engine/core/Statics.h"

namespace halvicorn {
namespace {

class MemoryPreferences final : public ICurrencyPreferences {
public:
    bool HasKey(std::string_view key) const override { return values_.contains(key); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        const auto found = values_.find(key);
        return found != values_.end() ? found->second : std::string(fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        values_.insert_or_assign(std::string(key), std::string(value));
    }
    void Save() override {}
    void Clear() { values_.clear(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

MemoryPreferences& Store() {
    static MemoryPreferences store;
    return store;
}

void ResetStatics() { Store().Clear(); }
ENGINE_REGISTER_STATICS(&ResetStatics);

}  // namespace

ICurrencyPreferences& ProcessCurrencyPreferences() { return Store(); }

}  // namespace halvicorn
