#pragma once
// AES-256 in CBC mode with PKCS#7 padding (OpenSSL). The enciphered form is a fresh random 16-byte
// initialisation vector followed by the cipher text (a multiple of 16 bytes, at least 16).

#include <array>
#include <cstdint>

#include "platform/Bytes.h"
#include "platform/Result.h"

namespace platform {

using Aes256Key = std::array<std::uint8_t, 32>;

class Aes256Cbc {
public:
    // The vector followed by the cipher text of the plain bytes; an error only when the cipher fails.
    static Result<Bytes> Encrypt(const Aes256Key& key, ByteView plain);
    // The plain bytes of a vector followed by cipher text; an error (the cipher's reason, such as
    // "bad decrypt") for a wrong key, damaged data or a length that is not whole blocks.
    static Result<Bytes> Decrypt(const Aes256Key& key, ByteView enciphered);
};

}  // namespace platform
