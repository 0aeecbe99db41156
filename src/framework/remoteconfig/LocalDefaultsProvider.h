#pragma once
// The provider that answers from the registered defaults whenever no remote provider is set. Always
// activated. Conversions, by the stored kind:
// - text: the value itself; numbers and bools give their invariant text ("42", "1.5", "True");
// - integers: 32-bit as is; 64-bit to 32-bit keeps the low 32 bits; floats truncate toward zero,
//   NaN giving 0 and values beyond the range the nearest end of it; text parses as an invariant
//   integer (white space and a sign allowed, no separators);
// - float and double: numbers convert; text parses as an invariant number ("1.5", "-2e3");
// - bool: a bool as is, a 32-bit integer as not 0, text "true" or "false" in any case with white space;
// - anything else, none or a text that does not parse: no answer.

#include "framework/remoteconfig/IRemoteConfigProvider.h"

namespace halvicorn {

class LocalDefaultsProvider final : public IRemoteConfigProvider {
public:
    std::string Name() const override { return "local"; }
    bool IsActivated() const override { return activated_; }
    void SetDefaults(const RemoteConfigDefaults& defaults) override;
    // Activates and completes at once with true.
    engine::Task<bool> FetchAndActivateAsync() override;

    std::optional<std::string> TryGetString(std::string_view key) const override;
    std::optional<std::int32_t> TryGetInt(std::string_view key) const override;
    std::optional<std::int64_t> TryGetLong(std::string_view key) const override;
    std::optional<bool> TryGetBool(std::string_view key) const override;
    std::optional<float> TryGetFloat(std::string_view key) const override;
    std::optional<double> TryGetDouble(std::string_view key) const override;

    std::vector<std::string> Keys() const override;

    // Empties the values; stays activated.
    void Clear();

private:
    // The value under the key; null when missing or none.
    const RemoteConfigValue* Find(std::string_view key) const;

    RemoteConfigDefaults values_;
    bool activated_ = true;
};

}  // namespace halvicorn
