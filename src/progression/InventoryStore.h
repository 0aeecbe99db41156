#pragma once
// The owned items of one kind over a list of item texts in the player document. The store keeps
// functions, not the lists, so every call works on the document that is current at that moment.
// Every query decodes the list again; lists are short and nothing is cached.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/numbers/NumberText.h"
#include "core/save/PlayerData.h"
#include "engine/core/Log.h"

namespace quorbit {

// Reads one item text; none when it does not read.
template <typename T>
using InventoryDecoder = std::function<std::optional<T>(std::string_view)>;

template <typename T>
class InventoryStore {
public:
    using OwnedList = std::function<PlayerData::TextList&()>;
    using IdCounter = std::function<PlayerData::Int&()>;
    using Encoder = std::function<std::string(const T&)>;
    using IdFunction = std::function<std::int32_t(const T&)>;

    InventoryStore(OwnedList owned, IdCounter nextId, Encoder encode, InventoryDecoder<T> decode, IdFunction idOf)
        : owned_(std::move(owned)),
          nextId_(std::move(nextId)),
          encode_(std::move(encode)),
          decode_(std::move(decode)),
          idOf_(std::move(idOf)) {}

    // Every entry that decodes, in stored order; the others stay in the list untouched.
    std::vector<T> Owned() const {
        std::vector<T> items;
        for (const halvicorn::SaveText& text : owned_()) {
            if (std::optional<T> item = Decode(text)) items.push_back(std::move(*item));
        }
        return items;
    }

    // True while the id counter is below the largest id; otherwise logs an error, since the caller
    // then creates no item.
    bool CheckIdLeft() const {
        const PlayerData::Int& counter = nextId_();
        if (counter.Value() < std::numeric_limits<std::int32_t>::max()) return true;
        engine::Log::Error("[InventoryStore] " + counter.Name() + " is at the largest id; no item is created.");
        return false;
    }

    // Counts the id counter up and returns the new value, so a fresh document's first id is 1 and
    // removed ids are never reused. None, with CheckIdLeft's error and nothing changed, when no id is left.
    std::optional<std::int32_t> NextId() const {
        if (!CheckIdLeft()) return std::nullopt;
        PlayerData::Int& counter = nextId_();
        counter.SetValue(counter.Value() + 1);
        return counter.Value();
    }

    void Add(const T& item) const { owned_().Add(encode_(item)); }

    // Removes the last entry with that id (at most one); nothing when none has it.
    void Remove(std::int32_t id) const {
        PlayerData::TextList& list = owned_();
        for (std::size_t index = list.Count(); index-- > 0;) {
            if (HasId(list[index], id)) {
                list.RemoveAt(index);
                return;
            }
        }
    }

    // The first entry with that id.
    std::optional<T> TryFind(std::int32_t id) const {
        for (const halvicorn::SaveText& text : owned_()) {
            std::optional<T> item = Decode(text);
            if (item && idOf_(*item) == id) return item;
        }
        return std::nullopt;
    }

    // The item an id text names; none when the text is no integer or no owned id.
    std::optional<T> TryFindNamed(const halvicorn::SaveText& idText) const {
        const std::optional<std::int32_t> id = IdNamed(idText);
        return id ? TryFind(*id) : std::nullopt;
    }

    // The items a list of id texts names, in list order, skipping the texts that name none. The owned list
    // is decoded once, the first entry of an id kept as TryFind finds it, so long lists cost no more than
    // reading both.
    std::vector<T> Listed(const PlayerData::TextList& ids) const {
        std::unordered_map<std::int32_t, T> byId;
        for (const halvicorn::SaveText& text : owned_()) {
            if (std::optional<T> item = Decode(text)) byId.try_emplace(idOf_(*item), std::move(*item));
        }
        std::vector<T> items;
        for (const halvicorn::SaveText& text : ids) {
            const std::optional<std::int32_t> id = IdNamed(text);
            const auto found = id ? byId.find(*id) : byId.end();
            if (found != byId.end()) items.push_back(found->second);
        }
        return items;
    }

    // List position of the first entry with that id, or -1.
    int IndexOf(std::int32_t id) const {
        const PlayerData::TextList& list = owned_();
        for (std::size_t index = 0; index < list.Count(); ++index) {
            if (HasId(list[index], id)) return static_cast<int>(index);
        }
        return -1;
    }

    // Takes the entry of that id out and puts it back at index, limited to 0 .. the remaining count;
    // false when no entry has that id.
    bool MoveToIndex(std::int32_t id, int index) const {
        const int from = IndexOf(id);
        if (from < 0) return false;
        PlayerData::TextList& list = owned_();
        halvicorn::SaveText text = list[static_cast<std::size_t>(from)];
        list.RemoveAt(static_cast<std::size_t>(from));
        const std::size_t to = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.Count())));
        list.Insert(to, std::move(text));
        return true;
    }

    // Exchanges the texts of the entries of two different ids; false when the ids are equal or either
    // has no entry.
    bool Swap(std::int32_t idA, std::int32_t idB) const {
        if (idA == idB) return false;
        const int a = IndexOf(idA);
        const int b = IndexOf(idB);
        if (a < 0 || b < 0) return false;
        PlayerData::TextList& list = owned_();
        halvicorn::SaveText textA = list[static_cast<std::size_t>(a)];
        list.Set(static_cast<std::size_t>(a), list[static_cast<std::size_t>(b)]);
        list.Set(static_cast<std::size_t>(b), std::move(textA));
        return true;
    }

    std::int32_t IdOf(const T& item) const { return idOf_(item); }

private:
    // The id an id text names; none when it is no integer.
    static std::optional<std::int32_t> IdNamed(const halvicorn::SaveText& idText) {
        return NumberText::ParseInt32(idText.value_or(""));
    }
    std::optional<T> Decode(const halvicorn::SaveText& text) const {
        return decode_(text ? *text : std::string_view());
    }
    bool HasId(const halvicorn::SaveText& text, std::int32_t id) const {
        std::optional<T> item = Decode(text);
        return item && idOf_(*item) == id;
    }

    OwnedList owned_;
    IdCounter nextId_;
    Encoder encode_;
    InventoryDecoder<T> decode_;
    IdFunction idOf_;
};

}  // namespace quorbit
