#pragma once
// Runs the layout protocol (LayoutProtocol.h) over the scene or a subtree, and keeps the layouts
// marked for the next UI pass. A mark climbs from the changed object through the layout groups
// above it to the outermost one, since a group's sizes feed the group around it; that root is
// queued once and its whole subtree is laid out again. Marks made while a layout runs are dropped:
// the layout that made them is already placing those rects.

namespace engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    // Lays out every active object's layout elements and controllers; part of Canvas::ForceUpdateCanvases.
    // Every queued layout is up to date afterwards.
    static void RebuildAll();
    // Lays out the subtree under the rect now, so its sizes can be read at once.
    static void ForceRebuildLayoutImmediate(RectTransform& root);

    // Queues the layout that the object's rect takes part in: the outermost enabled layout group of
    // the unbroken chain of groups above it, else its own rect when it has an enabled layout
    // controller, else nothing.
    static void MarkLayoutForRebuild(const GameObject& object);
    // Lays out the queued layouts that are still active, and empties the queue; the UI frame pass.
    static void RebuildMarked();

    static void ResetStatics();

private:
    // Empties the queue, clearing the marks of the roots still alive.
    static void ClearMarks();
};

}  // namespace engine
