// Typed calls of oxlib's working functions, under the library's own names. Each loads the library on first
// use (OxLibrary::instance()) and gives the function's failure value when the library is not loaded or the
// call is refused: "ERROR" texts where the function has them, else "", false or -1.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "oxlib/oxconstants.h"

namespace karvo::ox {

// File-time and system-time work buffers. Hex texts: each byte as two digits, high digit first, upper case.
QString FILETIME_FiletimeToSystemtime();             // 32 digits, "ERROR01", "ERROR02"
bool FILETIME_SystemTimeToFiletime();
bool FILETIME_FiletimeBufferSet(const QString &hex); // 1 to 16 digits
// OPERATION_SUCCESS when slots 1, 2, 3 now hold the creation, access and write times; else OPERATION_FAILURE.
std::int32_t FILETIME_GetFileTime(const QString &fileName);
bool FILETIME_FiletimeToBuffer(std::int32_t slot);
bool FILETIME_BufferToFiletime(std::int32_t slot);
QString FILETIME_FiletimeBufferGet();                // 16 digits, "ERROR"
QString SYSTEMTIME_SystemtimeBufferGet();            // 32 digits, "ERROR"
bool SYSTEMTIME_SystemtimeBufferSet(const QString &hex);

// Files, folders, dialogs and shell.
QString OXL_SpecialDirectoryGet(std::int32_t csidl); // path without trailing "/", "ERROR01", "ERROR02"
// folder + prefix + four hex digits + ".TMP"; number 0 picks a free name and creates the file (0600).
QString OXL_GetTempFilename(const QString &folder, const QString &prefix, std::int32_t number);
QString OXL_GetTempFolder();                         // ends with "/", "ERROR"
// filter: description NUL pattern NUL ... NUL (patterns separated by ";"). "" on cancel.
QString OXL_GetOpenFileDialog(const QByteArray &filter, const QString &title, const QString &initialFolder,
                              std::int32_t flags);
// More than 32 on success; OXLIB_SHELL_* codes otherwise.
std::int32_t OXL_shellexecute(const QString &verb, const QString &file, const QString &parameters,
                              const QString &folder, std::int32_t showCommand);
QString OXL_filenamesplit(const QString &path, std::int32_t part); // 1 drive, 2 folder, 3 name, 4 extension
bool OXL_StringToFile(const QString &path, const QByteArray &data);
bool OXL_FileInfoInit(const QString &path);
std::int32_t OXL_FileInfoSize();                     // -1 when the last OXL_FileInfoInit failed

// Internet.
bool OXL_AttemptConnect();
QString OXL_CrackURL(const QString &url, std::int32_t part); // 0 server, 1 path, 2 server^path
QString OXL_IsURL(const QString &server, const QString &object, std::int32_t queryLevel);
QByteArray OXL_GetURL(const QString &url);           // the whole body; empty on failure
// The same, and *ok says whether the body arrived: an empty body and a failed fetch look alike otherwise.
QByteArray OXL_GetURL(const QString &url, bool *ok);

// A named constant called through the library (the values are also the constants in oxconstants.h);
// -1 when it cannot be called.
std::int32_t constantValue(const char *name);

} // namespace karvo::ox
