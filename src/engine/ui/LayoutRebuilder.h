#pragma once
// Runs the layout protocol (LayoutProtocol.h) over the scene or a subtree.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Lays out every active object's layout elements and controllers; part of Canvas::ForceUpdateCanvases.
    static void RebuildAll();
    // Lays out the subtree under the rect now, so its sizes can be read at once.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
