#pragma once
// The spawner Entities uses when none is given: it copies on spawn and destroys on despawn.

#include "framework/entities/IEntitySpawner.h"

namespace halvicorn {

class DefaultEntitySpawner final : public IEntitySpawner {
public:
    // A copy of the template under the parent; none for no template. The pooling flag is ignored.
    engine::GameObject* Spawn(const std::shared_ptr<const engine::Template>& source, engine::GameObject* parent,
                              bool pooled) override;
    // Destroys the object at the end of the frame; the key is ignored.
    void Despawn(engine::GameObject* instance, std::string_view poolKey) override;
};

}  // namespace halvicorn
