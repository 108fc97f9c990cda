// The temporary work files of a print job: a new empty file under a fresh name in this run's
// private temporary folder, a program-wide buffer of 1000 lines, and appends of the buffered
// lines as Windows-1252 text, each ended by CR LF. Nothing here knows the print commands.
//
// One job at a time: the buffer (globals().tempfilearray, tempFileIndex) is shared.
// Calling order: assignTempTextFileName once; addToTempTextFile per line; at the end
// flushTempTextFile(file, tempFileIndex - 1). A flush that failed at any point of the job is
// remembered until the next assignTempTextFileName: tempTextFileFailure() tells the caller
// that the file is incomplete.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <functional>

namespace karvo {

namespace tempfile {
inline constexpr int LineCount = 1000;   // lines the buffer holds
inline constexpr int Ok = 0;             // addToTempTextFile: buffered (and flushed, when full)
inline constexpr int Flushed = 1;        // flushTempTextFile: every line written
inline constexpr int NotText = -1;       // an argument is not a text
inline constexpr int NoFile = -2;        // the file does not exist
inline constexpr int CannotOpen = -3;    // the file cannot be opened for writing
inline constexpr int WriteFailed = -4;   // a line could not be written
inline constexpr int NotWindows1252 = -5; // the line holds a character Windows-1252 cannot hold
} // namespace tempfile

// Creates a new empty file (mode 0600, never through an existing name or link) in the private
// folder, named prefix (up to three characters) + the running number in hexadecimal + ".txt",
// and gives its full path; "" when no file could be made. Empties the buffer.
QString assignTempTextFileName(const QString &prefix);

// Buffers one line; when 1000 lines are buffered they are appended to the file and the buffer
// starts again. 0, NotText (nothing buffered), NotWindows1252 (nothing buffered), or the code
// of a failed flush (the 1000 lines are then dropped).
int addToTempTextFile(const QVariant &file, const QVariant &line);
int addToTempTextFile(const QString &file, const QString &line);

// Appends buffer lines 1 to count to the file (".txt" added unless the name ends in it, any
// letter case), each followed by CR LF. 1, or NoFile, CannotOpen (after a message box that
// shows the path) or WriteFailed. Leaves tempFileIndex alone.
int flushTempTextFile(const QString &file, int count);

// The first failure of this job's adds and flushes (0 when none) since the last
// assignTempTextFileName.
int tempTextFileFailure();

// The low-level write of the flush: all bytes to the descriptor, true when they were written.
// Tests install one that fails as a full disk would; an empty function restores the default.
using TempFileWrite = std::function<bool(int fd, QByteArrayView bytes)>;
void setTempFileWrite(TempFileWrite write);

} // namespace karvo
