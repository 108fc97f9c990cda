// The error families of the code components: oxlib's named constants (bases and small codes).
// A component stores the small code; only the internet classes add their base.
#pragma once

#include "oxlib/oxconstants.h"

namespace karvo {
namespace errfam = ox;
} // namespace karvo
