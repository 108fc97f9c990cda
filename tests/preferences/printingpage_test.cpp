// The printing page of the preferences dialog over a fake printer list: the stored printer and
// codes at loading, a printer change taking the printer's own codes, controls disabled where the
// printer cannot answer, the paper lists item by item, and what OK writes.
#include "tests/preferences/dialogfixture.h"

#include "preferences/preferences2.h"

#include "classes/conversions.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "framework/buttonrow.h"
#include "framework/ccombotype1.h"
#include "framework/coptiongroup.h"
#include "framework/oxpageframe.h"
#include "printing/oxprinters.h"
#include "tests/support/dbfread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QPointer>
#include <QTest>

namespace karvo::test {
namespace {

using preferences::Preferences2;

// The number under which control() finds the Printing page's controls. It differs from the tab
// position: the same page is shown with setActivePage(5), so the two numbers must not be swapped.
constexpr int printing = 4;

// Each test seeds the settings table through openWith, drives the dialog through its real widgets
// and then reads the table back with rawSettings. The small helpers turn a control's content and
// enabled state into one text, so a single comparison covers both.
class PrintingPageTest : public DialogTest {
protected:
    // Stores the printing keys, then opens the dialog on its Printing page.
    Preferences2 *openWith(const QString &printer, int size, int source, int orientation)
    {
        // Codes are stored as text ten characters wide, padded on the left: 9 becomes nine blanks
        // and "9", 15 becomes eight blanks and "15". The tests compare stored texts in this form,
        // blanks included.
        const auto ten = [](int n) { return QString::number(n).rightJustified(10, QLatin1Char(' ')); };
        EXPECT_TRUE(writeCFG(settings(), "currentPrinter", printer));
        EXPECT_TRUE(writeCFG(settings(), "currentPaperSize", ten(size)));
        EXPECT_TRUE(writeCFG(settings(), "currentPaperSource", ten(source)));
        EXPECT_TRUE(writeCFG(settings(), "currentPageOrientation", ten(orientation)));
        // The four keys have to be in the table by now, because the dialog takes its printer and
        // codes from them while it opens.
        dialog = Preferences2::open();
        // Qt reports a focus widget just for the active window, and the access key test sends its
        // presses to QApplication::focusWidget().
        QApplication::setActiveWindow(dialog);
        dialog->pageFrame()->setActivePage(5);
        return dialog;
    }
    // The name must be that of a ccombotype1 on the Printing page. For another name or type the
    // cast gives null, and the callers use the result directly.
    ccombotype1 *list(const char *name) const { return qobject_cast<ccombotype1 *>(dialog->control(printing, name)); }
    coptiongroup *orientation() const { return qobject_cast<coptiongroup *>(dialog->control(printing, "paperOrientation")); }
    // What a list shows: "" for no item, and whether it is enabled.
    QString shown(const char *name) const
    {
        const QComboBox *combo = list(name)->combo();
        // A disabled list without a chosen item gives " (off)" with its leading blank, while a
        // disabled list that still has an item gives the item's text followed by " (off)".
        return (combo->currentIndex() < 0 ? QString() : combo->currentText()) + (list(name)->isEnabled() ? "" : " (off)");
    }
    QString shownOrientation() const
    {
        // The number is the chosen option, with 0 for none, so "0 (off)" and "1 (off)" are
        // different states: the first has no option chosen, the second shows option 1 in a
        // disabled group.
        return QString::number(orientation()->group()->value()) + (orientation()->isEnabled() ? "" : " (off)");
    }
    // The stored texts as an independent reader sees them (leading blanks kept).
    QHash<QString, QString> rawSettings() const
    {
        // Built anew from the file at each call, so a call after OK sees what was just written. If
        // a key occurred twice, the later record would replace the earlier one.
        QHash<QString, QString> out;
        for (const auto &record : dbfreadDump(settings()).value(QStringLiteral("records")).toArray())
            out.insert(record[QStringLiteral("theKey")].toString(), record[QStringLiteral("theData")].toString());
        return out;
    }
    void pressOk() { click(dialog->button(QStringLiteral("OKBtn"))); }

    // Set by openWith and replaced at each further call. OK and Cancel lead to the dialog's
    // deletion, so after them the tests look at the table, or at a QPointer taken beforehand, and
    // not through this pointer.
    Preferences2 *dialog = nullptr;
};

// Position matters as much as wording here: a code stands for the item at code minus 1, so an item
// inserted or moved would change the meaning of codes already stored.
TEST_F(PrintingPageTest, TheListsHoldTheShippedNamesItemByItem)
{
    openWith("Office Laser", 9, 2, 2);
    EXPECT_EQ(dialog->printers()->numPrinters(), 4);
    QStringList printers;
    for (int i = 0; i < list("currentPtr")->combo()->count(); ++i)
        printers.append(list("currentPtr")->combo()->itemText(i));
    EXPECT_EQ(printers, (QStringList{"Office Laser", "Label Writer", "Plotter", "Karvo PDF"}));
    QComboBox *sizes = list("paperSizeComboBox")->combo();
    ASSERT_EQ(sizes->count(), 41);
    // Item 0 belongs to code 1 and item 40 to code 41. Item 9 is the small A4 of code 10; the
    // plain A4 of code 9 is item 8.
    EXPECT_EQ(sizes->itemText(0), "Letter, 8 1/2 x 11 in");
    EXPECT_EQ(sizes->itemText(9), "A4, Small 210 x 297 mm");
    EXPECT_EQ(sizes->itemText(40), "German Legal Fanfold, 8 1/2 x 13 in");
    QComboBox *sources = list("paperSourceComboBox")->combo();
    ASSERT_EQ(sources->count(), 15);
    EXPECT_EQ(sources->itemText(6), "Automatic feed");
    EXPECT_EQ(sources->itemText(13), "Cassette");
    // Codes 12, 13 and 15 share one text at items 11, 12 and 14. The text alone therefore cannot
    // give the code back; the position has to.
    for (int code : {12, 13, 15})
        EXPECT_EQ(sources->itemText(code - 1), "Default input bin (automatically select)") << code;
}

// Each case stores a printer and three codes, opens the dialog, compares what it shows and presses
// OK at once. What is shown and what is written may differ: a control that is off can show nothing
// while its stored code survives.
TEST_F(PrintingPageTest, LoadingShowsTheStoredCodesWhereThePrinterAnswers)
{
    struct Case {
        const char *printer;
        int size, source, orientation;
        const char *shownPrinter, *shownSize, *shownSource, *shownOrientation;
    };
    // In the last case "office laser" differs from the installed name just in its capitals and
    // still falls back to Karvo PDF, so printer names are matched exactly. Its codes 1, 1 and 1
    // are kept and shown under the new printer.
    const Case cases[] = {
        // The stored codes are shown, not the printer's own (A4, lower bin, landscape).
        {"Office Laser", 5, 3, 1, "Office Laser", "Legal, 8 1/2 x 14 in", "Middle bin", "1"},
        {"Office Laser", 9, 2, 2, "Office Laser", "A4, 210 x 297 mm", "Lower bin", "2"},
        // A stored code of 0 leaves its control off, whatever the printer answers.
        {"Office Laser", 0, 0, 0, "Office Laser", " (off)", " (off)", "1 (off)"},
        // A setting the printer cannot answer turns its control off; the code stays for OK.
        {"Label Writer", 1, 15, 2, "Label Writer", "Letter, 8 1/2 x 11 in",
         "Default input bin (automatically select)", "1 (off)"},
        {"Plotter", 1, 7, 1, "Plotter", " (off)", "Automatic feed", "1"},
        // A printer that is not installed, or none: our own PDF printer.
        {"Gone Printer", 1, 7, 1, "Karvo PDF", "Letter, 8 1/2 x 11 in", "Automatic feed", "1"},
        {"", 9, 7, 2, "Karvo PDF", "A4, 210 x 297 mm", "Automatic feed", "2"},
        {"office laser", 1, 1, 1, "Karvo PDF", "Letter, 8 1/2 x 11 in", "Upper bin", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer);
        // Closes the dialog of the case before, so that this case's keys are written and loaded
        // with no older dialog around.
        closeAll();
        openWith(c.printer, c.size, c.source, c.orientation);
        EXPECT_EQ(shown("currentPtr"), c.shownPrinter);
        EXPECT_EQ(dialog->currPtr, c.shownPrinter);
        EXPECT_EQ(shown("paperSizeComboBox"), c.shownSize);
        EXPECT_EQ(shown("paperSourceComboBox"), c.shownSource);
        EXPECT_EQ(shownOrientation(), c.shownOrientation);
        EXPECT_TRUE(raisedErrors().isEmpty()) << "with Karvo PDF there is always a printer";
        pressOk();
        const QHash<QString, QString> stored = rawSettings();
        // The printer is written as shown, so "Gone Printer" is replaced by "Karvo PDF". The codes
        // below are compared with the stored ones instead: Label Writer shows orientation "1
        // (off)", yet the 2 it was opened with is written back.
        EXPECT_EQ(stored.value("currentPrinter"), c.shownPrinter);
        EXPECT_EQ(stored.value("currentPaperSize"), QString::number(c.size).rightJustified(10, ' '));
        EXPECT_EQ(stored.value("currentPaperSource"), QString::number(c.source).rightJustified(10, ' '));
        EXPECT_EQ(stored.value("currentPageOrientation"), QString::number(c.orientation).rightJustified(10, ' '));
    }
}

// The opposite of loading: once the user picks a printer, its own codes replace the ones held so
// far, and these are what OK writes.
TEST_F(PrintingPageTest, ChoosingAPrinterTakesItsOwnCodes)
{
    openWith("Plotter", 0, 7, 1);
    EXPECT_EQ(shown("paperSizeComboBox"), " (off)");
    // The dialog holds 0, 7 and 1 at this point. Office Laser brings 9, 2 and 2, so the size list
    // comes back on and both other controls change.
    choose(list("currentPtr"), "Office Laser");
    EXPECT_EQ(dialog->currPtr, "Office Laser");
    EXPECT_EQ(shown("paperSizeComboBox"), "A4, 210 x 297 mm");
    EXPECT_EQ(shown("paperSourceComboBox"), "Lower bin");
    EXPECT_EQ(shownOrientation(), "2");

    // Label Writer has no answer for the orientation. After a change of printer the code becomes 0
    // with no option chosen, whereas loading the same printer keeps the stored code and shows
    // option 1.
    choose(list("currentPtr"), "Label Writer");
    EXPECT_EQ(shownOrientation(), "0 (off)") << "no option, disabled";
    EXPECT_EQ(shown("paperSizeComboBox"), "Letter, 8 1/2 x 11 in");
    pressOk();
    const QHash<QString, QString> stored = rawSettings();
    EXPECT_EQ(stored.value("currentPrinter"), "Label Writer");
    EXPECT_EQ(stored.value("currentPaperSize"), "         1");
    // Code 15 has the same text as 12 and 13, so this also shows that the printer's code is kept
    // and not looked up again from the text.
    EXPECT_EQ(stored.value("currentPaperSource"), "        15");
    EXPECT_EQ(stored.value("currentPageOrientation"), "         0");
}

TEST_F(PrintingPageTest, TheUsersChoicesAreWrittenAsTheirCodes)
{
    openWith("Office Laser", 9, 2, 2);
    choose(list("paperSizeComboBox"), "Legal, 8 1/2 x 14 in");
    choose(list("paperSourceComboBox"), "Manual feed");
    QAbstractButton *portrait = orientation()->group()->button(1);
    portrait->setFocus();
    // Without a point QTest would press the centre of the widget, which in a button wider than its
    // caption can lie outside the part that reacts. Six pixels from the left edge hits the button
    // itself.
    QTest::mouseClick(portrait, Qt::LeftButton, Qt::NoModifier, QPoint(6, portrait->height() / 2));
    click(qobject_cast<ccheckbox *>(dialog->control(printing, "printAnalysisCheckBox")));
    click(qobject_cast<ccheckbox *>(dialog->control(printing, "printMainCheckBox")));
    // The choices reach the dialog's fields as codes before OK is pressed. Legal is the fifth size
    // and so code 5; OK then pads and stores these numbers.
    EXPECT_EQ(dialog->currentPaperSize, 5);
    EXPECT_EQ(dialog->currentPaperSource, 4);
    EXPECT_EQ(dialog->currentOrientation, 1);
    pressOk();
    const QHash<QString, QString> stored = rawSettings();
    EXPECT_EQ(stored.value("currentPaperSize"), "         5");
    EXPECT_EQ(stored.value("currentPaperSource"), "         4");
    EXPECT_EQ(stored.value("currentPageOrientation"), "         1");
    EXPECT_EQ(stored.value("printAnalysisCheckBox"), "T");
    EXPECT_EQ(stored.value("printMainCheckBox"), "F");
}

TEST_F(PrintingPageTest, OnePressOfAnAccessKeyActsOnTheNearestControl)
{
    // What Alt and a letter does, pressed once in the path box: the Printing page's own
    // captions come before the buttons and the tabs that share their letters.
    struct Case {
        const char *printer;
        Qt::Key key;
        const char *focus;     // the control that has the focus afterwards
        const char *effect;    // what changed
    };
    // An empty focus text means that the focus is not compared, and an empty effect means that
    // nothing may change. Alt+O reaches orientation 1, which is already chosen, so just the focus
    // moves; Alt+L moves it to option 2 and chooses that too.
    const Case cases[] = {
        {"Office Laser", Qt::Key_O, "paperOrientation 1", ""},
        {"Office Laser", Qt::Key_C, "currentPtr", ""},
        {"Office Laser", Qt::Key_P, "paperSizeComboBox", ""},
        {"Office Laser", Qt::Key_S, "paperSourceComboBox", ""},
        {"Office Laser", Qt::Key_A, "printAnalysisCheckBox", "analysis T"},
        {"Office Laser", Qt::Key_M, "printMainCheckBox", "main F"},
        {"Office Laser", Qt::Key_L, "paperOrientation 2", "orientation 2"},
        {"Office Laser", Qt::Key_D, "", "analysis F"},
        {"Office Laser", Qt::Key_K, "", "page 4"},
        // A caption whose field is off keeps its letter: Ok is not pressed.
        {"Label Writer", Qt::Key_O, "reportGenPath", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.printer) + " Alt+" + char(c.key));
        closeAll();
        // Orientation 1 is the starting point so that Alt+L has something to change.
        openWith(c.printer, 9, 2, 1);
        auto *path = qobject_cast<ceditbox *>(dialog->control(printing, "reportGenPath"));
        const QString pathText = path->value().toString();
        path->editWidget()->setFocus(Qt::TabFocusReason);
        auto *analysis = qobject_cast<ccheckbox *>(dialog->control(printing, "printAnalysisCheckBox"));
        // For Alt+D the box starts ticked, since Defaults clears it and would otherwise leave no
        // trace. In the other cases it starts clear, so that Alt+A can be seen to tick it.
        analysis->setValue(c.key == Qt::Key_D);
        QPointer<Preferences2> open = dialog;
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        // A letter that wrongly reached Ok or Cancel could have deleted the dialog, and the checks
        // below all go through it.
        ASSERT_FALSE(open.isNull());
        EXPECT_EQ(path->value().toString(), pathText) << "no character reaches the box";
        EXPECT_TRUE(raisedErrors().isEmpty());
        QWidget *focus = QApplication::focusWidget();
        const QString f = QString::fromLatin1(c.focus);
        if (f.startsWith("paperOrientation")) {
            // The last character of the text is the option's number, so "paperOrientation 2"
            // expects the focus on button 2.
            EXPECT_EQ(focus, orientation()->group()->button(f.back().digitValue()));
        } else if (f == "currentPtr" || f.endsWith("ComboBox")) {
            EXPECT_EQ(focus, list(c.focus)->combo());
        } else if (f.endsWith("CheckBox")) {
            EXPECT_EQ(focus, qobject_cast<ccheckbox *>(dialog->control(printing, f))->box());
        } else if (f == "reportGenPath") {
            EXPECT_TRUE(path->editWidget()->hasFocus());
        }
        const QString effect = QString::fromLatin1(c.effect);
        const QString main = dataToString(dialog->control(printing, "printMainCheckBox")->value());
        // All four states are compared in each case, not just the one named in the effect, so a
        // key that acts on a second control as well fails here.
        EXPECT_EQ(main, effect == "main F" ? "F" : "T");
        EXPECT_EQ(dataToString(analysis->value()), effect == "analysis T" ? "T" : "F");
        EXPECT_EQ(dialog->currentOrientation, effect == "orientation 2" ? 2 : 1);
        EXPECT_EQ(dialog->pageFrame()->activePage(), effect == "page 4" ? 4 : 5);
    }

    // Where no caption of the page has the letter, the buttons and the tabs have it.
    closeAll();
    openWith("Office Laser", 9, 2, 1);
    dialog->pageFrame()->setActivePage(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dialog->pageFrame()->activePage(), 1) << "the first tab";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialog->pageFrame()->activePage(), 5) << "Printing";
    // Moves off the Printing page, where Alt+C would go to the printer list instead of Cancel.
    dialog->pageFrame()->setActivePage(2);
    const QByteArray before = bytes(settings());
    QPointer<Preferences2> open = dialog;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // The dialog is deleted through a deferred event, which has to be delivered by hand before the
    // QPointer can turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull()) << "Cancel";
    EXPECT_EQ(bytes(settings()), before);
    openWith("Office Laser", 9, 2, 1);
    // Another page again, because on the Printing page Alt+O belongs to the orientation caption.
    dialog->pageFrame()->setActivePage(4);
    open = dialog;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull()) << "Ok";
    EXPECT_EQ(readCFG(settings(), "currentPrinter"), "Office Laser");
}

TEST_F(PrintingPageTest, DefaultsSetsTheOrientationItShowsAndLeavesTheLists)
{
    // Starts from orientation 2, so that the default of 1 is a visible change.
    openWith("Office Laser", 9, 2, 2);
    click(dialog->button(QStringLiteral("Ccmndbtn1")));
    EXPECT_EQ(shownOrientation(), "1");
    EXPECT_EQ(shown("paperSizeComboBox"), "A4, 210 x 297 mm");
    EXPECT_EQ(shown("currentPtr"), "Office Laser");
    pressOk();
    // The new orientation is held as a code and not merely shown: OK stores 1, while the size code
    // 9 is written back unchanged.
    EXPECT_EQ(rawSettings().value("currentPageOrientation"), "         1");
    EXPECT_EQ(rawSettings().value("currentPaperSize"), "         9");
}

} // namespace
} // namespace karvo::test
