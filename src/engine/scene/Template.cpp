/*
 * Turns the JSON text of a template into a tree of TemplateNode values. Parse puts the path on the
 * stack of templates being read and gives the root to Reader, whose Node calls itself for the
 * children. A node that places another template loads it through Templates, which may lead back
 * into Parse; the stack is there to notice a circle. Wrong shapes throw from any depth, and Parse
 * turns the exception into a log entry and an empty result.
 */
#include "engine/scene/Template.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

using Json = nlohmann::json;

Vector3 ReadVector(const Json& value, const char* key) {
    if (!value.is_array() || value.size() != 3) throw std::invalid_argument(std::string(key) + " is not [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

const Json& ReadArray(const Json& node, const char* key) {
    // Static because the function returns a reference. A missing key reads as an empty list, while
    // a value of the wrong type throws.
    static const Json kEmpty = Json::array();
    if (!node.contains(key)) return kEmpty;
    const Json& value = node[key];
    if (!value.is_array()) throw std::invalid_argument(std::string(key) + " is not an array");
    return value;
}

// What a node placing a template may say; the rest belongs to the placed template.
bool IsPlacedKey(std::string_view key) {
    static constexpr std::string_view Keys[] = {"template", "name", "active", "position", "children"};
    return std::ranges::find(Keys, key) != std::end(Keys);
}

class Reader {
public:
    explicit Reader(std::string_view path) : path_(path) {}

    TemplateNode Node(const Json& json, std::string defaultName) {
        if (!json.is_object()) throw std::invalid_argument("a node is not an object");
        // The default name is dropped on this path: a placed node without a name keeps that of the
        // placed template's root.
        if (json.contains("template")) return Placed(json);
        TemplateNode node;
        node.name = json.contains("name") ? json["name"].get<std::string>() : std::move(defaultName);
        node.active = json.value("active", true);
        if (json.contains("position")) node.position = ReadVector(json["position"], "position");
        if (json.contains("rotation")) node.rotation = Quaternion::Euler(ReadVector(json["rotation"], "rotation"));
        if (json.contains("scale")) node.scale = ReadVector(json["scale"], "scale");
        for (const Json& component : ReadArray(json, "components")) Component(node, component);
        // Only the root of a file is named after the file; a nameless child is called GameObject.
        for (const Json& child : ReadArray(json, "children")) node.children.push_back(Node(child, "GameObject"));
        return node;
    }

private:
    // A copy of the named template's root, renamed, moved, switched and given more children as the node says.
    TemplateNode Placed(const Json& json) {
        for (const auto& item : json.items())
            if (!IsPlacedKey(item.key()))
                throw std::invalid_argument("a placed template takes no '" + item.key() + "'");
        const std::string path = json["template"].get<std::string>();
        const auto placed = Templates::Load(path);
        if (!placed) throw std::invalid_argument("template '" + path + "' is missing or malformed");
        // Held by value, so the changes below stay in this tree and do not reach the loaded
        // template.
        TemplateNode node = placed->Root();
        if (json.contains("name")) node.name = json["name"].get<std::string>();
        // The fallback is the placed root's own setting, so a template that is inactive stays so
        // unless the node says otherwise.
        node.active = json.value("active", node.active);
        if (json.contains("position")) node.position = ReadVector(json["position"], "position");
        // These are added after the children that the placed template brings along.
        for (const Json& child : ReadArray(json, "children")) node.children.push_back(Node(child, "GameObject"));
        return node;
    }
    void Component(TemplateNode& node, const Json& json) {
        if (!json.is_object()) throw std::invalid_argument("a component is not an object");
        // A missing type throws and rejects the whole template, whereas a type that is not
        // registered only costs this one component.
        const std::string typeName = json.at("type").get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) {
            Log::Error("[Engine] Template '" + path_ + "' names unknown component type '" + typeName +
                       "'; it is left out.");
            return;
        }
        const Json fields = json.value("fields", Json::object());
        if (!fields.is_object()) throw std::invalid_argument("the fields of '" + typeName + "' are not an object");
        node.components.push_back({type, fields});
    }

    std::string path_;
};

// A template placing itself, directly or not; reported once, by the template that was asked for.
class PlacesItself : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The templates being read, outermost first, so that one placing itself is caught.
class Reading {
public:
    // Records a loop instead of throwing: the destructor of an object whose constructor threw does
    // not run, so the path pushed here would stay on the stack.
    explicit Reading(std::string_view path) : path_(path) {
        const auto first = std::ranges::find(Stack(), path_);
        if (first != Stack().end()) {
            // The chain starts at the first occurrence. With x, a, b being read and a asked for
            // again, it reads "a > b > a" and leaves x out.
            std::string chain;
            for (auto it = first; it != Stack().end(); ++it) chain += *it + " > ";
            loop_ = "a template places itself: " + chain + path_;
        }
        Stack().push_back(path_);
    }
    ~Reading() { Stack().pop_back(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // Throws when this template is already being read further out.
    void RefuseLoop() const {
        if (!loop_.empty()) throw PlacesItself(loop_);
    }
    // The stack includes this reading itself, so a size of 1 means that no other template is being
    // read around it.
    bool Outermost() const { return Stack().size() == 1; }

private:
    static std::vector<std::string>& Stack() {
        static std::vector<std::string> paths;
        return paths;
    }
    std::string path_;
    std::string loop_;
};

}  // namespace

std::optional<Template> Template::Parse(std::string_view path, std::string_view fileName, std::string_view text) {
    // Declared outside the try block, so the path is still on the stack when the handler asks
    // whether this reading is the outermost.
    const Reading reading(path);
    try {
        reading.RefuseLoop();
        const Json json = ParseJsonText<Json>(text);
        return Template(std::string(path), Reader(path).Node(json, std::string(fileName)));
    } catch (const std::exception& e) {
        // Only a loop is passed on, so the outermost reading logs it once. Any other error is
        // logged here, and a template that places this one then fails in turn with its own
        // message.
        if (dynamic_cast<const PlacesItself*>(&e) && !reading.Outermost()) throw;
        Log::Error("[Engine] Template '" + std::string(path) + "' is malformed: " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
