#pragma once
// SHA-256 digests (OpenSSL).

#include <array>
#include <cstdint>
#include <string>

#include "platform/Bytes.h"

namespace platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    // The 32-byte digest of the bytes.
    static Sha256Digest Digest(ByteView bytes);
    // The digest as 64 lower-case hexadecimal digits.
    static std::string Hex(ByteView bytes);
};

}  // namespace platform
