/*
 * Builds a name index over a HUD tree and answers lookups of objects and their views from it.
 * Initialize has to run first; before that every lookup misses. The plain lookups go through
 * Object, ViewOn and ViewIn, which log the step that failed, while the Try forms use TryObject and
 * return null silently. The index holds raw pointers it does not own and does not follow changes,
 * so Initialize must run again after objects are added, renamed or destroyed.
 */
#include "core/ui/HudUiObjects.h"

#include "core/scene/TransformFinder.h"
#include "engine/core/Log.h"

namespace quorbit {
namespace {

constexpr std::string_view Prefix = "[HudUiObjects] ";

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

}  // namespace

void HudUiObjects::Initialize(engine::GameObject* root) {
    // Cleared even for a null root, so no pointer into the previous tree stays reachable.
    allObjects_.clear();
    if (root) Index(*root);
}

void HudUiObjects::Index(engine::GameObject& object) {
    // The parent is stored before its children, so a descendant that shares its name takes over
    // the entry.
    allObjects_.insert_or_assign(object.Name(), &object);
    for (engine::GameObject* child : object.Children()) Index(*child);
}

engine::GameObject* HudUiObjects::TryObject(std::string_view name) const {
    // The map's std::less<> comparator lets find take the string_view without building a string.
    const auto found = allObjects_.find(name);
    return found == allObjects_.end() ? nullptr : found->second;
}

engine::GameObject* HudUiObjects::Object(std::string_view name) const {
    engine::GameObject* object = TryObject(name);
    if (!object) engine::Log::Error(std::string(Prefix) + "Missing object " + Quoted(name) + ".");
    return object;
}

// Reports one failure at most: a missing object is logged by Object and returns here, so the
// missing-view message means that the object exists.
template <typename View>
View* HudUiObjects::ViewOn(std::string_view name, std::string_view viewName) const {
    engine::GameObject* object = Object(name);
    if (!object) return nullptr;
    View* view = object->GetComponent<View>();
    if (!view)
        engine::Log::Error(std::string(Prefix) + "Object " + Quoted(name) + " is missing " + std::string(viewName) +
                           ".");
    return view;
}

// Only the parent comes from the index; the child is searched for beneath it. This reaches a child
// whose name repeats elsewhere in the HUD, where the index keeps just the last one. The kind only
// words the log message.
template <typename View>
View* HudUiObjects::ViewIn(std::string_view parent, std::string_view child, std::string_view kind,
                           std::string_view viewName) const {
    engine::GameObject* root = Object(parent);
    if (!root) return nullptr;
    engine::GameObject* found = TransformFinder::TryChild(root, child);
    if (!found) {
        engine::Log::Error(std::string(Prefix) + "Missing " + std::string(kind) + " child " + Quoted(child) +
                           " under " + Quoted(parent) + ".");
        return nullptr;
    }
    View* view = found->GetComponent<View>();
    if (!view)
        engine::Log::Error(std::string(Prefix) + "Child " + Quoted(child) + " under " + Quoted(parent) +
                           " is missing " + std::string(viewName) + ".");
    return view;
}

halvicorn::UI_Button* HudUiObjects::Button(std::string_view name) const {
    return ViewOn<halvicorn::UI_Button>(name, "UI_Button");
}

halvicorn::UI_Button* HudUiObjects::TryButton(std::string_view name) const {
    engine::GameObject* object = TryObject(name);
    return object ? object->GetComponent<halvicorn::UI_Button>() : nullptr;
}

halvicorn::UI_Text* HudUiObjects::Text(std::string_view name) const {
    return ViewOn<halvicorn::UI_Text>(name, "UI_Text");
}

halvicorn::UI_Text* HudUiObjects::TryText(std::string_view name) const {
    engine::GameObject* object = TryObject(name);
    return object ? object->GetComponent<halvicorn::UI_Text>() : nullptr;
}

engine::RectTransform* HudUiObjects::Rect(std::string_view name) const {
    engine::GameObject* object = Object(name);
    if (!object) return nullptr;
    // A view that has no rect transform falls through to the object's own component. A missing
    // object is logged, but a missing rect returns null without a message.
    if (auto* view = object->GetComponent<halvicorn::UIBase>())
        if (engine::RectTransform* rect = view->RectTransform()) return rect;
    return object->GetComponent<engine::RectTransform>();
}

halvicorn::UI_Text* HudUiObjects::TextIn(std::string_view parent, std::string_view child) const {
    return ViewIn<halvicorn::UI_Text>(parent, child, "text", "UI_Text");
}

// TryObject may pass null as the parent here, unlike in TextIn, which stops at a missing parent.
halvicorn::UI_Text* HudUiObjects::TryTextIn(std::string_view parent, std::string_view child) const {
    return TransformFinder::TryComponent<halvicorn::UI_Text>(TryObject(parent), child);
}

halvicorn::UI_Image* HudUiObjects::ImageIn(std::string_view parent, std::string_view child) const {
    return ViewIn<halvicorn::UI_Image>(parent, child, "image", "UI_Image");
}

halvicorn::UI_Image* HudUiObjects::TryImageIn(std::string_view parent, std::string_view child) const {
    return TransformFinder::TryComponent<halvicorn::UI_Image>(TryObject(parent), child);
}

void HudUiObjects::BindButton(std::string_view name, std::function<void()> action) const {
    if (halvicorn::UI_Button* button = Button(name)) button->SetEvent(std::move(action));
}

// The result tells only whether the button was found, whatever the action holds.
bool HudUiObjects::TryBindButton(std::string_view name, std::function<void()> action) const {
    halvicorn::UI_Button* button = TryButton(name);
    if (button) button->SetEvent(std::move(action));
    return button != nullptr;
}

}  // namespace quorbit
