// The notes fit the message boxes that show them, and the boxes show them as written.
#include "statement/statementnotes.h"

#include "framework/messageboxes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using karvo::statement::StatementNotes;

TEST(StatementNotes, EachNoteHasItsLinesOfAtMost82Characters)
{
    // The line counts are fixed here, so a note that gains or loses a line fails until its row is
    // changed too.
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
        // text() puts breaks between lines and none at the end: 4 lines have 3.
        EXPECT_EQ(StatementNotes::text(c.note).count(u'\n'), c.lines - 1);
    }
}

// The program's own message box shows a note in its lines as written: none is wrapped again.
TEST(StatementNotes, TheBoxShowsEachLineAsWritten)
{
    for (auto note : {StatementNotes::Note::C, StatementNotes::Note::Two, StatementNotes::Note::Three}) {
        SCOPED_TRACE(qPrintable(StatementNotes::title(note)));
        const QStringList lines = StatementNotes::lines(note);
        // The -1 values last until a visible box has been measured, so the check after show()
        // fails if none appeared.
        int shownHeight = -1, shownWidth = -1, lineSpacing = 0, widestLine = 0;
        // show() returns once the box is closed, so the measuring has to happen from a timer while
        // it waits.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                // This is the object name Qt itself gives the label holding a message box's text.
                if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                    const QFontMetrics metrics(label->font());
                    lineSpacing = metrics.lineSpacing();
                    for (const QString &line : lines)
                        widestLine = std::max(widestLine, metrics.horizontalAdvance(line));
                    shownHeight = label->height();
                    shownWidth = label->width();
                }
                // Accepts the box even when no label was found; otherwise show() would keep
                // waiting and the test would hang.
                box->accept();
            }
        });
        poll.start(10);
        karvo::MessageBoxes::current()->show(StatementNotes::text(note), StatementNotes::title(note),
                                             karvo::MessageBoxes::Buttons::Ok, karvo::MessageBoxes::Icon::Information);
        ASSERT_GT(shownHeight, 0);
        EXPECT_GE(shownWidth, widestLine);
        // A wrapped line would add a row. Four lines must stay below five line spacings, which
        // leaves less than one row for margins.
        EXPECT_LT(shownHeight, (lines.size() + 1) * lineSpacing) << "one row of text per line";
    }
}
