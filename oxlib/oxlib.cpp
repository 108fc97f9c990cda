// The library's one exported entry point and its table of 106 named entries.
#include <array>
#include <exception>

#include "oxlib/oxcall.h"
#include "oxlib/oxentries.h"
#include "oxlib/oxlib_abi.h"

namespace karvo::oxlib {

// Publishes the library's function table and guards the door to it. oxlib_open checks the host's
// services, stores the host for OxCall and hands out the table. The program then calls entries
// with argument blocks. Working functions and test aids run through guarded, which swallows
// exceptions, while constant entries answer a fixed integer directly.
void TEST_pcount(const oxl_call *call)
{
    const OxCall c(call);
    c.setInteger(c.count(), 1);
}

void TEST_retstring(const oxl_call *call)
{
    const OxCall c(call);
    // A buffer of 256 admits at most 255 bytes. A missing, refused or empty text, or one that
    // begins with a NUL, gives "Whoops".
    const auto text = c.text(1, 256);
    c.setText(text && !text->empty() ? *text : std::string("Whoops"));
}

namespace {

// No exception may leave the library: a function that throws ends without a result.
template <oxl_function F>
void guarded(const oxl_call *call)
{
    try {
        F(call);
    } catch (...) {
    }
}

// Every constant name of one value shares one function.
template <std::int32_t V>
void constantFunction(const oxl_call *call)
{
    OxCall(call).setInteger(V, 10);
}

// The parameter count comes from the type text itself: "CCN" occupies four bytes with its NUL, so
// the count is 3. This needs a string literal, since a pointer would give the pointer's size.
#define OXLIB_FUNCTION(name, types) \
    oxl_entry{#name, &guarded<&name>, static_cast<std::int16_t>(sizeof(types) - 1), types}

constexpr oxl_entry entries[] = {
    OXLIB_FUNCTION(FILETIME_FiletimeToSystemtime, ""),
    OXLIB_FUNCTION(FILETIME_SystemTimeToFiletime, ""),
    OXLIB_FUNCTION(FILETIME_FiletimeBufferSet, "C"),
    OXLIB_FUNCTION(FILETIME_GetFileTime, "C"),
    OXLIB_FUNCTION(FILETIME_FiletimeToBuffer, "N"),
    OXLIB_FUNCTION(FILETIME_BufferToFiletime, "N"),
    OXLIB_FUNCTION(FILETIME_FiletimeBufferGet, ""),
    OXLIB_FUNCTION(SYSTEMTIME_SystemtimeBufferGet, ""),
    OXLIB_FUNCTION(SYSTEMTIME_SystemtimeBufferSet, "C"),
    OXLIB_FUNCTION(OXL_SpecialDirectoryGet, "N"),
    OXLIB_FUNCTION(OXL_GetTempFilename, "CCN"),
    OXLIB_FUNCTION(OXL_GetTempFolder, ""),
    OXLIB_FUNCTION(OXL_GetOpenFileDialog, "CCCN"),
    OXLIB_FUNCTION(OXL_shellexecute, "CCCCN"),
    OXLIB_FUNCTION(OXL_filenamesplit, "CN"),
    OXLIB_FUNCTION(OXL_StringToFile, "CC"),
    OXLIB_FUNCTION(OXL_FileInfoInit, "C"),
    OXLIB_FUNCTION(OXL_FileInfoSize, ""),
    OXLIB_FUNCTION(OXL_AttemptConnect, ""),
    OXLIB_FUNCTION(OXL_CrackURL, "CN"),
    OXLIB_FUNCTION(OXL_IsURL, "CCN"),
    OXLIB_FUNCTION(OXL_GetURL, "C"),
    OXLIB_FUNCTION(TEST_pcount, "C"),
    OXLIB_FUNCTION(TEST_retstring, "C"),
#define OXLIB_CONSTANT(name, value) oxl_entry{#name, &constantFunction<value>, 0, ""},
#include "oxlib/oxconstants.def"
};

// 24 functions plus 82 constants; adding or dropping an entry stops the build until this number is
// changed too.
static_assert(std::size(entries) == 106);

constexpr oxl_table table{nullptr, static_cast<std::int16_t>(std::size(entries)), entries};

} // namespace

} // namespace karvo::oxlib

extern "C" __attribute__((visibility("default"))) int32_t oxlib_open(const oxl_host *host, const oxl_table **table)
{
    // The size test comes before the service pointers are read, because a smaller host structure
    // might not contain them. run_command and main_window are not required here.
    if (!host || !table || host->size < sizeof(oxl_host) || !host->set_integer || !host->set_logical
        || !host->set_text || !host->set_counted_text || !host->mem_alloc || !host->mem_resize || !host->mem_lock
        || !host->mem_unlock || !host->mem_free || !host->mem_size)
        return 0;
    // Reached only after every check, so a refused call leaves the earlier host and the caller's
    // table pointer as they were.
    karvo::oxlib::OxCall::setHost(host);
    *table = &karvo::oxlib::table;
    return OXLIB_INTERFACE_VERSION;
}
