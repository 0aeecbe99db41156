#include "platform/backend/detail/RequestFrame.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/backend/LocalBackend.h"

namespace platform::detail {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view HeadEnd = "\r\n\r\n";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of the head's first header of that name, as the router reads it.
std::optional<std::string_view> HeaderValue(std::string_view head, std::string_view name) {
    // The request line comes first; every line of the head ends with LineEnd.
    for (std::size_t line = head.find(LineEnd) + LineEnd.size(); line < head.size();) {
        const std::size_t end = head.find(LineEnd, line);
        const std::string_view field = head.substr(line, end - line);
        line = end + LineEnd.size();
        const std::size_t colon = field.find(':');
        if (colon != std::string_view::npos && SameName(field.substr(0, colon), name))
            return Trimmed(field.substr(colon + 1));
    }
    return std::nullopt;
}

struct Size {
    std::size_t bytes = 0;
    int refusal = 0;
};

// A size written in the base, or the refusal: 400 when it is no number, 413 when it is past the body's limit.
Size ParseSize(std::string_view text, int base) {
    Size size;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size.bytes, base);
    if (end != text.data() + text.size() || error == std::errc::invalid_argument)
        size.refusal = 400;
    else if (error == std::errc::result_out_of_range || size.bytes > LocalBackend::MaxRequestBodyBytes)
        size.refusal = 413;
    return size;
}

}  // namespace

RequestFrame::State RequestFrame::Add(std::string_view received) {
    if (state_ != State::Incomplete) return state_;
    const std::size_t before = bytes_.size();
    bytes_.append(received);
    state_ = headEnd_ == 0 ? ReadHead(before) : ReadBody();
    return state_;
}

RequestFrame::State RequestFrame::ReadHead(std::size_t searchFrom) {
    // Only a blank line within the head's limit ends it; one may have begun in the bytes before.
    const std::string_view head = std::string_view(bytes_).substr(0, LocalBackend::MaxRequestHeadBytes);
    const std::size_t blank = head.find(HeadEnd, searchFrom < HeadEnd.size() ? 0 : searchFrom - HeadEnd.size() + 1);
    if (blank == std::string_view::npos)
        return head.size() == LocalBackend::MaxRequestHeadBytes ? Refuse(431) : State::Incomplete;
    headEnd_ = blank + HeadEnd.size();
    parsed_ = headEnd_;

    // Up to the last header line's end.
    const std::string_view fields = head.substr(0, blank + LineEnd.size());
    if (const auto coding = HeaderValue(fields, "Transfer-Encoding")) {
        // The router reads no other coding, so a body framed otherwise would have no known end.
        if (!SameName(*coding, "chunked")) return Refuse(400);
        chunked_ = true;
    } else if (const auto length = HeaderValue(fields, "Content-Length")) {
        const Size size = ParseSize(*length, 10);
        if (size.refusal != 0) return Refuse(size.refusal);
        bodyLength_ = size.bytes;
    }
    return ReadBody();
}

RequestFrame::State RequestFrame::ReadBody() {
    if (chunked_) return ReadChunks();
    return bytes_.size() - headEnd_ < bodyLength_ ? State::Incomplete : Complete(headEnd_ + bodyLength_);
}

RequestFrame::State RequestFrame::ReadChunks() {
    for (;;) {
        if (chunkStep_ == ChunkStep::Data) {
            if (bytes_.size() - parsed_ < chunkLeft_ + LineEnd.size()) break;
            if (bytes_.compare(parsed_ + chunkLeft_, LineEnd.size(), LineEnd) != 0) return Refuse(400);
            parsed_ += chunkLeft_ + LineEnd.size();
            chunkStep_ = ChunkStep::Size;
            continue;
        }
        const std::size_t end = NextLineEnd();
        if (end == std::string::npos) break;
        const std::string_view line = std::string_view(bytes_).substr(parsed_, end - parsed_);
        parsed_ = end + LineEnd.size();
        if (chunkStep_ == ChunkStep::Trailer) {
            if (line.empty()) return Complete(parsed_);
            continue;
        }
        // A chunk's size may be followed by extensions, which say nothing about its end.
        const Size size = ParseSize(Trimmed(line.substr(0, line.find(';'))), 16);
        if (size.refusal != 0) return Refuse(size.refusal);
        chunkLeft_ = size.bytes;
        chunkStep_ = size.bytes == 0 ? ChunkStep::Trailer : ChunkStep::Data;
    }
    return bytes_.size() - headEnd_ > LocalBackend::MaxRequestBodyBytes ? Refuse(413) : State::Incomplete;
}

std::size_t RequestFrame::NextLineEnd() {
    const std::size_t end = bytes_.find(LineEnd, std::max(parsed_, searched_));
    // A line's end may have begun in the last byte searched.
    searched_ = end == std::string::npos ? bytes_.size() - 1 : 0;
    return end;
}

RequestFrame::State RequestFrame::Complete(std::size_t end) {
    if (end - headEnd_ > LocalBackend::MaxRequestBodyBytes) return Refuse(413);
    bytes_.resize(end);
    return State::Complete;
}

RequestFrame::State RequestFrame::Refuse(int status) {
    refusal_ = status;
    return State::Refused;
}

}  // namespace platform::detail
