#pragma once
// The groups of one effect batch by key, each owning a WeaponVfxBatchMesh (reached through Mesh()), with the
// rules both batches share: made at first use, disposed once their objects are gone, begun and applied
// together, and cleared only when the last pass drew something unless forced.

#include <unordered_map>
#include <vector>

namespace quorbit {

template <typename Key, typename Group, typename Hash>
class WeaponVfxBatchGroups {
public:
    // The key's group, made when missing.
    Group& At(const Key& key) {
        auto found = groups_.find(key);
        if (found == groups_.end()) found = groups_.try_emplace(key, key).first;
        return found->second;
    }
    // Disposes the groups whose renderer or mesh is gone and forgets them.
    void RemoveStale() {
        staleKeys_.clear();
        for (auto& [key, group] : groups_) {
            if (group.Mesh().Valid()) continue;
            group.Mesh().Dispose();
            staleKeys_.push_back(key);
        }
        for (const Key& key : staleKeys_) groups_.erase(key);
    }
    void BeginAll() {
        for (auto& [key, group] : groups_) group.Mesh().Begin();
    }
    // Hands every group's lists to its mesh; drawn says whether the pass added anything.
    void ApplyAll(bool drawn) {
        for (auto& [key, group] : groups_) group.Mesh().Apply();
        hasRenderedContent_ = drawn;
    }
    // Every mesh emptied and renderer off; unless forced, only when the last pass drew.
    void ClearMeshes(bool force) {
        if (!force && !hasRenderedContent_) return;
        for (auto& [key, group] : groups_) group.Mesh().Clear();
        hasRenderedContent_ = false;
    }
    // Destroys every group's objects and forgets them.
    void DisposeAll() {
        for (auto& [key, group] : groups_) group.Mesh().Dispose();
        groups_.clear();
        staleKeys_.clear();
        hasRenderedContent_ = false;
    }

private:
    std::unordered_map<Key, Group, Hash> groups_;
    std::vector<Key> staleKeys_;
    bool hasRenderedContent_ = false;
};

}  // namespace quorbit
