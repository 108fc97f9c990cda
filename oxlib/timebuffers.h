// The FILETIME and SYSTEMTIME work buffers and the three FILETIME slots, with the calendar arithmetic
// that converts between the two forms (UTC, no time zone).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karvo::oxlib {

class TimeBuffers {
public:
    // Eight bytes: the low 32-bit half, then the high half, each least significant byte first.
    using FileTime = std::array<std::uint8_t, 8>;
    // Sixteen bytes: year, month, day of week, day, hour, minute, second, milliseconds (16 bits each).
    using SystemTime = std::array<std::uint8_t, 16>;

    static TimeBuffers &instance();

    FileTime fileTime{};
    SystemTime systemTime{};
    std::array<FileTime, 3> slots{};

    // Bytes as hex text, two digits per byte, high digit first, upper case.
    static std::string toHex(const std::uint8_t *bytes, std::size_t count);
    // Reads pairs of digits into bytes from the first on; the bytes the text does not reach keep their value.
    // False, nothing changed, when the text is empty, too long, of odd length or holds a non-hex character.
    static bool fromHex(std::string_view text, std::uint8_t *bytes, std::size_t count);

    static std::uint64_t ticks(const FileTime &value);
    static FileTime fromTicks(std::uint64_t ticks);
    // nullopt when the value is 2^63 ticks or more.
    static std::optional<SystemTime> toSystemTime(const FileTime &value);
    // nullopt when a field is out of range (the day of week is not read).
    static std::optional<FileTime> toFileTime(const SystemTime &value);
    // Seconds and nanoseconds since 1970 (UTC) as FILETIME ticks; nullopt before 1601.
    static std::optional<std::uint64_t> ticksFromUnix(std::int64_t seconds, std::uint32_t nanoseconds);
};

} // namespace karvo::oxlib
