// The tests' key table, in place of the program's: the release key and a key whose private half
// lies in tests/update/data (test-signing-key.pem), so that tests can sign their own updates.
#include "update/trustedkeys.h"

namespace karvo::update {

std::span<const TrustedKey> builtInKeys()
{
    static constexpr TrustedKey keys[] = {
        {"karvo-release-1", "37a07b4a2c44c9fe1c787e96f7ede80474815eb261607b73b6de26b33a76072c"},
        {"karvo-test", "b8ce6bda79addd4f679fb9412a50391729e3c6261c79239c16f2a059b79395b8"},
    };
    return keys;
}

} // namespace karvo::update
