#pragma once
// The framework's pool of scene objects, one idle stack per template name under the persistent
// root "[HalvicornPool_Root]" (made on first use), each pool's objects under its holder
// "[Pool] " + template name. A released object goes back to the baseline its PooledRef captured
// when it was made, its routines stop and its IPoolResettable components are told. A pool keeps
// every object released into it until it is cleared. Main thread only.

#include <memory>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace halvicorn {

class Pools {
public:
    Pools() = delete;

    // An object of the template (an idle one, else a new copy), active, under the parent with its local
    // layout when one is given, else under its pool's holder. None for no template (logged). Two
    // templates with the same name share a pool, whose objects copy the first of them.
    static engine::GameObject* Spawn(const std::shared_ptr<const engine::Template>& source,
                                     engine::GameObject* parent = nullptr);
    // Gives the object back to the pool its PooledRef names. False for none, an object without a
    // PooledRef or pool key, no pool of that key, or an object already in its pool.
    static bool Release(engine::GameObject* instance);
    // Gives the object back to the pool of the key. False for none, an empty key, no pool of that key,
    // an object of another pool or without a PooledRef, or one already in its pool.
    static bool Release(engine::GameObject* instance, std::string_view poolKey);
    // Destroys the idle objects and the holder of the template's pool and forgets the pool. Objects
    // handed out are left alive (those under the holder move to the root); releasing one returns false
    // until the pool is made again.
    static void Clear(const std::shared_ptr<const engine::Template>& source);
    // Clear for every pool; the root stays.
    static void ClearAll();
    // Adds count new idle objects to the template's pool; nothing for no template or a count of 0 or less.
    static void Prewarm(const std::shared_ptr<const engine::Template>& source, int count);

    // Forgets every pool and the root, destroying nothing.
    static void ResetStatics();
};

}  // namespace halvicorn
