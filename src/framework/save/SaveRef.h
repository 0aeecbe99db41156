#pragma once
// A saved reference to another document by its key. Changing the key raises OnChanged,
// then marks the document dirty.

#include <concepts>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "framework/save/Save.h"
#include "framework/save/SaveCodec.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveField.h"

namespace halvicorn {

template <std::derived_from<SaveData> T>
class SaveRef final : public SaveField {
public:
    // Starts with no target.
    SaveRef(SaveData& document, std::string name, SaveAttribute attribute = {})
        : SaveField(document, std::move(name), std::move(attribute)) {}

    // None or empty for no reference.
    const SaveText& TargetKey() const { return targetKey_; }
    // An equal key (none equals none) changes nothing.
    void SetTargetKey(SaveText key) {
        if (key == targetKey_) return;
        targetKey_ = std::move(key);
        NotifyChanged([&] { onChanged_.Raise(); });
    }
    // Refers to the document's key, or to nothing for null.
    void Set(const T* document) { SetTargetKey(document ? SaveText(document->Key()) : SaveText()); }
    void Clear() { SetTargetKey(std::nullopt); }
    // The registered T with the key (Save::Find); null for no key, an unknown key or another type.
    T* Value() const { return targetKey_ ? Save::Find<T>(*targetKey_) : nullptr; }

    engine::Event<>& OnChanged() { return onChanged_; }

private:
    SaveJson SerializePayload() const override { return SaveCodec<SaveText>::ToJson(targetKey_); }
    // The payload's text form: a string's characters, empty text for null, any other value's JSON text.
    void DeserializePayload(const SaveJson& payload) override {
        if (payload.is_null()) targetKey_ = std::string();
        else if (payload.is_string()) targetKey_ = payload.get<std::string>();
        else targetKey_ = payload.dump();
    }

    SaveText targetKey_;
    engine::Event<> onChanged_;
};

}  // namespace halvicorn
