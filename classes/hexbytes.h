// Little-endian fields as hex text, two digits per byte, high digit first, upper case.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace karvo {

// `bytes` bytes of the value, least significant first: 0x07E9 over 2 bytes is "E907".
QString littleEndianHex(std::uint64_t value, int bytes);

// The value of exactly 2 * bytes hex digits (either case), least significant byte first;
// nothing for any other text.
std::optional<std::uint64_t> readLittleEndianHex(const QString &text, int bytes);

} // namespace karvo
