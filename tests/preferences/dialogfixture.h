// What the dialog tests share: a private start folder with the shipped tables, scripted message
// boxes, a recording status line, the numbered errors raised, the tables read back record by
// record, and keyboard and mouse helpers that act on the real controls.
#pragma once

#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccombobox.h"
#include "framework/ccspinner.h"
#include "framework/ceditbox.h"
#include "framework/messageboxes.h"
#include "framework/statusline.h"
#include "printing/printersource.h"
#include "tests/support/scriptedboxes.h"
#include "tests/support/startfolder.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *os) { *os << '[' << list.join(QLatin1Char('|')).toStdString() << ']'; }

namespace karvo::test {

class RecordingStatusLine : public StatusLine {
public:
    void setText(const QString &text) override
    {
        StatusLine::setText(text);
        history.append(text);
    }
    QStringList history;
};

// The printers the dialogs see in place of CUPS, then "Karvo PDF":
//   "Office Laser"  portrait/landscape 2, A4 (9), lower bin (2)
//   "Label Writer"  answers no orientation (its reading stops there: Letter, bin 15 remain)
//   "Plotter"       orientation 1, no standard paper size, bin 7
printing::PrinterList fakePrinters();

class DialogTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The numbered errors shown since the last call, in order; their windows are closed.
    static QList<int> raisedErrors();
    // The script-errors windows open now.
    static QList<QWidget *> scriptErrorWindows();
    // Closes and deletes every top-level window left open.
    static void closeAll();

    QString settings() const { return folder.file(QStringLiteral("Inis/karvo.dbf")); }
    QString blank() const { return folder.file(QStringLiteral("Kvoforms/default.dbf")); }
    QString scripts() const { return folder.file(QStringLiteral("Inis/scripts.dbf")); }

    // Every record of a key/value table as key -> value, by our engine; in order in keys.
    static QHash<QString, QString> records(const QString &table, QStringList *keys = nullptr);
    static QByteArray bytes(const QString &path);
    // Builds the table again without the records of the keys (a hand-edited copy).
    static void rewriteWithout(const QString &table, const QStringList &keys);

    // The user's actions on the controls.
    static void click(ccmndbtn *button);
    static void click(ccheckbox *box);
    // Selects all, types the text, and leaves the box with Tab (or commits with Enter).
    static void typeInto(ccspinner *spin, const QString &text, bool enter = false);
    static void typeInto(ceditbox *box, const QString &text);
    // Moves the list's selection with the arrow keys to the item.
    static void choose(ccombobox *list, const QString &item);

    StartFolder folder;
    ScriptedBoxes boxes{MessageBoxes::Answer::Ok};
    RecordingStatusLine status;
};

} // namespace karvo::test
