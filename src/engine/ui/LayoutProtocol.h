#pragma once
// The layout protocol. Layout runs per axis, horizontal first: every layout element calculates its
// input (children before parents), then every layout controller sets its children's rects
// (parents before children; on one object, controllers of its own size before those of its children);
// then the same for the vertical axis. Sizes of -1 mean "not given".

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Among several elements on one object, the highest priority that gives a size wins.
    virtual int LayoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own rect, so it runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

}  // namespace engine
