#pragma once
// Templates by resource path: a template is a JSON text asset under the assets folder, named by
// its path without the extension ("Prefabs/UI/UI_Popup_X" is assets/Prefabs/UI/UI_Popup_X.json).
// Loaded templates are cached until ResetStatics; a miss is not cached, so a later load tries again.

#include <memory>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

class Templates {
public:
    // The template at the path; nullptr when there is no such asset (not logged) or it is
    // malformed (logged).
    static std::shared_ptr<const Template> Load(std::string_view path);

    static void ResetStatics();
};

}  // namespace engine
