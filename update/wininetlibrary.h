// The internet library as the wrapper classes see it: its functions by name and kind (from
// update/wininet/wininet.h), and the process's one loader of libwininet.so. Tests install a
// fake in its place.
#pragma once

#include "update/wininet/wininet.h"

#include <QByteArray>
#include <QString>

namespace karvo::wininet {

enum class Fn {
#define WININET_ENUM(kind, name) name,
    WININET_FUNCTIONS(WININET_ENUM)
#undef WININET_ENUM
};

enum class FnKind { SETN, SETT, GETN, GETT, CALL, TEXTN };

class WininetLibrary {
public:
    virtual ~WininetLibrary() = default;

    static const char *nameOf(Fn fn);
    static FnKind kindOf(Fn fn);
    static int functionCount();

    // Stores a number or a text (SETN, SETT).
    virtual void setNumber(Fn fn, qint64 value) = 0;
    virtual void setText(Fn fn, const QByteArray &text) = 0;
    // Gives a number (GETN) or performs a call (CALL).
    virtual qint64 number(Fn fn) = 0;
    // Gives a text (GETT).
    virtual QByteArray text(Fn fn) = 0;
    // Takes a text and gives a number (TEXTN).
    virtual qint64 textToNumber(Fn fn, const QByteArray &text) = 0;
    // Whether the library could be loaded (an installed fake may say no).
    virtual bool isLoaded(QString *error) const
    {
        Q_UNUSED(error);
        return true;
    }

    // The file in the program folder.
    static QString libraryFileName() { return QStringLiteral("libwininet.so"); }
    // Loads the library by its absolute path in the program folder unless it is loaded (it is
    // never unloaded). False, with *error set, when it cannot be loaded or lacks a function.
    // With a library installed, that one answers.
    static bool ensureLoaded(QString *error = nullptr);
    // The library in use: the installed one, else the loaded one, else one that answers every
    // call as failed (0 and "").
    static WininetLibrary &current();
    // Installs a library in place of the real one (not owned); nullptr restores the real one.
    static void install(WininetLibrary *library);
};

} // namespace karvo::wininet
