/*
 * Encrypts and decrypts whole buffers with OpenSSL, laying each message out as the vector first
 * and the cipher text behind it. Both directions check the size, clear OpenSSL's error queue, set
 * up a context and let Run do the work; they differ in where the vector comes from and where the
 * output starts. A failed step in the cipher ends in CipherError, which turns the queued OpenSSL
 * error into the message.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/crypto/SecureRandom.h"

namespace platform {
namespace {

constexpr std::size_t ivSize = 16;
constexpr std::size_t blockSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The cipher's own reason for the failure; never any key material.
Error CipherError(const char* what) {
    // Takes the oldest queued error, which belongs to this call because Encrypt and Decrypt empty
    // the queue before they start.
    const unsigned long code = ::ERR_get_error();
    ::ERR_clear_error();
    const char* reason = code != 0 ? ::ERR_reason_error_string(code) : nullptr;
    return {std::string(what) + ": " + (reason != nullptr ? reason : "cipher failure")};
}

// Runs the cipher over the input and appends what it yields to out.
bool Run(EVP_CIPHER_CTX* context, ByteView input, Bytes& out) {
    const std::size_t start = out.size();
    // Leaves room for the padding block, then trims to what was written. Encrypting 20 bytes
    // behind a 16-byte vector sizes out to 52; the cipher yields 32, so 48 remain.
    out.resize(start + input.size() + blockSize);
    int written = 0;
    int final = 0;
    if (::EVP_CipherUpdate(context, out.data() + start, &written, input.data(), static_cast<int>(input.size())) != 1 ||
        ::EVP_CipherFinal_ex(context, out.data() + start + written, &final) != 1) {
        return false;
    }
    out.resize(start + static_cast<std::size_t>(written + final));
    return true;
}

}  // namespace

Result<Bytes> Aes256Cbc::Encrypt(const Aes256Key& key, ByteView plain) {
    // OpenSSL counts in int, and padding can add up to one block.
    if (plain.size() > INT_MAX - blockSize) return Error{"Cannot encrypt: the data is too large."};
    ::ERR_clear_error();
    // The vector doubles as the start of the output, so Run appends the cipher text directly
    // behind it.
    Bytes out = SecureRandom::Next(ivSize);
    CipherContext context(::EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || ::EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), out.data()) != 1 ||
        !Run(context.get(), plain, out)) {
        return CipherError("Cannot encrypt");
    }
    return out;
}

Result<Bytes> Aes256Cbc::Decrypt(const Aes256Key& key, ByteView enciphered) {
    if (enciphered.size() < ivSize) return Error{"Cannot decrypt: the data is shorter than its initialisation vector."};
    if (enciphered.size() > INT_MAX) return Error{"Cannot decrypt: the data is too large."};
    ::ERR_clear_error();
    Bytes out;
    CipherContext context(::EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context ||
        ::EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), enciphered.data()) != 1 ||
        !Run(context.get(), enciphered.subspan(ivSize), out)) {
        return CipherError("Cannot decrypt");
    }
    return out;
}

}  // namespace platform
