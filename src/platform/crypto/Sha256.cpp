/*
 * Hashes the bytes in one OpenSSL call; Hex writes that digest as text, two digits per byte.
 */
#include "platform/crypto/Sha256.h"

#include <openssl/sha.h>

namespace platform {

Sha256Digest Sha256::Digest(ByteView bytes) {
    Sha256Digest digest{};
    ::SHA256(bytes.data(), bytes.size(), digest.data());
    return digest;
}

std::string Sha256::Hex(ByteView bytes) { return ToHex(Digest(bytes)); }

}  // namespace platform
