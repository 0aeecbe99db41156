#pragma once
// A saved ordered list. Every change raises its own notification (OnAdded or OnRemoved
// where the operation names one), then OnChanged, then marks the document dirty.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/save/SaveCodec.h"
#include "framework/save/SaveField.h"

namespace halvicorn {

template <SaveCodable T>
class SaveList final : public SaveField {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    // Starts empty.
    SaveList(SaveData& document, std::string name, SaveAttribute attribute = {})
        : SaveField(document, std::move(name), std::move(attribute)) {}

    std::size_t Count() const { return items_.size(); }
    // Throws std::out_of_range past the end.
    const T& operator[](std::size_t index) const { return items_.at(index); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    // Index of the first equal item, or none.
    std::optional<std::size_t> IndexOf(const T& item) const {
        const auto found = std::find(items_.begin(), items_.end(), item);
        if (found == items_.end()) return std::nullopt;
        return static_cast<std::size_t>(found - items_.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item).has_value(); }

    // Replaces the item, also with an equal one; no OnAdded or OnRemoved. Throws std::out_of_range past the end.
    void Set(std::size_t index, T item) {
        items_.at(index) = std::move(item);
        NotifyChanged([&] { onChanged_.Raise(); });
    }
    void Add(T item) { Insert(items_.size(), std::move(item)); }
    // Inserts before `index`; throws std::out_of_range when index > Count().
    void Insert(std::size_t index, T item) {
        if (index > items_.size()) throw std::out_of_range("SaveList::Insert index " + std::to_string(index));
        const T added = item;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        NotifyChanged([&] {
            onAdded_.Raise(added);
            onChanged_.Raise();
        });
    }
    // Removes the first equal item; false, with nothing raised, when there is none.
    bool Remove(const T& item) {
        const std::optional<std::size_t> index = IndexOf(item);
        if (!index) return false;
        RemoveAt(*index);
        return true;
    }
    // Throws std::out_of_range past the end.
    void RemoveAt(std::size_t index) {
        if (index >= items_.size()) throw std::out_of_range("SaveList::RemoveAt index " + std::to_string(index));
        const T removed = std::move(items_[index]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        NotifyChanged([&] {
            onRemoved_.Raise(removed);
            onChanged_.Raise();
        });
    }
    // Empties the list with one OnChanged and no OnRemoved; on an empty list raises nothing.
    void Clear() {
        if (items_.empty()) return;
        items_.clear();
        NotifyChanged([&] { onChanged_.Raise(); });
    }

    engine::Event<>& OnChanged() { return onChanged_; }
    engine::Event<const T&>& OnAdded() { return onAdded_; }
    engine::Event<const T&>& OnRemoved() { return onRemoved_; }

private:
    SaveJson SerializePayload() const override {
        SaveJson array = SaveJson::array();
        for (const T& item : items_) array.push_back(SaveCodec<T>::ToJson(item));
        return array;
    }
    // Anything but an array reads as empty; a bad element throws and keeps the items before it.
    void DeserializePayload(const SaveJson& payload) override {
        items_.clear();
        if (!payload.is_array()) return;
        for (const SaveJson& element : payload) items_.push_back(SaveCodec<T>::FromJson(element));
    }

    std::vector<T> items_;
    engine::Event<> onChanged_;
    engine::Event<const T&> onAdded_;
    engine::Event<const T&> onRemoved_;
};

}  // namespace halvicorn
