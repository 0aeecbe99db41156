#pragma once
// Drives the UI the way a player would: finds objects by path, taps, holds and drags them through
// the input stream, and reads back what is shown. Every action steps frames itself.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

class UiDriver {
public:
    // A screen-space canvas scaled from 1080 x 1920 (match 1), with a raycaster, and an event
    // system when there is none.
    static engine::GameObject& CreateCanvas(std::string name, int sortingOrder = 0);
    // A child with a rect transform and an image, stretched over its parent unless given a size.
    static engine::GameObject& CreateImage(std::string name, engine::GameObject& parent);
    static engine::GameObject& CreateImage(std::string name, engine::GameObject& parent, engine::Vector2 position,
                                           engine::Vector2 size);

    // The object at "Root/Child/…", the first name among the scene's roots; nullptr when none.
    static engine::GameObject* Find(std::string_view path);
    // Find, failing the test (and throwing) when the object is missing.
    static engine::GameObject& Require(std::string_view path);
    // Screen point at the centre of the object's rect.
    static engine::Vector2 CenterOf(const engine::GameObject& object);

    // Press and release on the object's centre, a frame each.
    void Click(const engine::GameObject& object);
    void Click(std::string_view path) { Click(Require(path)); }
    // Press on the centre, hold for the seconds at 60 Hz, then release.
    void PressAndHold(const engine::GameObject& object, double seconds);
    // Press on one object's centre, move to the other's in equal steps (a frame each), release.
    void Drag(const engine::GameObject& from, const engine::GameObject& to, int steps);

    // The shown text of every active, enabled label in the subtree, in hierarchy order.
    static std::vector<std::string> VisibleTexts(const engine::GameObject& root);
    // Whether the object at the path exists and is active in the hierarchy.
    static bool IsActive(std::string_view path);
    // Paths ("Child/Grandchild", from the root's children) of the subtree's objects that are active
    // in the hierarchy, in hierarchy order; empty when the root itself is inactive.
    static std::vector<std::string> ActivePaths(const engine::GameObject& root);

    static void Frames(int count);
    static void Seconds(double seconds);

    // The pointer the next actions use (a touch id from 0, or a mouse button id).
    void SetPointerId(int pointerId) { pointerId_ = pointerId; }

private:
    int pointerId_ = 0;
};

}  // namespace testing_support
