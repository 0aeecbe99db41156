/*
 * Next returns a buffer only once OpenSSL has filled it; a count above INT_MAX, more than
 * RAND_bytes can take, aborts just like a failed generator.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"

namespace platform {

Bytes SecureRandom::Next(std::size_t count) {
    Bytes bytes(count);
    if (count > INT_MAX || ::RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        engine::Log::Error("[Platform.Crypto] The secure random source failed.");
        std::abort();
    }
    return bytes;
}

std::string SecureRandom::NewId() { return ToHex(Next(16)); }

}  // namespace platform
