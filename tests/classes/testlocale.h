// Whether the tests run under a C locale with a decimal comma (set up in main).
#pragma once

namespace karvo::test {
extern bool decimalCommaActive;
} // namespace karvo::test
