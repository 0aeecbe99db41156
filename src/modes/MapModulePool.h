#pragma once
// The content controller's pool of fields, keyed by template name: a field left behind is parked
// inactive and comes back on the next rent of its template, under a new instance name. Mistyped or
// missing templates are logged with "[MapModulePool]" and rent none. Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Template.h"
#include "stage/MapModule.h"

namespace quorbit {

class MapModulePool {
public:
    // Rented fields go under activeRoot, released ones under inactiveRoot (activeRoot when none).
    void Configure(engine::GameObject* activeRoot, engine::GameObject* inactiveRoot);

    // A parked field of the template, else a new instance of it, named instanceName and active under the
    // active root. None when the template is missing or its field is not a T (a parked one is then
    // destroyed).
    template <typename T>
    T* Rent(const std::string& templateName, const std::string& instanceName);

    // Parks the field, inactive, under its template's key (its object's name when it has none); nothing
    // for none.
    void Release(MapModule* module);

private:
    // The next live parked field of the template; none when the stack is empty.
    MapModule* PopLive(const std::string& templateName);
    void Place(engine::GameObject& object, const std::string& instanceName);
    void Discard(MapModule& module);
    int KeyOf(const MapModule& module) const { return module.GetGameObject().InstanceId(); }

    std::unordered_map<std::string, std::vector<engine::Ref<MapModule>>> pool_;
    // Template name by the field's object id; ids are never reused.
    std::unordered_map<int, std::string> keys_;
    engine::ObjectHandle activeRoot_;
    engine::ObjectHandle inactiveRoot_;
};

template <typename T>
T* MapModulePool::Rent(const std::string& templateName, const std::string& instanceName) {
    const std::string wanted = engine::ShortTypeName(typeid(T));
    if (MapModule* parked = PopLive(templateName)) {
        T* module = dynamic_cast<T*>(parked);
        if (!module) {
            engine::Log::Error("[MapModulePool] The pooled module of '" + templateName + "' is a " +
                               engine::ShortTypeName(typeid(*parked)) + ", not a " + wanted + ".");
            Discard(*parked);
            return nullptr;
        }
        engine::GameObject& object = module->GetGameObject();
        Place(object, instanceName);
        object.GetTransform().SetLocalPosition({});
        object.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        object.GetTransform().SetLocalScale({1, 1, 1});
        object.SetActive(true);
        keys_[KeyOf(*module)] = templateName;
        return module;
    }
    const auto source = ResourceManager::GetShared<engine::Template>(templateName);
    if (!source) {
        engine::Log::Error("[MapModulePool] The map module template '" + templateName + "' is missing.");
        return nullptr;
    }
    engine::GameObject& object = engine::Instantiate(*source, activeRoot_.Get());
    object.SetName(instanceName);
    T* module = object.GetComponent<T>();
    if (!module) {
        engine::Log::Error("[MapModulePool] The map module template '" + templateName + "' has no " + wanted + ".");
        engine::SceneGraph::Destroy(&object);
        return nullptr;
    }
    keys_[KeyOf(*module)] = templateName;
    return module;
}

}  // namespace quorbit
