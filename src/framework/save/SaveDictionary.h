#pragma once
// A saved map with unique keys. Every change raises its own notification (OnAdded or
// OnRemoved where the operation names one), then OnChanged, then marks the document
// dirty. Keys are written as JSON property names (SaveKeyCodec).

#include <cstddef>
#include <map>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "framework/save/SaveCodec.h"
#include "framework/save/SaveField.h"
#include "framework/save/SaveKeyCodec.h"

namespace halvicorn {

template <SaveKeyCodable K, SaveCodable V>
class SaveDictionary final : public SaveField {
public:
    using Map = std::map<K, V>;
    using const_iterator = typename Map::const_iterator;

    // Starts empty.
    SaveDictionary(SaveData& document, std::string name, SaveAttribute attribute = {})
        : SaveField(document, std::move(name), std::move(attribute)) {}

    std::size_t Count() const { return items_.size(); }
    // Live views of the keys and the values, in key order.
    auto Keys() const { return std::views::keys(items_); }
    auto Values() const { return std::views::values(items_); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    // Throws std::out_of_range for an absent key.
    const V& operator[](const K& key) const { return items_.at(key); }
    bool ContainsKey(const K& key) const { return items_.contains(key); }
    // True when the key is present with an equal value.
    bool Contains(const K& key, const V& value) const {
        const auto found = items_.find(key);
        return found != items_.end() && found->second == value;
    }
    // Copies the value into `value` when the key is present; false otherwise.
    bool TryGetValue(const K& key, V& value) const {
        const auto found = items_.find(key);
        if (found == items_.end()) return false;
        value = found->second;
        return true;
    }

    // Stores the value, also an equal one; OnAdded only when the key is new.
    void Set(const K& key, V value) {
        const auto [entry, added] = items_.insert_or_assign(key, std::move(value));
        const V stored = entry->second;
        NotifyChanged([&] {
            if (added) onAdded_.Raise(key, stored);
            onChanged_.Raise();
        });
    }
    // Throws std::invalid_argument, changing nothing, when the key is present.
    void Add(const K& key, V value) {
        if (items_.contains(key)) throw std::invalid_argument("SaveDictionary::Add of a key already present");
        Set(key, std::move(value));
    }
    // False, with nothing raised, when the key is absent.
    bool Remove(const K& key) {
        const K removed = key;  // `key` may be the erased entry's own key
        if (items_.erase(removed) == 0) return false;
        NotifyChanged([&] {
            onRemoved_.Raise(removed);
            onChanged_.Raise();
        });
        return true;
    }
    // Empties the map with one OnChanged and no OnRemoved; on an empty map raises nothing.
    void Clear() {
        if (items_.empty()) return;
        items_.clear();
        NotifyChanged([&] { onChanged_.Raise(); });
    }

    engine::Event<>& OnChanged() { return onChanged_; }
    engine::Event<const K&, const V&>& OnAdded() { return onAdded_; }
    engine::Event<const K&>& OnRemoved() { return onRemoved_; }

private:
    SaveJson SerializePayload() const override {
        SaveJson object = SaveJson::object();
        for (const auto& [key, value] : items_) object[SaveKeyCodec<K>::ToName(key)] = SaveCodec<V>::ToJson(value);
        return object;
    }
    // Anything but an object reads as empty; a bad property throws and keeps the pairs before it.
    void DeserializePayload(const SaveJson& payload) override {
        items_.clear();
        if (!payload.is_object()) return;
        for (const auto& [name, value] : payload.items())
            items_.insert_or_assign(SaveKeyCodec<K>::FromName(name), SaveCodec<V>::FromJson(value));
    }

    Map items_;
    engine::Event<> onChanged_;
    engine::Event<const K&, const V&> onAdded_;
    engine::Event<const K&> onRemoved_;
};

}  // namespace halvicorn
