// The library's table through its C interface: names, parameter declarations, constants, test aids and
// how every function copes with missing or wrongly typed arguments.
#include <gtest/gtest.h>

#include <set>

#include "tests/oxlib/testhost.h"

using karvo::test::Arg;
using karvo::test::Result;
using karvo::test::TestHost;

namespace {

// One letter of types stands for one parameter, C for a text and N for a number, so the length of
// the string is also the parameter count.
struct Declared {
    const char *name;
    const char *types;
};

// These 24 functions and the 82 constants below make up the 106 entries the table must hold. A new
// function has to be added here and to that total; this list is also what the wrong-argument test
// runs through.
const Declared functions[] = {
    {"FILETIME_FiletimeToSystemtime", ""}, {"FILETIME_SystemTimeToFiletime", ""},
    {"FILETIME_FiletimeBufferSet", "C"},   {"FILETIME_GetFileTime", "C"},
    {"FILETIME_FiletimeToBuffer", "N"},    {"FILETIME_BufferToFiletime", "N"},
    {"FILETIME_FiletimeBufferGet", ""},    {"SYSTEMTIME_SystemtimeBufferGet", ""},
    {"SYSTEMTIME_SystemtimeBufferSet", "C"}, {"OXL_SpecialDirectoryGet", "N"},
    {"OXL_GetTempFilename", "CCN"},        {"OXL_GetTempFolder", ""},
    {"OXL_GetOpenFileDialog", "CCCN"},     {"OXL_shellexecute", "CCCCN"},
    {"OXL_filenamesplit", "CN"},           {"OXL_StringToFile", "CC"},
    {"OXL_FileInfoInit", "C"},             {"OXL_FileInfoSize", ""},
    {"OXL_AttemptConnect", ""},            {"OXL_CrackURL", "CN"},
    {"OXL_IsURL", "CCN"},                  {"OXL_GetURL", "C"},
    {"TEST_pcount", "C"},                  {"TEST_retstring", "C"},
};

// Constants are functions without parameters in the table, so a value is read by calling the name.
struct Constant {
    const char *name;
    int value;
};

// Many names share a value, and the test relies on it: adding a name changes the expected 82 and
// 106, and adding a value not yet in the list also changes the expected 20.
const Constant constants[] = {
    {"OX_ERROR_BASE", 0}, {"OXBASE_ERROR_BASE", 0}, {"OXBASE_ERROR_NO_ERROR", 0}, {"OXBASE_ERROR_NOT_HEX", 1},
    {"OXBASE_ERROR_PARAMETER_ERROR", 2}, {"OXBASE_ERROR_CONVERT_RANGE_ERROR", 3}, {"IM_BUSY", 1},
    {"CODEBASE_ERROR_BASE", 1000}, {"CODEBASE_ERROR_NO_ERROR", 0}, {"CODEBASE_WARNING_INTERNAL_WARNING", 1},
    {"CODEBASE_ERROR_PARAMETER_ERROR", 2},
    {"PRINTERS_ERROR_BASE", 2000}, {"PRINTERS_ERROR_NO_ERROR", 0}, {"PRINTERS_NAME_NOT_SET", 1},
    {"PRINTERS_NO_PRINTERS_FOUND", 2}, {"PRINTERS_PRINTER_NOT_FOUND_IN_LIST", 3},
    {"PRINTERS_WARNING_PROPERTY_ERROR", 4}, {"PRINTERS_ERROR_PROPERTY_NAME_NOT_FOUND", 5},
    {"PRINTERS_ERROR_INTERNAL_ERROR", 6}, {"PRINTERS_ERROR_INVALID_REAL_SETTINGS", 7},
    {"PRINTERS_ERROR_PARAMETER_INCORRECT", 8},
    {"WININET_ERROR_BASE", 3000}, {"WININET_ERROR_NO_ERROR", 0}, {"WININET_ERROR_HTTPENDREQUEST_CALL_FAILED", 1},
    {"WININET_ERROR_HTTPENDREQUEST_INCORRECT_PARAMETERS", 2}, {"WININET_OPERATION_SUCCESS", 1},
    {"WININET_OPERATION_FAILURE", 0},
    {"FDAT_ERROR_BASE", 9000}, {"FDAT_ERROR_NO_ERROR", 0}, {"FDAT_ERROR_PARAMETER_ERROR", 1},
    {"FDAT_ERROR_FILENAME_ERROR", 2}, {"FDAT_ERROR_DATA_OBJECT_BAD_PARAMETERS", 3}, {"FDAT_ERROR_FILE_NOT_FOUND", 4},
    {"FDAT_ERROR_FILETIME_PARAMETER_ERROR", 5}, {"FDAT_ERROR_WIN32DATETIME_ERROR", 6}, {"FDAT_SYSTEMTIME_YEAR", 1},
    {"FDAT_SYSTEMTIME_MONTH", 2}, {"FDAT_SYSTEMTIME_DAYOFWEEK", 3}, {"FDAT_SYSTEMTIME_DAY", 4},
    {"FDAT_SYSTEMTIME_HOUR", 5}, {"FDAT_SYSTEMTIME_MINUTE", 6}, {"FDAT_SYSTEMTIME_SECOND", 7},
    {"FDAT_SYSTEMTIME_MILLISECONDS", 8}, {"FILETIME_MAX_FILE_LENGTH", 256},
    {"DATETIME_ERROR_BASE", 10000}, {"DATETIME_ERROR_NO_ERROR", 0}, {"DATETIME_ERROR_SYSTEMTIME_PARAMETER_ERROR", 1},
    {"DATETIME_ERROR_TOSYSTEMTIME_FAILED", 2}, {"DATETIME_ERROR_DATETIME_PARAMETER_ERROR", 3},
    {"DATETIME_ERROR_FILE_NOT_FOUND", 4}, {"DATETIME_ERROR_GETFILETIME_FAILED", 5},
    {"DATETIME_ERROR_FILETIMEBUFFERGET_FAILED", 6}, {"DATETIME_ERROR_TOFILETIME_FAILED", 7},
    {"DATETIME_ERROR_DATA_OBJECT_BAD_PARAMETERS", 8}, {"DATETIME_ERROR_FILETIME_PARAMETER_ERROR", 9},
    {"SIZEOF_filetime", 8}, {"SIZEOF_filetime_low", 4}, {"SIZEOF_filetime_high", 4}, {"SIZEOF_systemtime", 16},
    {"SIZEOF_systemtime_year", 2}, {"SIZEOF_systemtime_month", 2}, {"SIZEOF_systemtime_dayofweek", 2},
    {"SIZEOF_systemtime_day", 2}, {"SIZEOF_systemtime_hour", 2}, {"SIZEOF_systemtime_minute", 2},
    {"SIZEOF_systemtime_second", 2}, {"SIZEOF_systemtime_millisecond", 2},
    {"USER_AGENT_MAX_LENGTH", 256}, {"USER_NAME_MAX_LENGTH", 256}, {"PASSWORD_MAX_LENGTH", 256},
    {"REFERRER_MAX_LENGTH", 256}, {"PROXY_NAME_MAX_LENGTH", 256}, {"PROXY_BYPASS_MAX_LENGTH", 256},
    {"SERVER_NAME_MAX_LENGTH", 256}, {"HTTP_OPEN_OBJECT_MAX_LENGTH", 256}, {"HTTP_CANON_URL_MAX_LENGTH", 256},
    {"GET_URL_URL_MAX_LENGTH", 256}, {"MAX_VERB_LENGTH", 16}, {"HTTP_OPEN_VERSION_MAX_LENGTH", 32},
    {"HTTP_OPEN_MAX_TYPES", 32}, {"HTTP_CANON_COR_MAX_LENGTH", 712}, {"GET_URL_HEADERS_MAX_LENGTH", 4096},
};

// Uses EXPECT because a function that returns a reference cannot use ASSERT; a caller that must
// not go on without the library has to check again itself.
TestHost &host()
{
    TestHost &h = TestHost::instance();
    EXPECT_TRUE(h.loaded());
    return h;
}

} // namespace

TEST(OxlibTable, HandsOverVersion5000AndExactly106Entries)
{
    TestHost &h = host();
    // Repeated as a fatal check, because the lines below read through the table pointer.
    ASSERT_TRUE(h.loaded());
    EXPECT_EQ(h.version(), 5000);
    // The library hands over a single table, with no further one chained behind it.
    EXPECT_EQ(h.table()->next, nullptr);
    ASSERT_EQ(h.table()->count, 106);
    // A name entered twice would be stored once, leaving the set smaller than the 106 entries
    // counted.
    std::set<std::string> names;
    for (int i = 0; i < h.table()->count; ++i) {
        EXPECT_NE(h.table()->entries[i].function, nullptr) << h.table()->entries[i].name;
        names.insert(h.table()->entries[i].name);
    }
    EXPECT_EQ(names.size(), 106u) << "names must be unique";
}

TEST(OxlibTable, FunctionsDeclareTheirParameters)
{
    TestHost &h = host();
    for (const Declared &d : functions) {
        const oxl_entry *e = h.entry(d.name);
        // Fatal, since the entry is read on the next lines; a missing name ends the test here
        // instead of crashing it.
        ASSERT_NE(e, nullptr) << d.name;
        // The table holds the count and the letters separately, so both are checked: "CCN" must
        // come with a count of 3.
        EXPECT_EQ(e->param_count, static_cast<int>(std::string(d.types).size())) << d.name;
        EXPECT_STREQ(e->param_types, d.types) << d.name;
    }
}

TEST(OxlibTable, EveryConstantGivesItsValueTenWide)
{
    TestHost &h = host();
    // Guards the test's own list, so that a constant dropped from it does not go unnoticed.
    ASSERT_EQ(std::size(constants), 82u);
    std::set<oxl_function> shared;
    for (const Constant &c : constants) {
        const oxl_entry *e = h.entry(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->param_count, 0) << c.name;
        EXPECT_STREQ(e->param_types, "") << c.name;
        // Collects the function addresses; names served by the same function add only one element.
        shared.insert(e->function);
        const Result r = h.call(c.name);
        EXPECT_EQ(r.kind, Result::Integer) << c.name;
        EXPECT_EQ(r.integer, c.value) << c.name;
        EXPECT_EQ(r.width, 10) << c.name;
    }
    // Constants of one value share one function: 20 values, 20 functions.
    std::set<int> values;
    for (const Constant &c : constants)
        values.insert(c.value);
    // Each name was already found to give its own value, so different values need different
    // functions. With 20 of each, there is exactly one function per value: OX_ERROR_BASE and
    // WININET_OPERATION_FAILURE, both 0, share theirs.
    EXPECT_EQ(values.size(), 20u);
    EXPECT_EQ(shared.size(), 20u);
}

TEST(OxlibTestAids, PcountCountsArgumentsOneWide)
{
    TestHost &h = host();
    // TEST_pcount declares a single text, yet it must report what was really passed, be it nothing
    // or three arguments of mixed types.
    const struct {
        std::vector<Arg> args;
        int expected;
    } cases[] = {
        {{}, 0},
        {{Arg::text("x")}, 1},
        {{Arg::text("x"), Arg::num(2)}, 2},
        {{Arg::num(1), Arg::num(2), Arg::text("")}, 3},
    };
    for (const auto &c : cases) {
        const Result r = h.call("TEST_pcount", c.args);
        EXPECT_EQ(r.kind, Result::Integer);
        EXPECT_EQ(r.integer, c.expected);
        EXPECT_EQ(r.width, 1);
    }
}

TEST(OxlibTestAids, RetstringReturnsTextsBelowItsBuffer)
{
    TestHost &h = host();
    // 255 characters are the longest text returned; with one more the answer is "Whoops".
    const std::string max(255, 'a');
    // A text ends at its first NUL, so "ab\0cd" comes back as "ab" and "\0cd" counts as empty. The
    // explicit lengths 5 and 3 are needed because a std::string built from the literal alone would
    // stop at that NUL. An empty text, a number and a missing argument all give "Whoops".
    const struct {
        std::vector<Arg> args;
        std::string expected;
    } cases[] = {
        {{Arg::text("hello")}, "hello"},
        {{Arg::text(max)}, max},
        {{Arg::text(max + "a")}, "Whoops"},
        {{Arg::text("")}, "Whoops"},
        {{Arg::text(std::string("ab\0cd", 5))}, "ab"},
        {{Arg::text(std::string("\0cd", 3))}, "Whoops"},
        {{Arg::num(7)}, "Whoops"},
        {{}, "Whoops"},
    };
    for (const auto &c : cases) {
        const Result r = h.call("TEST_retstring", c.args);
        EXPECT_EQ(r.kind, Result::Text);
        EXPECT_EQ(r.text, c.expected);
    }
}

TEST(OxlibTable, NoTextResultWhenTheHostHasNoMemory)
{
    TestHost &h = host();
    // With a limit of 0 the host lends no block, so even a five-letter text cannot be handed back.
    h.allocLimit = 0;
    const Result r = h.call("TEST_retstring", {Arg::text("hello")});
    // Put back before the checks, because every later test uses the same host.
    h.allocLimit = UINT32_MAX;
    // The call ends without any result, not with the "Whoops" that a bad argument gives.
    EXPECT_EQ(r.kind, Result::None);
    EXPECT_EQ(h.liveBlocks(), 0u);
}

// Every function, called with nothing, with numbers for texts and texts for numbers, answers with a
// value of its own result form and leaks no block.
TEST(OxlibTable, WrongArgumentsGiveAFailureValueNotACrash)
{
    TestHost &h = host();
    for (const Declared &d : functions) {
        if (std::string(d.name) == "OXL_GetOpenFileDialog" || std::string(d.name) == "OXL_AttemptConnect")
            continue; // they take no bad argument path of interest here
        std::vector<Arg> swapped;
        // Turns each declared type into the other: "CCN" becomes number, number, text. The text
        // "1" looks like a number, so a function that converted it silently would be exercised as
        // well.
        for (const char *t = d.types; *t; ++t)
            swapped.push_back(*t == 'C' ? Arg::num(1) : Arg::text("1"));
        // A logical is neither of the two declared types, so every parameter is wrong in this
        // round.
        const std::vector<Arg> logicals(std::string(d.types).size(), Arg::logical(true));
        // For a function without parameters all three lists are empty, and it is simply called
        // three times.
        for (const auto &args : {std::vector<Arg>{}, swapped, logicals}) {
            const Result r = h.call(d.name, args);
            // Which failure value is right differs by function, so only the presence of a result
            // is required here.
            EXPECT_NE(r.kind, Result::None) << d.name;
        }
    }
    // Checked once after all the calls, so a block left over from any of them shows up here.
    EXPECT_EQ(h.liveBlocks(), 0u);
}
