#pragma once
// The optional save-file cipher: AES-256-CBC with PKCS#7 padding under the SHA-256 digest of a
// passphrase. An enciphered file is a fresh random 16-byte vector followed by the cipher text.

#include <string>
#include <string_view>

#include "platform/Bytes.h"
#include "platform/crypto/Aes256Cbc.h"

namespace halvicorn {

class SaveEncrypt {
public:
    // Derives the key from the passphrase's UTF-8 bytes; the passphrase itself is not kept.
    explicit SaveEncrypt(std::string_view passphrase);

    // The vector followed by the cipher text of the text; throws SaveIoError when the cipher fails.
    platform::Bytes Encrypt(std::string_view text) const;
    // The text of an enciphered file; empty for fewer than 16 bytes. Throws SaveIoError with the
    // cipher's reason for a wrong key or damaged data.
    std::string Decrypt(platform::ByteView bytes) const;

private:
    platform::Aes256Key key_;
};

}  // namespace halvicorn
