// File-time and system-time work buffers and their nine functions.
#include "oxlib/timebuffers.h"

#include <sys/stat.h>
#include <fcntl.h>

#include "oxlib/oxcall.h"
#include "oxlib/oxentries.h"

namespace karvo::oxlib {

namespace {

// Converts between counts of 100-nanosecond ticks since 1601 and calendar fields, on one set of
// buffers shared by the whole process. The entry functions read arguments through OxCall, work on
// TimeBuffers::instance() and answer with hex text, a logical or an integer. A typical path is
// FILETIME_GetFileTime filling the three slots, FILETIME_FiletimeToBuffer copying one into the
// work buffer, and FILETIME_FiletimeToSystemtime giving it as calendar fields. Contents last from
// call to call, so the order of calls matters, and nothing here locks them.
constexpr std::uint64_t ticksPerSecond = 10'000'000;
constexpr std::uint64_t ticksPerDay = ticksPerSecond * 86'400;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t unixEpochDays = 134'774;
// 134,774 days of 86,400 seconds make 11,644,473,600 seconds.
constexpr std::int64_t unixEpochSeconds = unixEpochDays * 86'400;

bool leapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table without a check.
int daysInMonth(std::int64_t y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// Days since 0000-03-01 of the proleptic Gregorian calendar, for a date from 1601 on.
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    // Days before the month, counted from March: March gives 2 / 5 = 0, April 155 / 5 = 31. For
    // 1601-01-01 the year is 1600 and this gives 306, so the whole result is 4 * 146,097 + 306 =
    // 584,694.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe;
}

// Inverse of daysFromCivil for day numbers from 0 on. 584,694 gives era 4, day 306 of the era,
// year 0 of the era and March-based month 10, which comes out as 1601-01-01.
void civilFromDays(std::int64_t z, std::int64_t *y, int *m, int *d)
{
    const std::int64_t era = z / 146'097;
    const std::int64_t doe = z - era * 146'097;
    // The corrections take the leap days out before dividing by 365. The last term matters for day
    // 146,096, the closing leap day of an era: it keeps the year at 399 instead of 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = yoe + era * 400 + (*m <= 2 ? 1 : 0);
}

// Subtracting this turns a day number counted from 0000-03-01 into days since 1601-01-01; adding
// it goes back.
const std::int64_t day1601 = daysFromCivil(1601, 1, 1);

// The low byte comes first: the year 2024 (0x07E8) is stored as E8 07. The index counts 16-bit
// fields from 0 to 7.
std::uint16_t field(const TimeBuffers::SystemTime &s, int index)
{
    return static_cast<std::uint16_t>(s[index * 2] | (s[index * 2 + 1] << 8));
}

void setField(TimeBuffers::SystemTime &s, int index, std::int64_t value)
{
    s[index * 2] = static_cast<std::uint8_t>(value & 0xFF);
    s[index * 2 + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

TimeBuffers &TimeBuffers::instance()
{
    // Created zero-filled at the first use and kept until the program ends.
    static TimeBuffers buffers;
    return buffers;
}

std::string TimeBuffers::toHex(const std::uint8_t *bytes, std::size_t count)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

bool TimeBuffers::fromHex(std::string_view text, std::uint8_t *bytes, std::size_t count)
{
    if (text.empty() || text.size() > count * 2 || text.size() % 2 != 0)
        return false;
    // The whole text is checked before a byte is written; converting in the same pass could leave
    // the buffer half changed when a bad digit turns up late.
    for (char c : text)
        if (hexDigit(c) < 0)
            return false;
    for (std::size_t i = 0; i < text.size() / 2; ++i)
        bytes[i] = static_cast<std::uint8_t>(hexDigit(text[i * 2]) << 4 | hexDigit(text[i * 2 + 1]));
    return true;
}

std::uint64_t TimeBuffers::ticks(const FileTime &value)
{
    std::uint64_t t = 0;
    // Starts with the last byte, the most significant one: bytes 01 02 followed by zeros give
    // 0x0201 = 513.
    for (int i = 7; i >= 0; --i)
        t = t << 8 | value[i];
    return t;
}

TimeBuffers::FileTime TimeBuffers::fromTicks(std::uint64_t ticks)
{
    FileTime value{};
    for (int i = 0; i < 8; ++i)
        value[i] = static_cast<std::uint8_t>(ticks >> (8 * i));
    return value;
}

std::optional<TimeBuffers::SystemTime> TimeBuffers::toSystemTime(const FileTime &value)
{
    const std::uint64_t t = ticks(value);
    if (t >> 63)
        return std::nullopt;
    const auto days = static_cast<std::int64_t>(t / ticksPerDay);
    std::uint64_t rest = t % ticksPerDay;
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(day1601 + days, &year, &month, &day);
    SystemTime s{};
    setField(s, 0, year);
    setField(s, 1, month);
    // Sunday is 0, so day 0 gives (0 + 1) % 7 = 1 for Monday.
    setField(s, 2, (days + 1) % 7); // 1601-01-01 was a Monday
    setField(s, 3, day);
    // Each step takes one unit and keeps the remainder. 37,230,040,000 ticks give hour 1, then
    // minute 2, second 3 and millisecond 4.
    setField(s, 4, static_cast<std::int64_t>(rest / (ticksPerSecond * 3600)));
    rest %= ticksPerSecond * 3600;
    setField(s, 5, static_cast<std::int64_t>(rest / (ticksPerSecond * 60)));
    rest %= ticksPerSecond * 60;
    setField(s, 6, static_cast<std::int64_t>(rest / ticksPerSecond));
    rest %= ticksPerSecond;
    // One millisecond is 10,000 ticks; anything finer is dropped, so a conversion there and back
    // can lose up to 9,999 ticks.
    setField(s, 7, static_cast<std::int64_t>(rest / 10'000));
    return s;
}

std::optional<TimeBuffers::FileTime> TimeBuffers::toFileTime(const SystemTime &value)
{
    const int year = field(value, 0);
    const int month = field(value, 1);
    const int day = field(value, 3);
    const int hour = field(value, 4);
    const int minute = field(value, 5);
    const int second = field(value, 6);
    const int millisecond = field(value, 7);
    // The month is tested before daysInMonth uses it as an index. The year limit keeps the result
    // below 2^63 ticks, so toSystemTime accepts it again. A zero-filled buffer is refused for its
    // year 0.
    if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)
        || hour > 23 || minute > 59 || second > 59 || millisecond > 999)
        return std::nullopt;
    const auto days = static_cast<std::uint64_t>(daysFromCivil(year, month, day) - day1601);
    const std::uint64_t t = days * ticksPerDay
        + (static_cast<std::uint64_t>(hour) * 3600 + minute * 60 + second) * ticksPerSecond
        + static_cast<std::uint64_t>(millisecond) * 10'000;
    return fromTicks(t);
}

std::optional<std::uint64_t> TimeBuffers::ticksFromUnix(std::int64_t seconds, std::uint32_t nanoseconds)
{
    // Refusing times before 1601 keeps the sum below from going negative before it becomes
    // unsigned. Second 0 of 1970 gives 116,444,736,000,000,000 ticks.
    if (seconds < -unixEpochSeconds || nanoseconds >= 1'000'000'000)
        return std::nullopt;
    return static_cast<std::uint64_t>(seconds + unixEpochSeconds) * ticksPerSecond + nanoseconds / 100;
}

void FILETIME_FiletimeBufferGet(const oxl_call *call)
{
    const auto &b = TimeBuffers::instance();
    OxCall(call).setText(TimeBuffers::toHex(b.fileTime.data(), b.fileTime.size()));
}

void SYSTEMTIME_SystemtimeBufferGet(const oxl_call *call)
{
    const auto &b = TimeBuffers::instance();
    OxCall(call).setText(TimeBuffers::toHex(b.systemTime.data(), b.systemTime.size()));
}

void FILETIME_FiletimeBufferSet(const oxl_call *call)
{
    const OxCall c(call);
    // Room for 16 digits and a NUL. A shorter text replaces just the leading, least significant
    // bytes: "00" clears the lowest byte and leaves the other seven.
    const auto text = c.text(1, 17);
    auto &b = TimeBuffers::instance();
    c.setLogical(text && TimeBuffers::fromHex(*text, b.fileTime.data(), b.fileTime.size()));
}

void SYSTEMTIME_SystemtimeBufferSet(const oxl_call *call)
{
    const OxCall c(call);
    // Room for 32 digits and a NUL. The field values are not checked here but when
    // FILETIME_SystemTimeToFiletime converts them.
    const auto text = c.text(1, 33);
    auto &b = TimeBuffers::instance();
    c.setLogical(text && TimeBuffers::fromHex(*text, b.systemTime.data(), b.systemTime.size()));
}

void FILETIME_FiletimeToSystemtime(const oxl_call *call)
{
    const auto converted = TimeBuffers::toSystemTime(TimeBuffers::instance().fileTime);
    // The result goes to the caller alone; the system-time buffer keeps its contents.
    OxCall(call).setText(converted ? TimeBuffers::toHex(converted->data(), converted->size()) : "ERROR01");
}

void FILETIME_SystemTimeToFiletime(const oxl_call *call)
{
    auto &b = TimeBuffers::instance();
    const auto converted = TimeBuffers::toFileTime(b.systemTime);
    // A refused date leaves the file-time buffer as it was.
    if (converted)
        b.fileTime = *converted;
    OxCall(call).setLogical(converted.has_value());
}

namespace {

// The slot that the first argument numbers (1 to 3), null for any other number.
TimeBuffers::FileTime *slotOf(const OxCall &c)
{
    // Slot 1 holds the creation, 2 the access and 3 the write time once FILETIME_GetFileTime has
    // succeeded.
    const auto slot = c.number(1);
    if (!slot || *slot < 1 || *slot > 3)
        return nullptr;
    return &TimeBuffers::instance().slots[static_cast<std::size_t>(*slot - 1)];
}

} // namespace

// Copies from the slot into the work buffer; FILETIME_BufferToFiletime copies the other way.
void FILETIME_FiletimeToBuffer(const oxl_call *call)
{
    const OxCall c(call);
    TimeBuffers::FileTime *slot = slotOf(c);
    if (slot)
        TimeBuffers::instance().fileTime = *slot;
    c.setLogical(slot != nullptr);
}

void FILETIME_BufferToFiletime(const oxl_call *call)
{
    const OxCall c(call);
    TimeBuffers::FileTime *slot = slotOf(c);
    if (slot)
        *slot = TimeBuffers::instance().fileTime;
    c.setLogical(slot != nullptr);
}

void FILETIME_GetFileTime(const oxl_call *call)
{
    const OxCall c(call);
    const auto name = c.text(1, 256);
    struct statx st {};
    // statx reads the times without opening the file, so the access time stays as it was.
    if (!name || name->empty()
        || statx(AT_FDCWD, name->c_str(), AT_STATX_SYNC_AS_STAT, STATX_ATIME | STATX_MTIME | STATX_BTIME, &st) != 0
        || !(st.stx_mask & STATX_ATIME) || !(st.stx_mask & STATX_MTIME)) {
        c.setInteger(OXLIB_OPERATION_FAILURE);
        return;
    }
    // A file system without a birth time gives the modification time as the creation time.
    const statx_timestamp created = (st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_mtime;
    const auto creation = TimeBuffers::ticksFromUnix(created.tv_sec, created.tv_nsec);
    const auto access = TimeBuffers::ticksFromUnix(st.stx_atime.tv_sec, st.stx_atime.tv_nsec);
    const auto write = TimeBuffers::ticksFromUnix(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    // All three times must convert before a slot is written, so a failure leaves the earlier set
    // whole.
    if (!creation || !access || !write) {
        c.setInteger(OXLIB_OPERATION_FAILURE);
        return;
    }
    // Only the slots are filled; the work buffer changes when a slot is copied into it.
    auto &b = TimeBuffers::instance();
    b.slots[0] = TimeBuffers::fromTicks(*creation);
    b.slots[1] = TimeBuffers::fromTicks(*access);
    b.slots[2] = TimeBuffers::fromTicks(*write);
    c.setInteger(OXLIB_OPERATION_SUCCESS);
}

} // namespace karvo::oxlib
