#include "engine/scene/Template.h"

#include <set>
#include <stdexcept>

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
    static const Json kEmpty = Json::array();
    if (!node.contains(key)) return kEmpty;
    const Json& value = node[key];
    if (!value.is_array()) throw std::invalid_argument(std::string(key) + " is not an array");
    return value;
}

class Reader {
public:
    explicit Reader(std::string_view path) : path_(path) {}

    TemplateNode Node(const Json& json, std::string defaultName) {
        if (!json.is_object()) throw std::invalid_argument("a node is not an object");
        if (json.contains("template")) return Placed(json);
        TemplateNode node;
        node.name = json.contains("name") ? json["name"].get<std::string>() : std::move(defaultName);
        node.active = json.value("active", true);
        if (json.contains("position")) node.position = ReadVector(json["position"], "position");
        if (json.contains("rotation")) node.rotation = Quaternion::Euler(ReadVector(json["rotation"], "rotation"));
        if (json.contains("scale")) node.scale = ReadVector(json["scale"], "scale");
        for (const Json& component : ReadArray(json, "components")) Component(node, component);
        for (const Json& child : ReadArray(json, "children")) node.children.push_back(Node(child, "GameObject"));
        return node;
    }

private:
    // A copy of the named template's root, renamed, moved, switched and given more children as the node says.
    TemplateNode Placed(const Json& json) {
        const std::string path = json["template"].get<std::string>();
        const auto placed = Templates::Load(path);
        if (!placed) throw std::invalid_argument("template '" + path + "' is missing or malformed");
        TemplateNode node = placed->Root();
        if (json.contains("name")) node.name = json["name"].get<std::string>();
        node.active = json.value("active", node.active);
        if (json.contains("position")) node.position = ReadVector(json["position"], "position");
        for (const Json& child : ReadArray(json, "children")) node.children.push_back(Node(child, "GameObject"));
        return node;
    }
    void Component(TemplateNode& node, const Json& json) {
        if (!json.is_object()) throw std::invalid_argument("a component is not an object");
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

// The templates being read, so that one placing itself, directly or not, is caught.
class Reading {
public:
    explicit Reading(std::string_view path) : path_(path), first_(Paths().insert(path_).second) {}
    ~Reading() {
        if (first_) Paths().erase(path_);
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    bool First() const { return first_; }

private:
    static std::set<std::string>& Paths() {
        static std::set<std::string> paths;
        return paths;
    }
    std::string path_;
    bool first_;
};

}  // namespace

std::optional<Template> Template::Parse(std::string_view path, std::string_view fileName, std::string_view text) {
    const Reading reading(path);
    try {
        if (!reading.First()) throw std::invalid_argument("it places itself");
        const Json json = ParseJsonText<Json>(text);
        return Template(std::string(path), Reader(path).Node(json, std::string(fileName)));
    } catch (const std::exception& e) {
        Log::Error("[Engine] Template '" + std::string(path) + "' is malformed: " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
