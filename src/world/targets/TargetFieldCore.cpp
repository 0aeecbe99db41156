/*
 * Registers targets and keeps their views, locks, hit shapes and the alive counters in step. Add
 * fills the parallel lists and one entry per target in the maps, and subscribes to the Broken
 * event of a live target, through which OnTargetBroken lowers the counters. The grid is given the
 * registered list and the shape map only by RebuildGrid, so a target added since then is not found
 * through it until the next call. Clear drops all of it at once and also serves the destructor.
 */
#include "world/targets/TargetFieldCore.h"

#include <algorithm>
#include <utility>

#include "world/combat/CircleCombatHitShape.h"

namespace quorbit {

namespace {

// Starting capacities only; the hit lists can still grow past them.
constexpr std::size_t kLineHitRoom = 32;
constexpr std::size_t kShapeHitRoom = 16;

}  // namespace

TargetFieldCore::TargetFieldCore(float cellSize) : grid_(cellSize) {
    lineHits_.reserve(kLineHitRoom);
    shapeHits_.reserve(kShapeHitRoom);
}

// The targets are shared and may outlive the core, while their Broken handlers capture this, so
// the handlers have to go first.
TargetFieldCore::~TargetFieldCore() { Clear(); }

void TargetFieldCore::Add(std::shared_ptr<TargetModel> target, TargetView* view, bool selectable) {
    if (!target) return;
    TargetModel* model = target.get();
    targets_.push_back(std::move(target));
    registered_.push_back(model);
    views_.push_back(view);
    if (IsAlive(model)) {
        ++aliveCount_;
        if (view == nullptr) ++aliveWithoutViewCount_;
    }
    // A target already broken was not counted above, so it gets no handler that would count it
    // down.
    if (IsAlive(model) && !brokenConnections_.contains(model)) {
        brokenConnections_[model] = model->Broken.Add([this](TargetModel& broken) { OnTargetBroken(broken); });
    }
    viewByTarget_.try_emplace(model);
    if (view != nullptr) {
        viewByTarget_[model] = view;
        activeViews_.push_back(view);
    }
    lockedByTarget_.try_emplace(model, false);
    if (!selectable) SetSelectable(model, false);
    hitShapeByTarget_.try_emplace(model);  // an empty slot: no shape yet, but one the grid can point at
}

int TargetFieldCore::IndexOf(const TargetModel* target) const {
    const auto found = std::find(registered_.begin(), registered_.end(), target);
    return found == registered_.end() ? -1 : static_cast<int>(found - registered_.begin());
}

void TargetFieldCore::SetView(TargetModel* target, TargetView* view) {
    const int index = target == nullptr ? -1 : IndexOf(target);
    if (index < 0) return;
    if (TargetView* previous = views_[index]) {
        // Unbinding and binding are counted as separate steps: swapping views on a live target
        // adds 1 here and takes 1 off below, a net change of 0. The new view joins the end of the
        // attachment order.
        std::erase(activeViews_, previous);
        if (CountsAsAlive(target)) ++aliveWithoutViewCount_;
    }
    views_[index] = view;
    viewByTarget_[target] = view;
    if (view == nullptr) return;
    activeViews_.push_back(view);
    if (CountsAsAlive(target)) aliveWithoutViewCount_ = std::max(0, aliveWithoutViewCount_ - 1);
}

void TargetFieldCore::RemoveView(TargetModel* target) {
    const auto mapped = viewByTarget_.find(target);
    if (mapped == viewByTarget_.end() || mapped->second == nullptr) return;
    TargetView* view = std::exchange(mapped->second, nullptr);
    if (const int index = IndexOf(target); index >= 0) views_[index] = nullptr;
    std::erase(activeViews_, view);
    if (CountsAsAlive(target)) ++aliveWithoutViewCount_;
}

bool TargetFieldCore::TryGetView(const TargetModel* target, TargetView*& view) const {
    const auto mapped = viewByTarget_.find(target);
    view = mapped == viewByTarget_.end() ? nullptr : mapped->second;
    return view != nullptr;
}

bool TargetFieldCore::HasView(const TargetModel* target) const {
    TargetView* view = nullptr;
    return TryGetView(target, view);
}

void TargetFieldCore::SetSelectable(TargetModel* target, bool selectable) {
    if (target == nullptr) return;
    auto found = lockedByTarget_.find(target);
    if (found == lockedByTarget_.end()) {
        if (selectable) return;
        found = lockedByTarget_.emplace(target, false).first;
    }
    // The map stores locked, the opposite of selectable, so equal values mean the state must flip.
    // Locking an unlocked target compares false with false and adds 1 to lockedCount_; locking it
    // again compares true with false and returns, so repeats do not skew the count.
    if (found->second != selectable) return;
    found->second = !selectable;
    lockedCount_ += selectable ? -1 : 1;
}

bool TargetFieldCore::IsLocked(const TargetModel* target) const {
    const auto found = lockedByTarget_.find(target);
    return found != lockedByTarget_.end() && found->second;
}

void TargetFieldCore::SetHitShape(TargetModel* target, std::shared_ptr<CombatHitShape> shape) {
    if (target == nullptr) return;
    CombatGeometryRevision::Advance();  // the target's queries now test another shape
    if (!shape) {
        // Emptied, not erased: the grid points at the slot until its next rebuild.
        const auto stored = hitShapeByTarget_.find(target);
        if (stored != hitShapeByTarget_.end()) stored->second.reset();
        return;
    }
    SynchronizeHitShape(*shape, *target);
    // Assigning into the existing slot keeps its address, so the grid reaches the new shape
    // without a rebuild.
    hitShapeByTarget_[target] = std::move(shape);
}

// Unlike HitShapeFor this makes no shape: an empty slot gives false.
bool TargetFieldCore::TryGetHitShape(const TargetModel* target, CombatHitShape*& shape) {
    const auto stored = hitShapeByTarget_.find(target);
    shape = stored == hitShapeByTarget_.end() ? nullptr : stored->second.get();
    if (shape != nullptr) SynchronizeHitShape(*shape, *target);
    return shape != nullptr;
}

CombatHitShape& TargetFieldCore::HitShapeFor(const TargetModel& target) {
    // The lookup adds an empty slot if there is none. References to unordered_map elements survive
    // a rehash, so this leaves the slot pointers held by the grid valid.
    return HitShapeIn(hitShapeByTarget_[&target], target);
}

std::shared_ptr<CombatHitShape> TargetFieldCore::MakeHitShape(const TargetModel& target) {
    return std::make_shared<CircleCombatHitShape>(FallbackHitShape(target));
}

void TargetFieldCore::RebuildGrid() { grid_.Rebuild(registered_, hitShapeByTarget_); }

void TargetFieldCore::Clear() {
    // Must come before targets_ is cleared, as that may destroy the targets these raw keys point
    // to.
    for (const auto& [target, connection] : brokenConnections_) target->Broken.Remove(connection);
    brokenConnections_.clear();
    targets_.clear();
    registered_.clear();
    views_.clear();
    activeViews_.clear();
    viewByTarget_.clear();
    hitShapeByTarget_.clear();
    lockedByTarget_.clear();
    lockedCount_ = 0;
    lineHits_.clear();
    aliveCount_ = 0;
    aliveWithoutViewCount_ = 0;
    // The grid still points at the targets and slots just dropped; rebuilding from the empty list
    // makes it forget them.
    RebuildGrid();
}

void TargetFieldCore::OnTargetBroken(TargetModel& target) {
    if (const auto connection = brokenConnections_.find(&target); connection != brokenConnections_.end()) {
        target.Broken.Remove(connection->second);
        brokenConnections_.erase(connection);
    }
    aliveCount_ = std::max(0, aliveCount_ - 1);
    // If an earlier Broken handler removed the view, RemoveView still counted the target as alive
    // and raised this from 0 to 1; the missing view now brings it back to 0. A target that kept
    // its view was not in the count.
    if (!HasView(&target)) aliveWithoutViewCount_ = std::max(0, aliveWithoutViewCount_ - 1);
}

bool TargetFieldCore::CountsAsAlive(TargetModel* target) const {
    // The connection is erased only in OnTargetBroken or Clear, so its presence marks a break not
    // yet counted.
    return IsAlive(target) || brokenConnections_.contains(target);
}

int TargetFieldCore::SelectableCount() const {
    return static_cast<int>(std::count_if(registered_.begin(), registered_.end(),
                                          [this](const TargetModel* target) { return IsSelectable(target); }));
}

float TargetFieldCore::HealthProgress() const {
    if (registered_.empty()) return 0;
    const auto registered = static_cast<float>(registered_.size());
    // With 10 registered and 7 alive this gives 0.3.
    return std::clamp((registered - static_cast<float>(aliveCount_)) / registered, 0.0f, 1.0f);
}

}  // namespace quorbit
