#pragma once
// A single saved value. Setting a different value raises OnValueChanged(new), then
// OnValueChangedFromTo(old, new), then marks the document dirty.

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "framework/save/SaveCodec.h"
#include "framework/save/SaveField.h"
#include "framework/save/SaveKeyCodec.h"

namespace halvicorn {

namespace detail {
// Invariant text of a value: numbers as they read back, enumerations by member name when they have names.
template <typename T>
std::string ValueText(const T& value) {
    if constexpr (requires { value.has_value(); }) {
        return value ? ValueText(*value) : "null";
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T> && !SaveNamedEnum<T>) {
        return SaveKeyCodec<std::underlying_type_t<T>>::ToName(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return SaveKeyCodec<T>::ToName(value);
    }
}
}  // namespace detail

template <SaveCodable T>
class SaveValue final : public SaveField {
public:
    // Starts at `initial` (T's default unless given) without marking the document.
    SaveValue(SaveData& document, std::string name, T initial = T{}, SaveAttribute attribute = {})
        : SaveField(document, std::move(name), std::move(attribute)), value_(std::move(initial)) {}

    const T& Value() const { return value_; }
    operator const T&() const { return value_; }

    // An equal value changes nothing; none equals none, and none differs from empty text.
    void SetValue(T value) {
        if (value == value_) return;
        T old = std::exchange(value_, std::move(value));
        const T current = value_;
        NotifyChanged([&] {
            onValueChanged_.Raise(current);
            onValueChangedFromTo_.Raise(old, current);
        });
    }

    // Raises OnValueChanged with the current value, so that a view can show it; marks nothing.
    void DisplayValueSync() const {
        const T current = value_;
        onValueChanged_.Raise(current);
    }

    // The value's text; "null" for none.
    std::string ToString() const { return detail::ValueText(value_); }

    engine::Event<const T&>& OnValueChanged() { return onValueChanged_; }
    engine::Event<const T&, const T&>& OnValueChangedFromTo() { return onValueChangedFromTo_; }

private:
    SaveJson SerializePayload() const override { return SaveCodec<T>::ToJson(value_); }
    // A payload of the wrong kind throws and leaves the value as it was.
    void DeserializePayload(const SaveJson& payload) override { value_ = SaveCodec<T>::FromJson(payload); }

    T value_;
    engine::Event<const T&> onValueChanged_;
    engine::Event<const T&, const T&> onValueChangedFromTo_;
};

}  // namespace halvicorn
