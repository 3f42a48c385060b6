#pragma once
// Evidence that the signed-in player owns an account: the account e-mail and
// the time of signing, signed with Ed25519. The backup server checks it
// against the e-mail of a request; a receiver should also pin the public key
// it first saw for an address, since anyone can make a key pair.
#include <cstdint>
#include <string>

namespace eng {

struct AccountProof {
    std::string email;
    int64_t timestamp = 0;   // Unix seconds when signed
    std::string publicKey;   // 32 bytes, lowercase hex
    std::string signature;   // 64 bytes, lowercase hex

    bool empty() const { return signature.empty(); }
    // The exact bytes that are signed.
    static std::string Message(const std::string& email, int64_t timestamp);
    // True when the signature is good for this e-mail and time under publicKey.
    bool Verify() const;
};

}  // namespace eng
