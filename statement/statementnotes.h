// Notes C, 2 and 3 of the federal form, which the notes buttons of pages 1 and 5 show.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo::statement {

class StatementNotes {
public:
    enum class Note { C, Two, Three };

    // The note's lines as the message box shows them.
    static QStringList lines(Note note);
    // The lines joined by line feeds.
    static QString text(Note note);
    // The message box's title: "Note C", "Note 2" or "Note 3".
    static QString title(Note note);
};

} // namespace karvo::statement
