#pragma once
// The idle objects of one template name, a stack under the pool's holder object.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace halvicorn {
class PooledRef;
}

namespace halvicorn::detail {

class Pool {
public:
    // Makes the holder "[Pool] " + the template's name under the root.
    Pool(std::shared_ptr<const engine::Template> source, engine::GameObject& root);

    // The template's name.
    const std::string& Key() const { return key_; }

    // An idle object, or a new one when none idles; active, told it was spawned, and under the
    // parent (local layout kept) when one is given, else under the holder.
    engine::GameObject& Spawn(engine::GameObject* parent);
    // Takes the object back into its baseline, inactive, under the holder. False, changing nothing,
    // when it has no marker, belongs to another pool or already idles here.
    bool Push(engine::GameObject& instance);
    // Adds count new idle objects without telling them they were despawned.
    void Prewarm(int count);
    // Destroys the idle objects and the holder. Objects handed out but still under the holder move
    // up to the holder's parent, so they live on.
    void Clear();

private:
    // A copy of the template under the holder, marked and with its baseline captured.
    engine::GameObject& CreateNew();
    // The idle object on top of the stack; objects destroyed while idle are skipped.
    engine::GameObject* Pop();
    // Baseline, runtime reset, inactive, onto the stack.
    void PutAway(engine::GameObject& object, const PooledRef& marker);

    const std::shared_ptr<const engine::Template> template_;
    const std::string key_;
    std::vector<engine::ObjectHandle> stack_;
    engine::ObjectHandle holder_;
};

}  // namespace halvicorn::detail
