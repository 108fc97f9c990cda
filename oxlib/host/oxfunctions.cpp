// Typed calls of oxlib's working functions.
#include "oxlib/host/oxfunctions.h"

#include "oxlib/host/oxlibrary.h"

namespace karvo::ox {

namespace {

// Each wrapper turns its C++ arguments into a list of OxArg, sends it by name through run() to the
// single OxLibrary, and reads the OxResult back through text(), logical() or integer(). Those
// three check the kind of the result first, so a library that did not load, a refused call and a
// result of another kind all end in the failure value the wrapper supplies. The file keeps no
// state of its own; the work buffers that the set, get and convert calls share lie behind the
// library's entries.
OxResult run(const char *name, std::initializer_list<OxArg> args = {})
{
    return OxLibrary::instance().call(name, args);
}

// The failure text stands in for a missing result only; an error text that the library itself
// returns passes through unchanged, so callers may meet either.
QString text(const OxResult &r, const char *failure) { return r.isText() ? r.toString() : QString::fromLatin1(failure); }
// False means both that the function answered false and that no logical came back.
bool logical(const OxResult &r) { return r.kind == OxResult::Kind::Logical && r.logical; }
std::int32_t integer(const OxResult &r, std::int32_t failure)
{
    // The kind is tested because a refused call carries no number, and a default 0 could pass for
    // a real answer.
    return r.kind == OxResult::Kind::Integer ? r.integer : failure;
}

} // namespace

QString FILETIME_FiletimeToSystemtime() { return text(run("FILETIME_FiletimeToSystemtime"), "ERROR01"); }
bool FILETIME_SystemTimeToFiletime() { return logical(run("FILETIME_SystemTimeToFiletime")); }
bool FILETIME_FiletimeBufferSet(const QString &hex) { return logical(run("FILETIME_FiletimeBufferSet", {hex})); }
std::int32_t FILETIME_GetFileTime(const QString &fileName)
{
    return integer(run("FILETIME_GetFileTime", {fileName}), OPERATION_FAILURE);
}
bool FILETIME_FiletimeToBuffer(std::int32_t slot) { return logical(run("FILETIME_FiletimeToBuffer", {slot})); }
bool FILETIME_BufferToFiletime(std::int32_t slot) { return logical(run("FILETIME_BufferToFiletime", {slot})); }
QString FILETIME_FiletimeBufferGet() { return text(run("FILETIME_FiletimeBufferGet"), "ERROR"); }
QString SYSTEMTIME_SystemtimeBufferGet() { return text(run("SYSTEMTIME_SystemtimeBufferGet"), "ERROR"); }
bool SYSTEMTIME_SystemtimeBufferSet(const QString &hex)
{
    return logical(run("SYSTEMTIME_SystemtimeBufferSet", {hex}));
}

QString OXL_SpecialDirectoryGet(std::int32_t csidl) { return text(run("OXL_SpecialDirectoryGet", {csidl}), "ERROR01"); }
QString OXL_GetTempFilename(const QString &folder, const QString &prefix, std::int32_t number)
{
    return text(run("OXL_GetTempFilename", {folder, prefix, number}), "ERROR03");
}
QString OXL_GetTempFolder() { return text(run("OXL_GetTempFolder"), "ERROR"); }
QString OXL_GetOpenFileDialog(const QByteArray &filter, const QString &title, const QString &initialFolder,
                              std::int32_t flags)
{
    // The filter stays a byte array with its NUL separators: text arguments travel with a length,
    // so the first NUL does not end them.
    return text(run("OXL_GetOpenFileDialog", {filter, title, initialFolder, flags}), "");
}
std::int32_t OXL_shellexecute(const QString &verb, const QString &file, const QString &parameters,
                              const QString &folder, std::int32_t showCommand)
{
    return integer(run("OXL_shellexecute", {verb, file, parameters, folder, showCommand}), OXLIB_SHELL_BAD_ARGUMENTS);
}
QString OXL_filenamesplit(const QString &path, std::int32_t part)
{
    return text(run("OXL_filenamesplit", {path, part}), "");
}
bool OXL_StringToFile(const QString &path, const QByteArray &data)
{
    return logical(run("OXL_StringToFile", {path, data}));
}
bool OXL_FileInfoInit(const QString &path) { return logical(run("OXL_FileInfoInit", {path})); }
std::int32_t OXL_FileInfoSize() { return integer(run("OXL_FileInfoSize"), -1); }

bool OXL_AttemptConnect() { return logical(run("OXL_AttemptConnect")); }
QString OXL_CrackURL(const QString &url, std::int32_t part) { return text(run("OXL_CrackURL", {url, part}), ""); }
QString OXL_IsURL(const QString &server, const QString &object, std::int32_t queryLevel)
{
    return text(run("OXL_IsURL", {server, object, queryLevel}), "");
}
QByteArray OXL_GetURL(const QString &url) { return OXL_GetURL(url, nullptr); }
QByteArray OXL_GetURL(const QString &url, bool *ok)
{
    // Only a fetched body comes as a counted text; every failure is the plain text "".
    const OxResult r = run("OXL_GetURL", {url});
    // An empty page gives an empty array with *ok true; a failed fetch gives the same array with
    // *ok false.
    if (ok)
        *ok = r.kind == OxResult::Kind::CountedText;
    return r.isText() ? r.text : QByteArray();
}

// Constants are entries called without arguments, so an unknown name is refused like any other
// call.
std::int32_t constantValue(const char *name) { return integer(run(name), -1); }

} // namespace karvo::ox
