#pragma once
// A template: the description of an object tree that Instantiate copies into the scene. Read
// from a JSON text asset (see Templates) or taken from a live object for a clone.
//
// Asset format, one object per node; every member is optional:
//   {"name": "UI_Popup_X",                 // default: the file's name at the top, else "GameObject"
//    "active": true,
//    "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],   // local; rotation in Euler degrees
//    "components": [{"type": "Turret", "fields": {"range": 4}}],          // by registered name
//    "children": [{...}, ...]}
// A node {"template": "Prefabs/UI/X", ...} places a copy of that template's root; its own "name", "active"
// and "position" replace the template's and its "children" are added after the template's.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct ComponentType;

struct TemplateComponent {
    const ComponentType* type = nullptr;
    nlohmann::json fields = nlohmann::json::object();
};

struct TemplateNode {
    std::string name = "GameObject";
    bool active = true;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class Template {
public:
    Template(std::string path, TemplateNode root) : path_(std::move(path)), root_(std::move(root)) {}

    // Parses an asset's text; none when it is not a JSON object tree of the format above (logged).
    // A component of an unregistered type is logged and left out.
    static std::optional<Template> Parse(std::string_view path, std::string_view fileName, std::string_view text);

    // The root object's name.
    const std::string& Name() const { return root_.name; }
    // The resource path it was read from; empty for a clone's snapshot.
    const std::string& Path() const { return path_; }
    const TemplateNode& Root() const { return root_; }

private:
    std::string path_;
    TemplateNode root_;
};

}  // namespace engine
