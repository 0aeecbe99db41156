#pragma once
// One request's bytes gathered as they arrive, until its framing says it is whole: the head up to its
// blank line, then the body its Content-Length or its chunks give. The head and the body are each held
// within LocalBackend's limits; a request past one, or framed so its end cannot be found, is refused
// with the status to answer.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::detail {

class RequestFrame {
public:
    enum class State { Incomplete, Complete, Refused };

    // Takes the next bytes received; those past the end of a whole request are dropped.
    State Add(std::string_view received);
    bool Empty() const { return bytes_.empty(); }
    // The whole request once complete.
    const std::string& Request() const { return bytes_; }
    // The status to refuse with once refused.
    int Refusal() const { return refusal_; }

private:
    enum class ChunkStep { Size, Data, Trailer };

    State ReadHead(std::size_t searchFrom);
    State ReadBody();
    State ReadChunks();
    // Where the body's next line ends, or npos while it has not arrived.
    std::size_t NextLineEnd();
    State Complete(std::size_t end);
    State Refuse(int status);

    std::string bytes_;
    State state_ = State::Incomplete;
    std::size_t headEnd_ = 0;  // 0 until the head's blank line has arrived
    bool chunked_ = false;
    std::size_t bodyLength_ = 0;  // when not chunked
    ChunkStep chunkStep_ = ChunkStep::Size;
    std::size_t parsed_ = 0;     // the chunks are read up to here
    std::size_t chunkLeft_ = 0;  // of the chunk in ChunkStep::Data
    std::size_t searched_ = 0;   // a line end is searched for from here on
    int refusal_ = 0;
};

}  // namespace platform::detail
