/*
 * Feeds raw HTTP requests to a RequestFrame and checks whether it calls them complete, incomplete
 * or refused, with which status, and where a complete request ends. One table holds the requests,
 * and each runs twice through a fresh frame, so no bytes carry over between runs.
 */
#include "platform/backend/detail/RequestFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/backend/LocalBackend.h"

namespace {

using platform::LocalBackend;
using platform::detail::RequestFrame;
using State = RequestFrame::State;

// A request's end is found alike whether it arrives at once or a byte at a time, so a line end or a
// chunk split across reads is no different from one read whole.
TEST(RequestFrameTest, FindsARequestsEndWholeOrByteByByte) {
    struct Case {
        const char* name;
        std::string request;
        State state;
        // The HTTP status to refuse with; it stays 0 for complete and incomplete requests.
        int refusal = 0;
        std::string after = "";  // sent on the same connection past the request's end
    };
    const std::string post = "POST /v1/none HTTP/1.1\r\n";
    const std::string chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
    const std::string fullBody(LocalBackend::MaxRequestBodyBytes, 'b');
    std::string manyChunks = chunked;
    // Chunk sizes are hexadecimal, so sixteen chunks of 0x1000 carry 65536 bytes of data. The size
    // line and line ends add 8 bytes to each chunk, making 65664 bytes as sent, and the sum is
    // refused although no single chunk is too long.
    for (int i = 0; i < 16; ++i) manyChunks += "1000\r\n" + std::string(0x1000, 'c') + "\r\n";
    // Malformed framing gives 400, too long a body 413 and too long a head 431. A length too big
    // for a 64-bit integer still has to count as too long, not as malformed. Size 10001 is 65537
    // in decimal and is refused from its size line alone, before data arrives.
    const Case cases[] = {
        {"a head alone", "GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", State::Complete, 0, "GET / HTTP/1.1"},
        {"a body of its length", post + "content-length:  5 \r\n\r\nhello", State::Complete, 0, "next"},
        {"a body at its limit", post + "Content-Length: 65536\r\n\r\n" + fullBody, State::Complete},
        {"a body yet to arrive", post + "Content-Length: 5\r\n\r\nhel", State::Incomplete},
        {"a head yet to end", "GET /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r", State::Incomplete},
        {"chunks", chunked + "5;note=1\r\nhello\r\n0\r\n\r\n", State::Complete, 0, "next"},
        {"chunks with a trailer", chunked + "5\r\nhello\r\n0\r\nX-Sum: 1\r\n\r\n", State::Complete},
        {"chunks yet to end", chunked + "5\r\nhello\r\n0\r\n", State::Incomplete},
        {"a length that is no number", post + "Content-Length: 12x\r\n\r\n", State::Refused, 400},
        {"a negative length", post + "Content-Length: -1\r\n\r\n", State::Refused, 400},
        {"an empty length", post + "Content-Length:\r\n\r\n", State::Refused, 400},
        {"a length past the limit", post + "Content-Length: 65537\r\n\r\n", State::Refused, 413},
        {"a length past any size", post + "Content-Length: 999999999999999999999999\r\n\r\n", State::Refused, 413},
        {"a coding the router does not read", post + "Transfer-Encoding: gzip\r\n\r\n", State::Refused, 400},
        {"a chunk size that is no number", chunked + "zz\r\n", State::Refused, 400},
        {"a chunk longer than its size", chunked + "2\r\nabc\r\n0\r\n\r\n", State::Refused, 400},
        {"a chunk past the limit", chunked + "10001\r\n", State::Refused, 413},
        {"chunks adding up past the limit", manyChunks, State::Refused, 413},
        {"a head past its limit", "GET /" + std::string(LocalBackend::MaxRequestHeadBytes, 'p'), State::Refused, 431},
    };
    for (const Case& c : cases) {
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? ", a byte at a time" : ", at once"));
            const std::string sent = c.request + c.after;
            RequestFrame frame;
            State state = State::Incomplete;
            if (byteByByte) {
                // Only the state after the last byte is compared, so a frame that is complete or
                // refused has to stay so while further bytes are added.
                for (const char& byte : sent) state = frame.Add(std::string_view(&byte, 1));
            } else {
                state = frame.Add(sent);
            }
            EXPECT_EQ(state, c.state);
            EXPECT_EQ(frame.Refusal(), c.refusal);
            if (state == State::Complete) {
                // Bytes past the end, such as "next", must not become part of the request.
                EXPECT_EQ(frame.Request(), c.request);
            }
        }
    }
}

}  // namespace
