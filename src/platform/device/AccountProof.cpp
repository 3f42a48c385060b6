/*
 * Checks a detached Ed25519 signature over a text built from an e-mail and a time. Signer and
 * verifier both get that text from Message, so changing its layout invalidates existing
 * signatures.
 */
#include "platform/device/AccountProof.h"

#include <sodium.h>

#include <vector>

namespace eng {

namespace {

// The length is compared first: a 32-byte key needs exactly 64 digits, and 63 or 65 fail before
// decoding.
bool FromHex(const std::string& hex, std::vector<unsigned char>& out, size_t expected) {
    out.assign(expected, 0);
    size_t written = 0;
    return hex.size() == expected * 2 &&
           sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &written, nullptr) == 0 &&
           written == expected;
}

}  // namespace

std::string AccountProof::Message(const std::string& email, int64_t timestamp) {
    return "halte-account\n" + email + "\n" + std::to_string(timestamp);
}

bool AccountProof::Verify() const {
    if (sodium_init() < 0) return false;
    std::vector<unsigned char> key, sig;
    if (!FromHex(publicKey, key, crypto_sign_PUBLICKEYBYTES) || !FromHex(signature, sig, crypto_sign_BYTES)) return false;
    const std::string m = Message(email, timestamp);
    return crypto_sign_verify_detached(sig.data(), reinterpret_cast<const unsigned char*>(m.data()), m.size(), key.data()) == 0;
}

}  // namespace eng
