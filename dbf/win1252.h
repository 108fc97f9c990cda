// Windows-1252 text at the table boundary: QString inside the program, 1252 bytes in the files.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace karvo::dbf {

// The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the code points of
// the same number and write back as the same bytes, so that a table another program wrote with
// one of them round-trips exactly. They are no characters to type, though: isWin1252 refuses them.

// Encodes text as Windows-1252. Returns false (and leaves out untouched) when a character has no
// 1252 byte; nothing is ever replaced.
bool toWin1252(const QString &text, QByteArray &out);

// True when every character of text is a Windows-1252 character (what a user may type); the five
// undefined code points are not.
bool isWin1252(const QString &text);

// Decodes Windows-1252 bytes. The five undefined bytes become U+0081, U+008D, ... so that reading
// never fails or loses a byte.
QString fromWin1252(QByteArrayView bytes);

} // namespace karvo::dbf
