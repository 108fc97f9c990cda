// The notes fit the message boxes that show them.
#include "statement/statementnotes.h"

#include <gtest/gtest.h>

using karvo::statement::StatementNotes;

TEST(StatementNotes, EachNoteHasItsLinesOfAtMost82Characters)
{
    const struct {
        StatementNotes::Note note;
        const char *title;
        int lines;
    } cases[] = {{StatementNotes::Note::C, "Note C", 4},
                 {StatementNotes::Note::Two, "Note 2", 11},
                 {StatementNotes::Note::Three, "Note 3", 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(StatementNotes::title(c.note), QString::fromUtf8(c.title));
        const QStringList lines = StatementNotes::lines(c.note);
        EXPECT_EQ(lines.size(), c.lines);
        for (const QString &line : lines) {
            EXPECT_LE(line.size(), 82) << qPrintable(line);
            EXPECT_FALSE(line.trimmed().isEmpty());
        }
        EXPECT_EQ(StatementNotes::text(c.note).count(u'\n'), c.lines - 1);
    }
}
