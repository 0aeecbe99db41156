#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648).

#include <optional>
#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace platform {

class Base64 {
public:
    // The padded text of the bytes.
    static std::string Encode(ByteView bytes);
    // The bytes of a padded text; none for anything else (wrong length, a character outside the
    // alphabet, white space, padding before the end).
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace platform
