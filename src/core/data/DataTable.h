#pragma once
// Read-only table of design rows keyed by id (case-sensitive), in first-appearance order.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/TableRow.h"

namespace quorbit {

template <TableRow T>
class DataTable {
public:
    // Rows with an empty id are skipped; a repeated id replaces the earlier row in its place.
    explicit DataTable(std::vector<T> rows) {
        for (T& row : rows) {
            std::string id = row.Id();
            if (id.empty()) continue;
            auto [it, added] = indexById_.try_emplace(std::move(id), ordered_.size());
            if (added)
                ordered_.push_back(std::move(row));
            else
                ordered_[it->second] = std::move(row);
        }
    }

    int Count() const { return static_cast<int>(ordered_.size()); }
    const std::vector<T>& All() const { return ordered_; }
    // Null for an empty id or one not in the table.
    const T* Get(std::string_view id) const {
        if (id.empty()) return nullptr;
        auto it = indexById_.find(std::string(id));
        return it == indexById_.end() ? nullptr : &ordered_[it->second];
    }
    // False and no row for an empty id or one not in the table.
    bool TryGet(std::string_view id, const T*& row) const {
        row = Get(id);
        return row != nullptr;
    }

private:
    std::unordered_map<std::string, size_t> indexById_;
    std::vector<T> ordered_;
};

}  // namespace quorbit
