// The key the project signs its releases with (the private half is kept by the publisher and
// never stored in this tree; see the README on publishing an update).
#include "update/trustedkeys.h"

namespace karvo::update {

std::span<const TrustedKey> builtInKeys()
{
    static constexpr TrustedKey keys[] = {
        {"karvo-release-1", "37a07b4a2c44c9fe1c787e96f7ede80474815eb261607b73b6de26b33a76072c"},
    };
    return keys;
}

} // namespace karvo::update
