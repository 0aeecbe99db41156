#pragma once
// What a generic popup shows: its frame, the content template under the frame and that content's data,
// whether a tap on the dimmer closes it, and what to call once it has closed.

#include <any>
#include <functional>
#include <string>

namespace quorbit {

enum class PopupFrameType { Small = 0, Medium = 1 };

struct PopupRequest {
    PopupFrameType frameType = PopupFrameType::Small;
    std::string contentPrefabName;
    std::any contentData;
    bool closeOnDim = true;
    std::function<void()> onClosed;
};

}  // namespace quorbit
