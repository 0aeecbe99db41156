#pragma once
// The contents whose targets come as a stream of lines rather than formation waves: each line flies in,
// holds or slides towards the fail line, and the next follows once it is broken. The milky way and the
// invasion take the stream over with their own machinery.

namespace quorbit {

class IContentLineStream {
public:
    virtual ~IContentLineStream() = default;

    // The next row with a target left (the first when the waves were just initialised).
    virtual void ActivateNextContentLineStreamRow() = 0;
    // The frame's step of the stream; nothing outside a line-stream content.
    virtual void UpdateContentLineStream(float dt) = 0;
};

}  // namespace quorbit
