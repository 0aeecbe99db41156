#pragma once
// Cryptographically secure random bytes and identifiers (OpenSSL's generator, seeded by the system).
// A machine without a working secure source cannot keep its promises, so its failure ends the process.

#include <cstddef>
#include <string>

#include "platform/Bytes.h"

namespace platform {

class SecureRandom {
public:
    // That many random bytes.
    static Bytes Next(std::size_t count);
    // A new random 128-bit identifier as 32 lower-case hexadecimal digits, no separators.
    static std::string NewId();
};

}  // namespace platform
