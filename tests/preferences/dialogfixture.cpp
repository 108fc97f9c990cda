// The dialog tests' start folder and helpers.
#include "tests/preferences/dialogfixture.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "dbf/blanks.h"
#include "dbf/dbftable.h"
#include "shell/kvoerrorwindow.h"
#include "shell/scripterrors.h"
#include "shell/shell.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace karvo::test {

namespace {
// The three parameters become settings 1, 2 and 7; the other ten are the same for each printer. An
// invalid QVariant stands for a setting the printer does not answer.
printing::PlatformPrinter printer(const QString &name, const QVariant &orientation, const QVariant &size,
                                  const QVariant &source)
{
    printing::PlatformPrinter p;
    p.name = name;
    p.port = QStringLiteral("ipp://printers/") + name;
    p.driver = QStringLiteral("Generic");
    const QVariant settings[13] = {orientation, size, 2794, 2159, 100, 1, source, 600, 1, 1, 600, 1, 0};
    // Settings are numbered from 1, the array from 0.
    for (int n = 1; n <= 13; ++n)
        p.setSetting(n, settings[n - 1]);
    return p;
}
} // namespace

printing::PrinterList fakePrinters()
{
    return {printer(QStringLiteral("Office Laser"), 2, 9, 2), printer(QStringLiteral("Label Writer"), QVariant(), 5, 3),
            printer(QStringLiteral("Plotter"), 1, 0, 7)};
}

// Replaces what the dialogs would share with the machine or with an earlier test: printers,
// globals, message boxes, status line and sound. A derived fixture calls this before it opens any
// window.
void DialogTest::SetUp()
{
    printing::PrinterSource::setDefaultFactory(
        [] { return std::make_unique<printing::FixedPrinterSource>(fakePrinters()); });
    ASSERT_TRUE(folder.isValid());
    // A fresh Globals drops what the test before has left; the paths below then point into this
    // test's own folder.
    globals() = Globals();
    globals().cwd = folder.path();
    globals().fName = settings();
    globals().scriptFile = resolvePath(QStringLiteral("\\Inis\\scripts.dbf"));
    globals().mainmessagetext = QStringLiteral("Karvo is ready.");
    ASSERT_TRUE(loadAutoCalcGlobals(globals().fName));
    MessageBoxes::install(&boxes);
    StatusLine::install(&status);
    Shell::instance().setSoundPlayer([](const QString &) {});
}

// Windows are closed while the recording boxes and status line are still installed, since closing
// a dialog can write to them. Both are members of the fixture, so they are taken out before it is
// destroyed.
void DialogTest::TearDown()
{
    closeAll();
    printing::PrinterSource::setDefaultFactory({});
    MessageBoxes::install(nullptr);
    StatusLine::install(nullptr);
    Shell::instance().reset();
}

void DialogTest::closeAll()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    // No event loop runs between the steps of a test, so windows that delete themselves on close
    // would linger without this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list is fetched again because the first one may hold windows deleted just now. These two
    // kinds are deleted outright, hidden ones included, so that none is counted by the next test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<KvoErrorWindow *>(w) || qobject_cast<ScriptErrors *>(w))
            delete w;
}

// A closed error window can stay in the top-level list, so each one reported is marked "counted"
// and passed over by later calls.
QList<int> DialogTest::raisedErrors()
{
    QList<int> numbers;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *error = qobject_cast<KvoErrorWindow *>(w); error && !error->property("counted").toBool()) {
            numbers.append(error->theError());
            error->setProperty("counted", true);
            error->close();
        }
    return numbers;
}

QList<QWidget *> DialogTest::scriptErrorWindows()
{
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<ScriptErrors *>(w) && w->isVisible())
            windows.append(w);
    return windows;
}

// A table that cannot be opened gives an empty result. When a key occurs twice, the first record's
// value is kept, while keys lists both occurrences.
QHash<QString, QString> DialogTest::records(const QString &table, QStringList *keys)
{
    QHash<QString, QString> out;
    dbf::DbfTable file;
    if (file.open(table, dbf::DbfTable::Mode::Shared) != dbf::Status::Ok)
        return out;
    const auto fields = file.fields();
    const int key = dbf::indexOfField(fields.value, QStringLiteral("theKey"));
    const int data = dbf::indexOfField(fields.value, QStringLiteral("theData"));
    file.scan([&](const dbf::Record &record) {
        const QString k = dbf::trimBlanks(record.values.at(key)).toString();
        if (keys)
            keys->append(k);
        if (!out.contains(k))
            out.insert(k, dbf::trimBlanks(record.values.at(data)).toString());
        return true;
    });
    return out;
}

QByteArray DialogTest::bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {
// The user works in the window the control is in (an error window may have taken the focus).
void activate(QWidget *control)
{
    // Skipped when the window is active already, so that no needless activation reaches it.
    if (QApplication::activeWindow() != control->window())
        QApplication::setActiveWindow(control->window());
}
} // namespace

// The whole table is read into memory before the file is removed, then written back in its old
// order. A failed ASSERT leaves this helper only; the calling test goes on.
void DialogTest::rewriteWithout(const QString &table, const QStringList &keys)
{
    QStringList order;
    const QHash<QString, QString> all = records(table, &order);
    ASSERT_TRUE(QFile::remove(table));
    ASSERT_TRUE(makeCFG(table));
    for (const QString &key : order) {
        if (!keys.contains(key)) {
            ASSERT_TRUE(writeCFG(table, key, all.value(key))) << key.toStdString();
        }
    }
}

void DialogTest::click(ccmndbtn *button)
{
    ASSERT_TRUE(button);
    activate(button);
    // The mouse event goes to the inner button, not to the wrapper around it.
    QTest::mouseClick(button->button(), Qt::LeftButton);
}

void DialogTest::click(ccheckbox *box)
{
    ASSERT_TRUE(box);
    activate(box);
    box->box()->setFocus(Qt::MouseFocusReason);
    // Clicks near the left edge at half height, so the hit does not depend on how wide the control
    // is.
    QTest::mouseClick(box->box(), Qt::LeftButton, Qt::NoModifier, QPoint(6, box->box()->height() / 2));
}

// Clears the box before typing, so an empty text tests an emptied box. The closing Enter or Tab is
// what commits the entry.
void DialogTest::typeInto(ccspinner *spin, const QString &text, bool enter)
{
    ASSERT_TRUE(spin);
    activate(spin);
    spin->spinner()->setFocus(Qt::TabFocusReason);
    spin->spinner()->findChild<QLineEdit *>()->selectAll();
    QTest::keyClick(spin->spinner(), Qt::Key_Delete);
    QTest::keyClicks(spin->spinner(), text);
    QTest::keyClick(spin->spinner(), enter ? Qt::Key_Return : Qt::Key_Tab);
}

void DialogTest::typeInto(ceditbox *box, const QString &text)
{
    ASSERT_TRUE(box);
    activate(box);
    box->editWidget()->setFocus(Qt::TabFocusReason);
    // The selection covers up to 254 characters, which Delete then removes.
    box->edit()->setSelection(0, 254);
    QTest::keyClick(box->editWidget(), Qt::Key_Delete);
    QTest::keyClicks(box->editWidget(), text);
    QTest::keyClick(box->editWidget(), Qt::Key_Tab);
}

// Walks there one key at a time, as a user would: from index 0 to 2 takes two Down presses and
// passes index 1, so the list's change handling runs for the items between as well.
void DialogTest::choose(ccombobox *list, const QString &item)
{
    ASSERT_TRUE(list);
    activate(list);
    QComboBox *combo = list->combo();
    const int wanted = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(wanted, 0) << item.toStdString();
    combo->setFocus(Qt::TabFocusReason);
    while (combo->currentIndex() != wanted) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        // Without this check a list that ignores the keys would keep the loop running for ever.
        ASSERT_NE(combo->currentIndex(), before) << "the list does not move";
    }
}

} // namespace karvo::test
