// The About and file-properties windows as the agent meets them: opened from the menus by
// keyboard, filled from the shipped tables and from the statement on disk, closed by their button.
#include "classes/filetime.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/messageboxes.h"
#include "framework/oxwebshape.h"
#include "framework/weblink.h"
#include "shell/aboutwindow.h"
#include "shell/filechooser.h"
#include "shell/formproperties.h"
#include "shell/karvomenus.h"
#include "shell/karvostartup.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"
#include "shell/oxabout.h"
#include "shell/shell.h"
#include "shell/statementcontroller.h"
#include "statement/karvoform.h"
#include "tests/support/quietshell.h"
#include "tests/support/environmentguard.h"
#include "tests/support/scriptedboxes.h"
#include "tests/support/settle.h"
#include "tests/support/startfolder.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ostream>

// Lets a failed comparison print readable text. GoogleTest finds it by argument-dependent lookup,
// so it has to stand in the global namespace, where QString is declared.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace karvo::test {

namespace {

// Stands in for the file dialog: a call ignores its arguments and takes the next path from the
// front of answers, or returns an empty string once they have run out.
class Chooser final : public FileChooser {
public:
    QString chooseFile(QWidget *, const QString &) override { return answers.isEmpty() ? QString() : answers.takeFirst(); }
    QStringList answers;
};

// Finds a window by its type among the top-level widgets. Hidden ones are skipped, so a window
// that was closed but is not yet deleted is not mistaken for an open one; without a match the
// result is null.
template <typename Window>
Window *openWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Window *>(w); found && found->isVisible())
            return found;
    return nullptr;
}

// A FILETIME hex text (each byte high digit first, low byte first) for a moment.
QString filetimeOf(const QDateTime &moment)
{
    // Milliseconds become ticks of 100 nanoseconds, 10000 to the millisecond, and the constant
    // moves the starting point from 1970 to 1601, where a FILETIME begins.
    const quint64 ticks = quint64(moment.toMSecsSinceEpoch()) * 10000ULL + 116444736000000000ULL;
    QString hex;
    // Shifting by 8 * i takes the lowest byte first, and each byte is padded to two digits, so the
    // text is always 16 digits long. Ticks of 0x0A1B give "1B0A" followed by twelve zeros.
    for (int i = 0; i < 8; ++i)
        hex += QStringLiteral("%1").arg((ticks >> (8 * i)) & 0xff, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// Builds the expected text independently of the code under test. The English names are fixed here
// so that the locale cannot change them, and the time parts are left unpadded: five past two and
// nine seconds in the afternoon is 14:5:9.
QString expectedDate(const QDateTime &local)
{
    static const char *const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const QDate d = local.date();
    const QTime t = local.time();
    // Qt counts weekdays from 1 for Monday and months from 1 for January, hence the - 1 on both
    // table indexes.
    return QStringLiteral("%1, %2 %3, %4 at %5:%6:%7")
        .arg(QLatin1String(days[d.dayOfWeek() - 1]), QLatin1String(months[d.month() - 1]))
        .arg(d.day())
        .arg(d.year())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

class DialogsTest : public ::testing::Test {
protected:
    // Starts a whole program for each test. The globals are reset and the scripted chooser and
    // boxes put in place before start(), so that a question asked during startup already meets
    // them. The main window must be exposed and active before keys are sent to it.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        globals() = Globals();
        quietShell(&chooser);
        MessageBoxes::install(&boxes);
        startup = std::make_unique<KarvoStartup>(QStringLiteral("1.0.0"));
        ASSERT_EQ(startup->start(), KarvoStartup::Result::Running);
        statement::KarvoForm::install();
        AboutWindow::install();
        FormProperties::install();
        QDir().mkpath(folder.file(QStringLiteral("Statements")));
        main()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main()));
        QApplication::setActiveWindow(main());
    }
    // Shuts down in a fixed order: windows a test left open, then the program, then the shell's
    // state, and the scripted boxes last.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<AboutWindow *>(w) || qobject_cast<FormProperties *>(w) || qobject_cast<KvoErrorWindow *>(w))
                w->close();
        // Closing the program may ask about open statements; the queued No answers are there for
        // those questions.
        boxes.answers = QList<MessageBoxes::Answer>(8, MessageBoxes::Answer::No);
        startup.reset();
        Shell::instance().reset();
        settle();
        // The installed pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed, but not before the shutdown steps that may still use
        // it.
        MessageBoxes::install(nullptr);
    }

    // Usable only between the creation of startup in SetUp and its reset in TearDown; outside that
    // span the pointer is null.
    MainWindow *main() const { return startup->mainWindow(); }
    KarvoMenus *menus() const { return Shell::instance().menus(); }

    // Opens a pad by Alt and its letter and chooses an entry by its access key.
    void chooseByKeyboard(Qt::Key pad, QMenu *popup, Qt::Key entry)
    {
        QApplication::setActiveWindow(main());
        main()->activateWindow();
        QTest::keyClick(main(), pad, Qt::AltModifier);
        // The entry's key must not be sent before the popup is up. A failed assertion here leaves
        // this helper but not the calling test, so callers check for themselves that the window
        // opened.
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 2000));
        QTest::keyClick(popup, entry);
        settle();
    }

    // Triggers the New entry directly, without the keyboard, and returns the first statement
    // window, or null if none opened. With several statements open, the first in the list need not
    // be the new one.
    QMdiSubWindow *newStatement()
    {
        QAction *entry = KarvoMenus::entry(menus()->filePop(), QStringLiteral("New"));
        entry->trigger();
        settle(120);
        return Shell::instance().statementWindows().value(0);
    }

    // Members are destroyed in reverse order, so the folder outlives startup. boxes and chooser
    // come after startup and would go before it, which is why TearDown resets startup explicitly.
    StartFolder folder;
    std::unique_ptr<KarvoStartup> startup;
    ScriptedBoxes boxes{MessageBoxes::Answer::No};
    Chooser chooser;
};

TEST_F(DialogsTest, AboutShowsTheShippedLinesWithoutAScrollBarAndClosesWithOk)
{
    chooseByKeyboard(Qt::Key_H, menus()->helpPop(), Qt::Key_A);
    AboutWindow *about = openWindow<AboutWindow>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About the Karvo Program and components"));
    const QString text = about->aboutBox()->value().toString();
    // The comparison treats CR LF and a lone CR alike. The replacement works on a copy, since
    // QString::replace changes the string it is called on.
    EXPECT_EQ(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")), oxabout::aboutText(QStringLiteral("\\Inis\\about.dbf")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Karvo - the Uniform Settlement Statement program\r")));
    // The box shows the text as it was given, one carriage return after each line.
    EXPECT_EQ(text.count(QLatin1Char('\r')), readCFG(QStringLiteral("\\Inis\\about.dbf"), QStringLiteral("messagelines")).toInt());
    for (const QString &credit : {QStringLiteral("Qt"), QStringLiteral("libcurl"), QStringLiteral("Liberation")})
        EXPECT_TRUE(text.contains(credit)) << credit.toStdString();
    // The scroll range means something only once the control is shown and laid out; a maximum of 0
    // then says there is nothing to scroll.
    ASSERT_TRUE(QTest::qWaitFor([about] { return about->aboutBox()->editWidget()->isVisible(); }));
    EXPECT_EQ(qobject_cast<QPlainTextEdit *>(about->aboutBox()->editWidget())->verticalScrollBar()->maximum(), 0) << "the text fits its box";
    EXPECT_TRUE(WebLink::isWebAddress(about->programLink()->property("myURL").toString()));
    EXPECT_TRUE(about->programLink()->property("myHelpText").toString().contains(QStringLiteral("placeholder")))
        << "the program has no web site, and its link does not pretend otherwise";
    EXPECT_EQ(about->libraryLink()->property("myURL").toString(), AboutWindow::libraryAddress());

    // Closing the window is expected to put this text back on the status line, so it is set to
    // something recognisable first.
    globals().mainmessagetext = QStringLiteral("Idle text");
    // A QPointer turns null when its object is deleted, so the check after the key press proves
    // that the window is gone and not merely hidden.
    QPointer<AboutWindow> watched(about);
    QTest::keyClick(about->okBtn()->button(), Qt::Key_Space);
    settle();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(Shell::instance().statusText(), QStringLiteral("Idle text"));

    chooseByKeyboard(Qt::Key_H, menus()->helpPop(), Qt::Key_A);
    watched = openWindow<AboutWindow>();
    ASSERT_FALSE(watched.isNull());
    QTest::keyClick(watched->okBtn()->button(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(watched.isNull()) << "Escape closes it as Ok does";
}

TEST_F(DialogsTest, AboutTextOfATableWithoutItsCountIsEmpty)
{
    const QString table = folder.file(QStringLiteral("Inis/noabout.dbf"));
    ASSERT_TRUE(makeCFG(table));
    // The table gets a line but no messagelines entry. aboutText goes by that count, so the line
    // must not appear; a table that does not exist gives the same empty text.
    ASSERT_TRUE(writeCFG(table, QStringLiteral("messageline1"), QStringLiteral("orphan")));
    EXPECT_EQ(oxabout::aboutText(table), QString());
    EXPECT_EQ(oxabout::aboutText(folder.file(QStringLiteral("Inis/none.dbf"))), QString());
}

TEST_F(DialogsTest, PropertiesIsOfferedOnlyWithAStatementOpen)
{
    QAction *properties = KarvoMenus::entry(menus()->filePop(), QStringLiteral("Properties"));
    QAction *about = KarvoMenus::entry(menus()->helpPop(), QStringLiteral("About KVO"));
    menus()->evaluate(menus()->filePop());
    menus()->evaluate(menus()->helpPop());
    EXPECT_FALSE(properties->isEnabled());
    EXPECT_TRUE(about->isEnabled());
    ASSERT_NE(newStatement(), nullptr);
    // The entry's state is worked out by evaluate(), so the menu is evaluated again after the
    // statement opens; the same QAction then shows the new state.
    menus()->evaluate(menus()->filePop());
    EXPECT_TRUE(properties->isEnabled());
}

TEST_F(DialogsTest, ANewStatementShowsTheBlankTemplateItWasOpenedOn)
{
    QMdiSubWindow *window = newStatement();
    ASSERT_NE(window, nullptr);
    chooseByKeyboard(Qt::Key_F, menus()->filePop(), Qt::Key_E);
    FormProperties *properties = openWindow<FormProperties>();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("Properties of form/file ") + Shell::caption(window));
    EXPECT_EQ(properties->fileFormNameBox()->value().toString(), Shell::caption(window));
    // Until it is saved, the statement has no file of its own, so the path and the modification
    // date are those of the template.
    const QString blank = folder.file(QStringLiteral("Kvoforms/default.dbf"));
    EXPECT_EQ(properties->pathnameBox()->value().toString(), blank);
    EXPECT_EQ(properties->dateModifiedBox()->value().toString(), expectedDate(QFileInfo(blank).lastModified()));
    // Only the hours are compared, because the rest of the time depends on how long the test has
    // been running.
    EXPECT_TRUE(properties->totalEditingTimeBox()->value().toString().startsWith(QStringLiteral("000:")));
    EXPECT_TRUE(properties->windowFlags() & Qt::WindowStaysOnTopHint);

    QPointer<FormProperties> watched(properties);
    // The key goes to a text field and not to the button, so this also shows that the field lets
    // Escape through to the window.
    properties->pathnameBox()->editWidget()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(properties->pathnameBox()->editWidget(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(watched.isNull()) << "Escape closes it as Close does";
}

TEST_F(DialogsTest, ASavedStatementShowsItsFileAndLocalDatesAndAMissingFileSaysSo)
{
    QMdiSubWindow *window = newStatement();
    ASSERT_NE(window, nullptr);
    const QString saved = folder.file(QStringLiteral("Statements/smith.dbf"));
    // The one path that Save As will receive from the chooser.
    chooser.answers = {saved};
    Shell::controller(window)->saveAsBtnClick(true);
    settle(150);
    ASSERT_TRUE(QFileInfo::exists(saved)) << boxes.shown.join(QLatin1Char('|')).toStdString();

    FormProperties *properties = FormProperties::open(Shell::caption(window), window);
    EXPECT_EQ(properties->fileFormNameBox()->value().toString(), QStringLiteral("smith.dbf"));
    EXPECT_EQ(properties->pathnameBox()->value().toString(), saved);
    const QFileInfo info(saved);
    EXPECT_EQ(properties->dateModifiedBox()->value().toString(), expectedDate(info.lastModified()));
    EXPECT_EQ(properties->dateAccessedBox()->value().toString(), expectedDate(info.lastRead()));
    // Not every file system records a creation time, so there is no dependable value to compare
    // with and the text need only be present.
    EXPECT_FALSE(properties->dateCreatedBox()->value().toString().isEmpty());
    properties->close();

    // The statement stays open while its file disappears. The three dates must then say so, while
    // the editing time is left empty and carries no message.
    ASSERT_TRUE(QFile::remove(saved));
    properties = FormProperties::open(Shell::caption(window), window);
    for (ceditbox *box : {properties->dateCreatedBox(), properties->dateModifiedBox(), properties->dateAccessedBox()})
        EXPECT_EQ(box->value().toString(), QStringLiteral("File Not Found"));
    EXPECT_EQ(properties->totalEditingTimeBox()->value().toString(), QString());
    QPointer<FormProperties> watched(properties);
    QTest::mouseClick(properties->closeBtn()->button(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(watched.isNull()) << Shell::instance().statusText().toStdString();
}

TEST_F(DialogsTest, NoWindowWithTheCaptionGivesTheNumberedErrorAndAnEmptyDialog)
{
    // open() still returns a window when no caption matches: the title ends after "Properties of "
    // and the path is empty. The error is reported in a separate window, looked for below.
    FormProperties *properties = FormProperties::open(QStringLiteral("nobody.dbf"));
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("Properties of "));
    EXPECT_EQ(properties->pathnameBox()->value().toString(), QString());
    settle();
    bool shown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *error = qobject_cast<KvoErrorWindow *>(w); error && error->isVisible())
            shown = error->theError() == errors::PRINTER_NO_FORM;
    EXPECT_TRUE(shown);
}

TEST_F(DialogsTest, DatesNameTheWeekdayMonthAndUnpaddedTimeInLocalTime)
{
    // A zone five hours behind UTC that needs no zone files: each moment below is given in UTC
    // and shown as the agent's clock had it, the date and weekday moving with it.
    struct Zone {
        EnvironmentGuard env;
        // The C library keeps the zone it last read, so changing TZ takes effect for certain only
        // after tzset().
        Zone() { env.set("TZ", "EST5"); tzset(); }
        // The variable is restored here by hand because env's own destructor runs after this body,
        // too late for tzset() to pick up the old zone for later tests.
        ~Zone() { env.restore(); tzset(); }
    } zone;
    // Five hours are taken off each time: 19:05:09 becomes 14:5:9, and 02:30:10 on 1 January 2025
    // falls back to 21:30:10 on 31 December 2024, changing day, month and year together.
    const struct {
        QDate date;
        QTime utc;
        const char *expected;
    } cases[] = {
        {{2006, 3, 7}, {19, 5, 9}, "Tuesday, March 7, 2006 at 14:5:9"},
        {{2006, 3, 5}, {5, 0, 0}, "Sunday, March 5, 2006 at 0:0:0"},
        {{2006, 3, 12}, {4, 59, 59}, "Saturday, March 11, 2006 at 23:59:59"},
        {{2025, 1, 1}, {2, 30, 10}, "Tuesday, December 31, 2024 at 21:30:10"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormProperties::dateText(filetimeOf(QDateTime(c.date, c.utc, Qt::UTC))), QString::fromLatin1(c.expected));
    // Text that is not a FILETIME gives an empty string, not an invented date.
    EXPECT_EQ(FormProperties::dateText(QStringLiteral("not a time")), QString());
}

TEST_F(DialogsTest, TheHelpFileOpensOnItsFirstTopicAndLoadsNothingFromOutside)
{
    QFile file(folder.file(QStringLiteral("karvo.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Matches a heading holding plain text only; an h1 with a tag inside it would be passed over.
    const QRegularExpression heading(QStringLiteral("<h1[^>]*>([^<]*)</h1>"));
    const QRegularExpressionMatch first = heading.match(html);
    ASSERT_TRUE(first.hasMatch());
    EXPECT_EQ(first.captured(1), QStringLiteral("Welcome To Karvo!  Read This Help First"));
    // indexOf gives -1 when nothing is found, so this also fails for a help file without an h2.
    EXPECT_LT(first.capturedStart(), html.indexOf(QStringLiteral("<h2"))) << "the first topic stands at the top";
    // These are plain substring searches through the whole file, so even an address mentioned in
    // the visible text would fail the test.
    for (const char *outside : {"src=", "<script", "<link", "@import", "url(", "http:", "https:"})
        EXPECT_FALSE(html.contains(QLatin1String(outside), Qt::CaseInsensitive)) << outside;
    for (const char *topic : {"id=\"menus\"", "id=\"pages\"", "id=\"calculations\"", "id=\"printing\"", "id=\"preferences\"",
                              "id=\"update\""})
        EXPECT_TRUE(html.contains(QLatin1String(topic))) << topic;
}

} // namespace

} // namespace karvo::test
