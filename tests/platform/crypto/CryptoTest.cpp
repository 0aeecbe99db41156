/*
 * Checks hashing, encryption, Base64 and random ids against published vectors, round trips and
 * malformed input. The hex helpers build the fixed key and cipher text the AES tests share, and a
 * SHA-256 digest also serves as an AES key. Encryption results differ on every call, so they are
 * checked by size, by inequality and by decrypting them again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha256.h"

namespace {

using platform::Aes256Cbc;
using platform::Aes256Key;
using platform::AsBytes;
using platform::Base64;
using platform::Bytes;
using platform::Sha256;

// Reads two digits per byte, so "6bc1" gives 0x6b and 0xc1. A last unpaired digit is dropped, and
// std::stoi throws on a pair that does not start with a number.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The text must not give more bytes than the key holds, 64 digits for 32 bytes; a shorter text
// leaves the remaining key bytes zero.
Aes256Key KeyFromHex(const std::string& hex) {
    Aes256Key key{};
    const Bytes bytes = FromHex(hex);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// The AES-256 CBC vector of NIST SP 800-38A (F.2.5), first block, followed by its padding block.
const Aes256Key nistKey = KeyFromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes nistPlain = FromHex("6bc1bee22e409f96e93d7e117393172a");
// Three rows of 16 bytes: the initialization vector, the enciphered block and the enciphered
// padding.
const Bytes nistEnciphered = FromHex("000102030405060708090a0b0c0d0e0f"
                                     "f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                     "485a5c81519cf378fa36d42b8547edc0");

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256::Hex(AsBytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::Hex(AsBytes("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Digest(AsBytes("abc"))[0], 0xba);
}

TEST(Aes256Cbc, DecryptsTheKnownVectorAndFailsUnderAnotherKeyOrDamage) {
    const auto plain = Aes256Cbc::Decrypt(nistKey, nistEnciphered);
    ASSERT_TRUE(plain) << plain.Message();
    EXPECT_EQ(plain.Value(), nistPlain);

    Aes256Key otherKey = nistKey;
    // One flipped key bit garbles the last block, and its padding check then fails. By chance
    // about one wrong key in 256 passes that check, but these inputs are fixed, so the outcome is
    // the same on each run.
    otherKey[0] ^= 1;
    EXPECT_EQ(Aes256Cbc::Decrypt(otherKey, nistEnciphered).Message(), "Cannot decrypt: bad decrypt");

    // 47 bytes are no whole number of blocks, and the 15 bytes below cannot even hold the vector.
    const Bytes cutShort(nistEnciphered.begin(), nistEnciphered.end() - 1);
    EXPECT_FALSE(Aes256Cbc::Decrypt(nistKey, cutShort));
    EXPECT_FALSE(Aes256Cbc::Decrypt(nistKey, Bytes(15)));
}

TEST(Aes256Cbc, EncryptionUsesAFreshVectorAndRoundTrips) {
    const Aes256Key key = Sha256::Digest(AsBytes("passphrase"));
    const std::string texts[] = {"", R"({"Gold":"1e3"})", std::string(16, 'x'), std::string(1000, 'y')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const auto first = Aes256Cbc::Encrypt(key, AsBytes(text));
        const auto second = Aes256Cbc::Encrypt(key, AsBytes(text));
        ASSERT_TRUE(first && second);
        // The 16 bytes are the vector, and padding adds 1 to 16 bytes, a whole block when the text
        // already fills its last one. An empty text gives 32 bytes, 16 give 48 and 1000 give 1024.
        EXPECT_EQ(first.Value().size(), 16 + (text.size() / 16 + 1) * 16);
        EXPECT_NE(first.Value(), second.Value());
        for (const Bytes& enciphered : {first.Value(), second.Value()}) {
            const auto plain = Aes256Cbc::Decrypt(key, enciphered);
            ASSERT_TRUE(plain) << plain.Message();
            EXPECT_EQ(platform::ToText(plain.Value()), text);
        }
    }
    // The vector comes first: the same cipher text under the known vector decrypts to the vector's plain text.
    const auto enciphered = Aes256Cbc::Encrypt(nistKey, nistPlain);
    ASSERT_TRUE(enciphered);
    EXPECT_EQ(Aes256Cbc::Decrypt(nistKey, enciphered.Value()).Value(), nistPlain);
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // The prefixes of "foobar" cover two, one and no padding signs. The bytes fb ff split into the
    // values 62, 63 and 60, which brings in both + and / of the standard alphabet.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(platform::ToText(*decoded), plain);
    }
}

TEST(Base64, RejectsMalformedText) {
    // Covers wrong lengths, misplaced padding, a foreign character, surrounding whitespace and two
    // encoded texts joined together.
    for (const char* text : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", " Zg==", "Zg==\n", "Zg==Zg=="}) {
        EXPECT_FALSE(Base64::Decode(text)) << text;
    }
}

TEST(SecureRandom, IdsAre32LowerCaseHexDigitsAndDistinct) {
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        const std::string id = platform::SecureRandom::NewId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        ids.insert(id);
    }
    // The set drops duplicates, so it reaches 100 only if no id repeats.
    EXPECT_EQ(ids.size(), 100u);
    EXPECT_EQ(platform::SecureRandom::Next(7).size(), 7u);
}

}  // namespace
