#pragma once
// The HUD's objects by name: the root and every descendant, depth-first in child order, a later object of
// the same name replacing an earlier one. The plain lookups log what is missing; the Try forms stay silent.

#include <functional>
#include <string>
#include <string_view>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

class HudUiObjects {
public:
    // Forgets every object, then indexes the root's tree when there is one.
    void Initialize(engine::GameObject* root);

    engine::GameObject* Object(std::string_view name) const;
    engine::GameObject* TryObject(std::string_view name) const;
    // The view on the object itself.
    halvicorn::UI_Button* Button(std::string_view name) const;
    halvicorn::UI_Button* TryButton(std::string_view name) const;
    halvicorn::UI_Text* Text(std::string_view name) const;
    halvicorn::UI_Text* TryText(std::string_view name) const;
    // The rect of the object's view when it has one, else the object's own rect transform.
    engine::RectTransform* Rect(std::string_view name) const;
    // The view of the named descendant of the named object (direct children first, then depth-first).
    halvicorn::UI_Text* TextIn(std::string_view parent, std::string_view child) const;
    halvicorn::UI_Text* TryTextIn(std::string_view parent, std::string_view child) const;
    halvicorn::UI_Image* ImageIn(std::string_view parent, std::string_view child) const;
    halvicorn::UI_Image* TryImageIn(std::string_view parent, std::string_view child) const;
    // Makes the action the button's click handler, replacing the one bound before; nothing bound when the
    // button is missing (logged by Button; silent and answering false for TryBindButton).
    void BindButton(std::string_view name, std::function<void()> action) const;
    bool TryBindButton(std::string_view name, std::function<void()> action) const;

private:
    template <typename View>
    View* ViewOn(std::string_view name, std::string_view viewName) const;
    template <typename View>
    View* ViewIn(std::string_view parent, std::string_view child, std::string_view kind,
                 std::string_view viewName) const;
    void Index(engine::GameObject& object);

    std::map<std::string, engine::GameObject*, std::less<>> allObjects_;
};

}  // namespace quorbit
