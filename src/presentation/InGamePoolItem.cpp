/*
 * Captures the state of an object's whole tree and writes it back each time the object returns to
 * the pool. Cache fills lists of components with matching lists of their values, and GroupByPart
 * cuts them into one span for the object itself and one for each direct child's subtree. Touch
 * marks the subtrees that were changed, and Restores uses those marks to let prefetching, stopping
 * routines and restoring skip the rest. The pool calls PrefetchTree, NotifyDespawned and
 * RestoreDefaults in that order, and the last one clears the marks, so all three work on the same
 * parts.
 */
#include "presentation/InGamePoolItem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scene/TransformFinder.h"
#include "engine/core/Prefetch.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace quorbit {
namespace {

// One for each object in the tree. The pose is local, so it holds under whichever parent the
// object was lent to.
struct NodeState {
    engine::ObjectHandle node;
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
    engine::Vector3 localScale;
    bool active;
};

// Cache fills this by position, so the order of the fields must match its initialiser. A renderer
// property not listed here is not put back and would carry over to the next user; a new one needs
// both the capture and a write in RestoreDefaults.
struct SpriteState {
    engine::SpriteHandle sprite;
    engine::Color color;
    bool enabled;
    bool flipX;
    bool flipY;
    std::string sortingLayerName;
    int sortingOrder;
    engine::SpriteDrawMode drawMode;
    engine::Vector2 size;
};

// Emission is left out because RestoreDefaults turns it off whatever the template says.
struct TrailState {
    bool enabled;
    float time;
    float startWidth;
    float endWidth;
    std::string sortingLayerName;
    int sortingOrder;
};

// Velocities are not captured: a returning body is brought to rest.
struct BodyState {
    engine::RigidbodyType2D bodyType;
    bool simulated;
    float gravityScale;
    engine::RigidbodyConstraints2D constraints;
};

struct ColliderState {
    bool enabled;
    bool isTrigger;
    engine::Vector2 offset;
};

// Entries [begin, end) of one list.
struct Span {
    // Equal ends mean an empty span, which SpanByPart also reads as not yet started.
    std::uint32_t begin = 0, end = 0;
};

// A part's entries in each list: the object's own node is part 0, then each child's subtree in child order.
// The lists are in hierarchy order, depth first, so each part's entries follow one another.
struct Part {
    // The first seven spans index lists in Captured; footprint indexes footprint_, the list of
    // addresses to prefetch.
    Span nodes, renderers, trails, bodies, colliders, particles, scripts, footprint;
};

// Adds a parent before its children. This puts the object itself at index 0, which RestoreDefaults
// relies on, and keeps each child's subtree in one unbroken run.
void CaptureNodes(engine::GameObject& object, std::vector<NodeState>& nodes) {
    const engine::Transform& transform = object.GetTransform();
    nodes.push_back(
        {&object, transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale(), object.ActiveSelf()});
    for (engine::GameObject* child : object.Children()) CaptureNodes(*child, nodes);
}

// Turns bare pointers into references that can still be tested after a component is destroyed.
template <typename T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& components) {
    return {components.begin(), components.end()};
}

engine::SpriteRenderer* FindMainRenderer(const engine::GameObject& object,
                                         const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers) {
    // The object's own renderer comes first, then the two names in this order, then the first
    // renderer in the tree; null when there is none. ApplySortingOrder measures the other
    // renderers against the one chosen here.
    if (auto* own = object.GetComponent<engine::SpriteRenderer>()) return own;
    for (const char* name : {"Player_Cat", "Player"})
        if (auto* named = TransformFinder::TryComponent<engine::SpriteRenderer>(&object, name)) return named;
    return renderers.empty() ? nullptr : renderers.front().Get();
}

// Used only to space the prefetches, so a processor with another line size loses speed, not
// correctness.
constexpr std::size_t kLineBytes = 64;

// Every cache line of the bytes from first.
void AddLines(std::vector<const char*>& lines, const char* first, std::size_t bytes) {
    // The start is rounded down and the end up. For 60 bytes from address 100, begin is 1 and end
    // is 3, which gives the lines at 64 and 128.
    const auto begin = reinterpret_cast<std::uintptr_t>(first) / kLineBytes;
    const auto end = (reinterpret_cast<std::uintptr_t>(first) + bytes + kLineBytes - 1) / kLineBytes;
    for (std::uintptr_t line = begin; line < end; ++line)
        lines.push_back(reinterpret_cast<const char*>(line * kLineBytes));
}

template <typename T>
void AddLines(std::vector<const char*>& lines, const T& object, std::size_t bytes = sizeof(T)) {
    AddLines(lines, reinterpret_cast<const char*>(&object), bytes);
}

// A list's entries, which sit in their own heap block.
template <typename T>
void AddEntries(std::vector<const char*>& lines, const std::vector<T>& list) {
    // An empty list has no first entry to take the address of.
    if (!list.empty()) AddLines(lines, list.front(), list.size() * sizeof(T));
}

// The index in roots of the part holding node: roots[0] is the object, the others its children; -1 outside.
int PartIndex(const std::vector<const engine::GameObject*>& roots, const engine::GameObject* node) {
    const engine::GameObject* object = roots.front();
    // For other nodes the climb below stops at the direct child of the object that holds them:
    // with Hand under Body under the object, Hand gets the index of Body.
    if (node == object) return 0;
    while (node && node->Parent() != object) node = node->Parent();
    // The climb ran past the top, so the node is not in this tree.
    if (!node) return -1;
    const auto found = std::find(roots.begin() + 1, roots.end(), node);
    // A child added after the capture is in the tree but not among the roots, and belongs to no
    // part.
    return found == roots.end() ? -1 : static_cast<int>(found - roots.begin());
}

// Sets each part's span of a list whose entries sit on the nodes nodeOf gives.
template <typename List, typename NodeOf>
void SpanByPart(const std::vector<const engine::GameObject*>& roots, std::vector<Part>& parts, const List& list,
                NodeOf nodeOf, Span Part::*span) {
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        const int part = PartIndex(roots, nodeOf(list[i]));
        if (part < 0) continue;
        Span& s = parts[static_cast<std::size_t>(part)].*span;
        // The first hit starts the span and later ones only move its end: hits at 3, 4 and 5 give
        // [3, 6). This needs each part's entries to be adjacent, or the span would take in those
        // of another part.
        if (s.begin == s.end) s.begin = i;
        s.end = i + 1;
    }
}

}  // namespace

// Each list is indexed like the component list it belongs to.
struct InGamePoolItem::Captured {
    // Compared by address only and not read through, so a child destroyed since the capture does
    // no harm here.
    std::vector<const engine::GameObject*> partRoots;  // the object, then its children
    std::vector<Part> parts;
    std::vector<NodeState> nodes;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    std::vector<SpriteState> sprites;
    // One for each renderer, or empty when there is no main renderer.
    std::vector<int> sortingOffsets;
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    std::vector<TrailState> trailStates;
    std::vector<engine::Ref<engine::Rigidbody2D>> bodies;
    std::vector<BodyState> bodyStates;
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    std::vector<ColliderState> colliderStates;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    // Every component in the tree, not only scripts, as the lookup asks for the base type.
    std::vector<engine::Ref<engine::Component>> scripts;
};

// Defined here because Captured is complete only in this source, and destroying the owned capture
// needs its full type.
InGamePoolItem::InGamePoolItem() = default;
InGamePoolItem::~InGamePoolItem() = default;

// Takes whatever state the tree has now as the state to restore, so it belongs before an object's
// first use. The lists are filled in a local and replace the old capture only once complete.
void InGamePoolItem::Cache() {
    auto captured = std::make_unique<Captured>();
    engine::GameObject& object = GetGameObject();
    CaptureNodes(object, captured->nodes);

    captured->renderers = Refs(object.GetComponentsInChildren<engine::SpriteRenderer>());
    mainRenderer_ = FindMainRenderer(object, captured->renderers);
    for (const auto& ref : captured->renderers) {
        const engine::SpriteRenderer& r = *ref;
        captured->sprites.push_back(
            {r.sprite, r.color, r.Enabled(), r.flipX, r.flipY, r.sortingLayerName, r.sortingOrder, r.drawMode, r.size});
    }
    // With the main renderer at 10 and a shadow at 8, the shadow's offset is -2.
    if (const engine::SpriteRenderer* main = mainRenderer_.Get())
        for (const auto& ref : captured->renderers)
            captured->sortingOffsets.push_back(ref->sortingOrder - main->sortingOrder);

    captured->trails = Refs(object.GetComponentsInChildren<engine::TrailRenderer>());
    for (const auto& ref : captured->trails)
        captured->trailStates.push_back(
            {ref->Enabled(), ref->time, ref->startWidth, ref->endWidth, ref->sortingLayerName, ref->sortingOrder});

    captured->bodies = Refs(object.GetComponentsInChildren<engine::Rigidbody2D>());
    for (const auto& ref : captured->bodies)
        captured->bodyStates.push_back({ref->bodyType, ref->simulated, ref->gravityScale, ref->constraints});
    captured->colliders = Refs(object.GetComponentsInChildren<engine::Collider2D>());
    for (const auto& ref : captured->colliders)
        captured->colliderStates.push_back({ref->Enabled(), ref->isTrigger, ref->Offset()});

    captured->particles = Refs(object.GetComponentsInChildren<engine::ParticleSystem>());
    captured->scripts = Refs(object.GetComponentsInChildren<engine::Component>());
    // Needs every component list filled, since it cuts them all into spans.
    GroupByPart(*captured);
    listeners_.clear();
    // Only components on the object itself are asked. The component is kept beside the interface
    // pointer because that pointer alone cannot show whether its object still exists.
    for (engine::Component* component : object.Components())
        if (auto* listener = dynamic_cast<IPooledObject*>(component)) listeners_.push_back({component, listener});
    listenersCaptured_ = true;
    captured_ = std::move(captured);
    // The tree now equals its capture, so no part differs from it.
    touched_ = 0;
    // Reads captured_, so it must follow the assignment above.
    RecordFootprint();
}

void InGamePoolItem::GroupByPart(Captured& c) {
    engine::GameObject& object = GetGameObject();
    // The object is part 0, so its first child is part 1. Touch and Restores number their bits the
    // same way.
    c.partRoots.push_back(&object);
    for (engine::GameObject* child : object.Children()) c.partRoots.push_back(child);
    c.parts.assign(c.partRoots.size(), Part{});
    const auto& roots = c.partRoots;
    const auto onNode = [](const auto& ref) { return &ref->GetGameObject(); };
    SpanByPart(
        roots, c.parts, c.nodes, [](const NodeState& node) { return node.node.Get(); }, &Part::nodes);
    SpanByPart(roots, c.parts, c.renderers, onNode, &Part::renderers);
    SpanByPart(roots, c.parts, c.trails, onNode, &Part::trails);
    SpanByPart(roots, c.parts, c.bodies, onNode, &Part::bodies);
    SpanByPart(roots, c.parts, c.colliders, onNode, &Part::colliders);
    SpanByPart(roots, c.parts, c.particles, onNode, &Part::particles);
    SpanByPart(roots, c.parts, c.scripts, onNode, &Part::scripts);
}

void InGamePoolItem::RecordFootprint() {
    Captured& c = *captured_;
    std::vector<const char*> all;
    // A component's engine state and its first fields; renderers and trails whole, as a release writes their
    // fields back (a trail's clear count sits past its gradient).
    constexpr std::size_t kComponentBytes = 128;
    for (Part& part : c.parts) {
        std::vector<const char*> lines;
        // The first part also carries the lists themselves, because it belongs to every restore.
        if (&part == &c.parts.front()) {
            AddLines(lines, c);
            AddEntries(lines, c.parts);
            AddEntries(lines, c.nodes);
            AddEntries(lines, c.renderers);
            AddEntries(lines, c.sprites);
            AddEntries(lines, c.trails);
            AddEntries(lines, c.trailStates);
            AddEntries(lines, c.particles);
            AddEntries(lines, c.scripts);
            AddEntries(lines, listeners_);
        }
        for (std::uint32_t i = part.nodes.begin; i < part.nodes.end; ++i)
            c.nodes[i].node->VisitFootprint(
                [&](const char* first, std::size_t bytes) { AddLines(lines, first, bytes); });
        for (std::uint32_t i = part.scripts.begin; i < part.scripts.end; ++i)
            AddLines(lines, *c.scripts[i], kComponentBytes);
        for (std::uint32_t i = part.renderers.begin; i < part.renderers.end; ++i) AddLines(lines, *c.renderers[i]);
        for (std::uint32_t i = part.trails.begin; i < part.trails.end; ++i) AddLines(lines, *c.trails[i]);
        // Neighbouring fields share cache lines, so duplicates are removed to ask for each line
        // once per part. Sorting comes first because unique only removes adjacent equals.
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        // If 40 lines are already stored and this part adds 12, its span is [40, 52).
        part.footprint = {static_cast<std::uint32_t>(all.size()),
                          static_cast<std::uint32_t>(all.size() + lines.size())};
        all.insert(all.end(), lines.begin(), lines.end());
    }
    footprint_ = std::move(all);
}

bool InGamePoolItem::Restores(std::size_t part) const {
    constexpr std::size_t kBits = 64;
    // Without touchedOnly_ every part is restored. With it, part 0 always is, and so are parts
    // from 64 up, which have no bit in touched_. A touched_ of binary 100 restores part 2 and
    // skips parts 1 and 3.
    return !touchedOnly_ || part == 0 || part >= kBits || ((touched_ >> part) & 1) != 0;
}

// The member pointer picks the list, and visit gets an index that fits both the component list and
// its value list. A visit must not call Cache, which would free the parts being walked.
template <typename Member, typename Visit>
void InGamePoolItem::ForEachRestored(Member span, Visit&& visit) const {
    const std::vector<Part>& parts = captured_->parts;
    for (std::size_t p = 0; p < parts.size(); ++p)
        if (Restores(p))
            for (std::uint32_t i = (parts[p].*span).begin; i < (parts[p].*span).end; ++i) visit(i);
}

void InGamePoolItem::Touch(const engine::GameObject& node) {
    if (!captured_) return;
    const int part = PartIndex(captured_->partRoots, &node);
    // A node under the third child sets bit 3. The object itself and parts from 64 up need no
    // mark, as they are restored anyway; a node outside the tree is ignored.
    if (part > 0 && part < 64) touched_ |= std::uint64_t{1} << part;
}

// Only addresses are kept, never read through: a hint for memory freed since the capture is harmless.
void InGamePoolItem::PrefetchTree() const {
    if (!captured_) return;
    // Covers just the parts the coming restore will visit, so the marks must still be in place.
    ForEachRestored(&Part::footprint, [&](std::uint32_t i) { engine::Prefetch(*footprint_[i], 1); });
}

void InGamePoolItem::RestoreDefaults() {
    if (!captured_) return;
    Captured& c = *captured_;
    // Emission stops before the pose is written below, so that the jump back to the authored place
    // draws no streak.
    ForEachRestored(&Part::trails, [&](std::uint32_t i) {
        if (engine::TrailRenderer* trail = c.trails[i].Get()) {
            trail->emitting = false;
            trail->Clear();
        }
    });
    ForEachRestored(&Part::particles, [&](std::uint32_t i) {
        if (engine::ParticleSystem* system = c.particles[i].Get()) {
            system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            system->Clear(true);
        }
    });

    ForEachRestored(&Part::bodies, [&](std::uint32_t i) {
        // Checked for each component, since a user may have destroyed one while the object was
        // lent.
        if (engine::Rigidbody2D* body = c.bodies[i].Get(); body && i < c.bodyStates.size()) {
            // Otherwise the next user would receive the body with the speed of its last flight.
            body->velocity = engine::Vector2::Zero();
            body->angularVelocity = 0;
            body->bodyType = c.bodyStates[i].bodyType;
            body->simulated = c.bodyStates[i].simulated;
            body->gravityScale = c.bodyStates[i].gravityScale;
            body->constraints = c.bodyStates[i].constraints;
        }
    });
    ForEachRestored(&Part::colliders, [&](std::uint32_t i) {
        if (engine::Collider2D* collider = c.colliders[i].Get(); collider && i < c.colliderStates.size()) {
            collider->SetEnabled(c.colliderStates[i].enabled);
            collider->isTrigger = c.colliderStates[i].isTrigger;
            collider->SetOffset(c.colliderStates[i].offset);
        }
    });

    // The object's own active flag is the pool's to set.
    ForEachRestored(&Part::nodes, [&](std::uint32_t i) {
        const NodeState& node = c.nodes[i];
        engine::GameObject* target = node.node.Get();
        if (!target) return;
        // Index 0 is the object itself, which Store has just deactivated; writing its captured
        // flag could switch it on while idle.
        if (i > 0 && target->ActiveSelf() != node.active) target->SetActive(node.active);
        // A pose nobody changed is left alone: every write counts as a move, and a counted move makes the
        // physics index rebuild at its next query.
        engine::Transform& transform = target->GetTransform();
        if (transform.LocalPosition() != node.localPosition) transform.SetLocalPosition(node.localPosition);
        if (transform.LocalRotation() != node.localRotation) transform.SetLocalRotation(node.localRotation);
        if (transform.LocalScale() != node.localScale) transform.SetLocalScale(node.localScale);
    });

    ForEachRestored(&Part::renderers, [&](std::uint32_t i) {
        if (engine::SpriteRenderer* renderer = c.renderers[i].Get(); renderer && i < c.sprites.size()) {
            const SpriteState& s = c.sprites[i];
            renderer->sprite = s.sprite;
            renderer->color = s.color;
            renderer->SetEnabled(s.enabled);
            renderer->flipX = s.flipX;
            renderer->flipY = s.flipY;
            renderer->sortingLayerName = s.sortingLayerName;
            renderer->sortingOrder = s.sortingOrder;
            renderer->drawMode = s.drawMode;
            renderer->size = s.size;
        }
    });

    ForEachRestored(&Part::trails, [&](std::uint32_t i) {
        if (engine::TrailRenderer* trail = c.trails[i].Get(); trail && i < c.trailStates.size()) {
            const TrailState& s = c.trailStates[i];
            trail->Clear();
            trail->SetEnabled(s.enabled);
            trail->emitting = false;  // its user turns it on
            trail->time = s.time;
            trail->startWidth = s.startWidth;
            trail->endWidth = s.endWidth;
            trail->sortingLayerName = s.sortingLayerName;
            trail->sortingOrder = s.sortingOrder;
            // The last clear comes after the pose and the settings are back, so the next user
            // starts without old points.
            trail->Clear();
        }
    });
    // Cleared last, because every step above asks Restores, which reads it.
    touched_ = 0;
}

void InGamePoolItem::ApplySortingOrder(int sortingOrder) {
    // Recaptures when there is nothing to measure from, for example when the main renderer was
    // destroyed. The orders of that moment then become both the offsets and the values a release
    // puts back.
    if (!captured_ || captured_->renderers.empty() || !mainRenderer_) Cache();
    const Captured& c = *captured_;
    // For order 100 and offsets 0 and -2 the renderers get 100 and 98. The offsets come from the
    // capture and not from current orders, so repeated calls do not add up. Without a main
    // renderer there are no offsets and nothing changes.
    for (std::size_t i = 0; i < c.renderers.size() && i < c.sortingOffsets.size(); ++i)
        if (engine::SpriteRenderer* renderer = c.renderers[i].Get())
            renderer->sortingOrder = sortingOrder + c.sortingOffsets[i];
}

// The member pointer picks which of the two notifications is sent. Listeners are told in the order
// of their components, and one whose component is gone is skipped.
void InGamePoolItem::Tell(void (IPooledObject::*notification)()) {
    if (!listenersCaptured_) Cache();
    // By index, each entry copied, rather than over a copy of the list at every spawn: a listener that
    // makes the item capture again replaces the list under the loop.
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (const Listener entry = listeners_[i]; entry.component) (entry.listener->*notification)();
}

void InGamePoolItem::NotifySpawned() { Tell(&IPooledObject::OnSpawnedFromPool); }

void InGamePoolItem::NotifyDespawned() {
    // Told first, so that routines a listener starts while being told are stopped below too. Tell
    // also makes the capture if there is none yet, which the loop needs.
    Tell(&IPooledObject::OnDespawnedToPool);
    // With touchedOnly_ set, this reaches only the object itself, touched parts and those from 64
    // up, so starting a routine in another child calls for a Touch as well.
    ForEachRestored(&Part::scripts, [&](std::uint32_t i) {
        if (engine::Component* component = captured_->scripts[i].Get()) component->StopAllRoutines();
    });
}

ENGINE_REGISTER_COMPONENT(InGamePoolItem, "InGamePoolItem");

}  // namespace quorbit
