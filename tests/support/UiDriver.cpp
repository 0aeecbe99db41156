/*
 * Builds simple canvases and images, looks objects up by slash-separated path, and plays pointer
 * gestures on them. Gestures go in through engine::Input at an object's screen position, with
 * frames ticked between the steps so the engine handles each one as it would a real pointer.
 * Lookups and listings read the live scene graph, so their results hold only for the moment of the
 * call.
 */
#include "support/UiDriver.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace testing_support {

using engine::GameObject;
using engine::Vector2;

GameObject& UiDriver::CreateCanvas(std::string name, int sortingOrder) {
    // Later canvases share the event system that the first one created.
    if (!engine::EventSystem::Current()) GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    GameObject& object = GameObject::Create(std::move(name));
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(1);
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    object.AddComponent<engine::GraphicRaycaster>();
    return object;
}

GameObject& UiDriver::CreateImage(std::string name, GameObject& parent) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    auto& rect = engine::RectTransform::Of(object);
    // Anchors on the parent's corners with no extra size make the image fill its parent.
    rect.SetAnchorMin(Vector2::Zero());
    rect.SetAnchorMax(Vector2::One());
    rect.SetSizeDelta(Vector2::Zero());
    rect.SetAnchoredPosition(Vector2::Zero());
    object.AddComponent<engine::Image>();
    return object;
}

GameObject& UiDriver::CreateImage(std::string name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    auto& rect = engine::RectTransform::Of(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    object.AddComponent<engine::Image>();
    return object;
}

// For "Canvas/Panel/Button" the root name is "Canvas" and the rest, "Panel/Button", is looked up
// below it. Several roots may share a name: one without the child is passed over and the search
// goes on. A path without a slash gives the first root of that name.
GameObject* UiDriver::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : engine::SceneGraph::Roots()) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Returns a reference, so a missing object has to end in an exception; the failure added first
// names the path in the test's output.
GameObject& UiDriver::Require(std::string_view path) {
    GameObject* found = Find(path);
    if (!found) {
        ADD_FAILURE() << "No UI object at '" << path << "'";
        throw std::runtime_error("missing UI object");
    }
    return *found;
}

Vector2 UiDriver::CenterOf(const GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    // Without a RectTransform, the object's x and y are taken as the screen point unchanged.
    return rect ? engine::RectTransformUtility::CenterOnScreen(*rect) : object.GetTransform().Position().XY();
}

void UiDriver::Click(const GameObject& object) {
    // Taken once before the press, so the release lands on the same point even if the object moves
    // or goes away in between.
    const Vector2 at = CenterOf(object);
    engine::Input::PointerDown(pointerId_, at);
    // Gives the press a frame of its own before the release arrives.
    Frames(1);
    engine::Input::PointerUp(pointerId_, at);
    Frames(1);
}

void UiDriver::PressAndHold(const GameObject& object, double seconds) {
    const Vector2 at = CenterOf(object);
    engine::Input::PointerDown(pointerId_, at);
    Frames(1);
    Seconds(seconds);
    engine::Input::PointerUp(pointerId_, at);
    Frames(1);
}

// With 4 steps from x 0 to x 100 the pointer moves to 25, 50, 75 and 100, one frame each. With 0
// steps it makes no move and is simply released at the end point. Both points are fixed before the
// press.
void UiDriver::Drag(const GameObject& from, const GameObject& to, int steps) {
    const Vector2 start = CenterOf(from);
    const Vector2 end = CenterOf(to);
    engine::Input::PointerDown(pointerId_, start);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        engine::Input::PointerMove(pointerId_,
                                   Vector2::Lerp(start, end, static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    engine::Input::PointerUp(pointerId_, end);
    Frames(1);
}

std::vector<std::string> UiDriver::VisibleTexts(const GameObject& root) {
    std::vector<std::string> texts;
    // The filter looks only at active and enabled state, not at whether the text is covered or off
    // screen.
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>())
        if (text->IsActiveAndEnabled()) texts.push_back(text->VisibleText());
    return texts;
}

bool UiDriver::IsActive(std::string_view path) {
    const GameObject* found = Find(path);
    return found && found->ActiveInHierarchy();
}

namespace {

// Lists depth first, a parent before its children. An inactive object is skipped with its whole
// subtree, so active objects below it do not appear.
void CollectActive(const GameObject& object, const std::string& prefix, std::vector<std::string>& into) {
    for (const GameObject* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        const std::string path = prefix + child->Name();
        into.push_back(path);
        CollectActive(*child, path + "/", into);
    }
}

}  // namespace

std::vector<std::string> UiDriver::ActivePaths(const GameObject& root) {
    std::vector<std::string> paths;
    // Checking the hierarchy once here lets the walk below test only each child's own flag. Paths
    // leave out the root's name, as in "Panel", "Panel/Button".
    if (root.ActiveInHierarchy()) CollectActive(root, "", paths);
    return paths;
}

void UiDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Engine::Tick(1.0 / 60.0);
}

void UiDriver::Seconds(double seconds) { engine::Engine::Advance(seconds); }

}  // namespace testing_support
