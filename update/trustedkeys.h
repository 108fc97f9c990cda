// The public keys whose signatures an update may carry: Ed25519 keys by name, the name being
// what the setting "updateSigner" chooses. The table is not part of karvo_update: the program
// links the project's release key (releasekeys.cpp) and nothing else, so no setting, file or
// command can add a key to it; the tests link a table of their own.
#pragma once

#include <span>

namespace karvo::update {

struct TrustedKey {
    const char *name;
    const char *publicKeyHex; // the 32-byte raw public key, 64 hexadecimal digits
};

std::span<const TrustedKey> builtInKeys();

} // namespace karvo::update
