/*
 * Enciphers and deciphers save text with one key derived at construction, and turns a failed
 * cipher result into a SaveIoError.
 */
#include "framework/save/SaveEncrypt.h"

#include <utility>

#include "framework/save/SaveIoError.h"
#include "platform/crypto/Sha256.h"

namespace halvicorn {

namespace {
constexpr std::size_t vectorSize = 16;
}

// The digest is 32 bytes whatever the passphrase's length, which is the key size AES-256 needs.
SaveEncrypt::SaveEncrypt(std::string_view passphrase) : key_(platform::Sha256::Digest(platform::AsBytes(passphrase))) {}

platform::Bytes SaveEncrypt::Encrypt(std::string_view text) const {
    platform::Result<platform::Bytes> enciphered = platform::Aes256Cbc::Encrypt(key_, platform::AsBytes(text));
    if (!enciphered) throw SaveIoError(enciphered.Message());
    return std::move(enciphered).Value();
}

std::string SaveEncrypt::Decrypt(platform::ByteView bytes) const {
    // Too short to hold even the vector; the empty text then counts as blank in
    // SaveData::ApplyJson instead of raising an error.
    if (bytes.size() < vectorSize) return {};
    const platform::Result<platform::Bytes> plain = platform::Aes256Cbc::Decrypt(key_, bytes);
    if (!plain) throw SaveIoError(plain.Message());
    return platform::ToText(plain.Value());
}

}  // namespace halvicorn
