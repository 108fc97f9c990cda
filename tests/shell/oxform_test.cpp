// The window controller base, the page set, the bar buttons and the clock wrapper.
#include "classes/sounds.h"
#include "framework/clocksource.h"
#include "framework/csupertimer.h"
#include "framework/messageboxes.h"
#include "tests/support/scriptedboxes.h"
#include "framework/objecttree.h"
#include "framework/oxbuttons.h"
#include "framework/oxform.h"
#include "framework/oxpageframe.h"
#include "framework/oxpageset.h"
#include "framework/supertimer.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "tests/support/startfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace karvo::test {
namespace {

// Tests the controller base class and its companion widgets on plain widgets, without starting the
// shell. After the number checks, ControllerTest builds a window with a recording controller and
// three controls, and scripts the message boxes and the file chooser. Values then travel between
// the controls and tables in a private start folder, with the imDirty properties of window and
// controls deciding what a save does. The last tests cover page order in the page frame and the
// clock wrapper, which runs on a fake time source.
TEST(VerifyNumber, Scores)
{
    struct Case {
        const char *text;
        // 0 is a complete number, 1 a text that begins like one but is unfinished or breaks off,
        // such as "1E+" or "1.2.3", and 2 is no number. Leading blanks and the exponent letter d
        // are accepted. A trailing blank scores 1 after two digits ("12 ") but 2 after one ("5 ").
        int score;
    } cases[] = {{"123.45", 0}, {"+5", 0}, {"  12", 0}, {"1e5", 0}, {"-.5", 0}, {"-1.5E+3", 0}, {"1d5", 0},
                 {"", 1},       {"-", 1},  {"1E", 1},   {"1E+", 1}, {"12 ", 1}, {"1.2.3", 1},   {"12a", 2},
                 {"$5", 2},     {"e5", 2}, {"1 2", 2},  {"5 ", 2}};
    for (const Case &c : cases)
        EXPECT_EQ(oxform::verifyNumeric(QString::fromLatin1(c.text)), c.score) << c.text;
    // The results fit the 1-based position of the first offending character, negative where the
    // score is 2: "12 " stops at 3, "1 " at 2 and "abc" at 1. A value that is not text gives -1
    // even when it is a number.
    EXPECT_EQ(oxform::verifyNumber(QStringLiteral("12 ")), 3);
    EXPECT_EQ(oxform::verifyNumber(QStringLiteral("1 ")), -2);
    EXPECT_EQ(oxform::verifyNumber(QStringLiteral("abc")), -1);
    EXPECT_EQ(oxform::verifyNumber(QVariant(12)), -1);
    EXPECT_EQ(oxform::verifyNumeric(QVariant()), 2);
}

// A controller that records the file handlers its buttons call.
class RecordingController : public oxform {
public:
    // Only saveAsBtnClick is put in reach of the bar buttons; the open handler stays unregistered,
    // which BarButtonCallsItsHandlerWithFalse relies on.
    explicit RecordingController(QWidget *parent) : oxform(parent) { registerButtonHandlers({QStringLiteral("saveAsBtnClick")}); }
    QStringList calls;
    void saveAsBtnClick(bool show) override { calls.append(show ? "saveAs true" : "saveAs false"); }
    void formInit(int count, const QVariant &p1, const QVariant &, const QVariant &, const QVariant &,
                  const QVariant &) override
    {
        // Keeps the count and the first parameter only, enough to tell one opening from another.
        calls.append(QStringLiteral("formInit %1 %2").arg(count).arg(p1.toString()));
    }
};

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        globals() = Globals();
        MessageBoxes::install(&boxes);
        // Counts each request and uses up one scripted answer. With none left it hands back the
        // start it was given, which is what the cancelled save-as test runs on.
        oxform::installFileChooser([this](const QString &start, bool) {
            ++chooserCalls;
            return chooserAnswers.isEmpty() ? start : chooserAnswers.takeFirst();
        });
        window = std::make_unique<QWidget>();
        // The window owns the controller and the controls as their parent, so the raw pointers
        // stay valid until the window goes and are never deleted here.
        controller = new RecordingController(window.get());
        controller->setObjectName(QStringLiteral("oxForm1"));
        first = storedControl("first");
        second = storedControl("second");
        unstored = new oxbase(window.get());
        unstored->setObjectName(QStringLiteral("unstored"));
        // Takes this control out of loading and saving, while its imDirty flag is still reset with
        // the others.
        unstored->setProperty("hasStorage", false);
        table = folder.file(QStringLiteral("Statements/t.dbf"));
        ASSERT_TRUE(makeCFG(table));
    }
    void TearDown() override
    {
        // Both hooks are static and point into this fixture, the chooser through its captured
        // this. Left installed, they would dangle once the fixture is destroyed.
        MessageBoxes::install(nullptr);
        oxform::installFileChooser({});
    }
    oxbase *storedControl(const char *name)
    {
        auto *c = new oxbase(window.get());
        c->setObjectName(QString::fromLatin1(name));
        c->setValue(QString());
        return c;
    }
    // Sets the flags directly, on the window as well as the controls, because a save looks at the
    // window's flag before it writes anything.
    void markAllDirty()
    {
        for (oxbase *c : {first, second, unstored})
            c->setProperty("imDirty", true);
        window->setProperty("imDirty", true);
    }

    // Declared first and so destroyed last: the files are still there while the window and its
    // controls go.
    StartFolder folder;
    ScriptedBoxes boxes{MessageBoxes::Answer::No};
    QStringList chooserAnswers;
    int chooserCalls = 0;
    std::unique_ptr<QWidget> window;
    RecordingController *controller = nullptr;
    oxbase *first = nullptr;
    oxbase *second = nullptr;
    oxbase *unstored = nullptr;
    QString table;
};

TEST_F(ControllerTest, ReadUsesEachControlsOwnTable)
{
    const QString own = folder.file(QStringLiteral("Statements/own.dbf"));
    ASSERT_TRUE(makeCFG(own));
    ASSERT_TRUE(writeCFG(table, QStringLiteral("first"), QStringLiteral("from the file")));
    // A decoy: if the second control ignored its myCFGPath, it would pick up this value from the
    // common table.
    ASSERT_TRUE(writeCFG(table, QStringLiteral("second"), QStringLiteral("not this one")));
    ASSERT_TRUE(writeCFG(own, QStringLiteral("second"), QStringLiteral("from its own")));
    second->setProperty("myCFGPath", own);
    controller->readAsCFG(table);
    EXPECT_EQ(first->value().toString(), QStringLiteral("from the file"));
    EXPECT_EQ(second->value().toString(), QStringLiteral("from its own"));
    // Loading sets values but must not count as a change by the user.
    EXPECT_FALSE(window->property("imDirty").toBool());
}

TEST_F(ControllerTest, SaveWritesOnlyWhenDirtyAndAlwaysResets)
{
    first->setValue(QStringLiteral("typed"));
    // Only the control is marked, not the window, so the save writes nothing and yet clears the
    // control's flag.
    first->setProperty("imDirty", true);
    controller->saveAsCFG(table);
    EXPECT_EQ(readCFG(table, QStringLiteral("first")), QString());
    EXPECT_FALSE(first->property("imDirty").toBool());

    // Set to prove that a save resets the flags of its own window and leaves this global one
    // alone.
    globals().formDirty = true;
    markAllDirty();
    controller->saveAsCFG(table);
    EXPECT_EQ(readCFG(table, QStringLiteral("first")), QStringLiteral("typed"));
    // The unstored control was dirty too, but no entry may appear for it; a key without an entry
    // reads as an empty string.
    EXPECT_EQ(readCFG(table, QStringLiteral("unstored")), QString());
    for (oxbase *c : {first, second, unstored})
        EXPECT_FALSE(c->property("imDirty").toBool()) << c->objectName().toStdString();
    EXPECT_FALSE(window->property("imDirty").toBool());
    EXPECT_TRUE(globals().formDirty);
}

TEST_F(ControllerTest, FailedWriteKeepsTheWindowChanged)
{
    // A value the table's field cannot hold is refused by the store: the save must fail.
    first->setValue(QString(300, QLatin1Char('x')));
    markAllDirty();
    EXPECT_FALSE(controller->saveIt(table));
    // The flags have to survive a failed save, otherwise the next save would find nothing to write
    // and the user's input would be lost.
    EXPECT_TRUE(window->property("imDirty").toBool());
    EXPECT_TRUE(first->property("imDirty").toBool());
}

TEST_F(ControllerTest, SaveItSendsOnlyLowerCaseUntitledToSaveAs)
{
    markAllDirty();
    // The name "untitled.dbf" in lower case means "not named yet", so the save goes through the
    // chooser and lands in the chosen file.
    chooserAnswers = {folder.file(QStringLiteral("Statements/chosen.dbf"))};
    EXPECT_TRUE(controller->saveIt(QStringLiteral("untitled.dbf")));
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Statements/chosen.dbf"))));

    controller->setProperty("lastDir", QStringLiteral("\\Statements"));
    // The successful save above cleared the flags, so they are set again for the second round.
    markAllDirty();
    // The comparison is case-sensitive: with a capital U this is an ordinary file name, saved in
    // lastDir without another question to the chooser.
    EXPECT_TRUE(controller->saveIt(QStringLiteral("Untitled.dbf")));
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Statements/Untitled.dbf"))));
    EXPECT_EQ(controller->property("lastUsed").toString(), QStringLiteral("Untitled.dbf"));
    // An empty name is refused, not treated as untitled.
    EXPECT_FALSE(controller->saveIt(QString()));
}

TEST_F(ControllerTest, CancelledSaveAsAsksAboutUntitled)
{
    controller->setProperty("CFGDir", QStringLiteral("\\Statements"));
    markAllDirty();
    boxes.answers = {MessageBoxes::Answer::No};
    // No answer is scripted for the chooser, so the controller asks whether to save as untitled.
    // No gives false and leaves no file, Yes writes it into CFGDir.
    EXPECT_FALSE(controller->saveAsFile());
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Statements/untitled.dbf"))));
    boxes.answers = {MessageBoxes::Answer::Yes};
    EXPECT_TRUE(controller->saveAsFile());
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Statements/untitled.dbf"))));
    // The folder used becomes the last directory, although the user never picked one.
    EXPECT_EQ(controller->property("lastDir").toString(), QStringLiteral("\\Statements"));
    EXPECT_EQ(boxes.titles, (QStringList{"Save As File", "Save As File"}));
}

TEST_F(ControllerTest, SaveChangesFalseOnlyForAFailedSave)
{
    // Nothing is dirty yet, so there is nothing to ask; the titles at the end list only the two
    // later calls.
    EXPECT_TRUE(controller->saveChanges());
    markAllDirty();
    boxes.answers = {MessageBoxes::Answer::No};
    // Declining to save is a valid outcome, and the caller may go on. False is kept for a save
    // that was wanted and failed.
    EXPECT_TRUE(controller->saveChanges());
    // Yes, then a save that cannot create its file (the folder does not exist).
    controller->setProperty("lastUsed", QStringLiteral("/nonexistent/folder/x.dbf"));
    boxes.answers = {MessageBoxes::Answer::Yes};
    EXPECT_FALSE(controller->saveChanges());
    EXPECT_EQ(boxes.titles, (QStringList{"Save Changes", "Save Changes"}));
}

// The open handler reports a file it could not read and keeps the window's values then.
TEST_F(ControllerTest, OpenHandlerLoadsOrReports)
{
    struct Case {
        const char *name;
        const char *kind; // "table", "missing" or "damaged"
        bool show;
        const char *firstAfter;
        int messages;
    } cases[] = {{"table", "table", true, "from the file", 0},
                 {"missing", "missing", true, "old", 1},
                 {"damaged", "damaged", true, "old", 1},
                 {"quiet", "missing", false, "old", 0}};
    ASSERT_TRUE(writeCFG(table, QStringLiteral("first"), QStringLiteral("from the file")));
    for (const Case &c : cases) {
        QString path = table;
        if (QLatin1String(c.kind) == QLatin1String("missing"))
            path = folder.file(QStringLiteral("Statements/none.dbf"));
        if (QLatin1String(c.kind) == QLatin1String("damaged")) {
            path = folder.file(QStringLiteral("Statements/damaged.dbf"));
            // The file object leaves scope at the end of this block, which flushes and closes the
            // file before the handler opens it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("no table");
        }
        // Every case starts from a known value and an empty lastUsed, so what is read afterwards
        // comes from this case alone.
        first->setValue(QStringLiteral("old"));
        controller->setProperty("lastUsed", QString());
        boxes.titles.clear();
        chooserAnswers = {path};
        controller->openBtnClick(c.show);
        EXPECT_EQ(first->value().toString(), QString::fromLatin1(c.firstAfter)) << c.name;
        // The "quiet" case opens the same missing file with show false and expects no message.
        EXPECT_EQ(int(boxes.titles.count(QStringLiteral("Open"))), c.messages) << c.name;
        // A load clears the window's flag, a failed one must leave it set. Comparing with a
        // std::string compares the characters; two char pointers would compare addresses.
        EXPECT_EQ(window->property("imDirty").toBool(), c.firstAfter == std::string("old")) << c.name;
        EXPECT_EQ(controller->property("lastUsed").toString(),
                  c.firstAfter == std::string("old") ? QString() : QFileInfo(path).fileName())
            << c.name;
    }
}

TEST_F(ControllerTest, OpeningStoresTheParameters)
{
    oxform::openWindow(window.get(), {});
    EXPECT_EQ(window->property("myPcount").toInt(), 0);
    // Parameters that were not passed hold false, not an invalid value, so formInit can read all
    // five without checking the count.
    for (const char *p : {"myP1", "myP2", "myP3", "myP4", "myP5"})
        EXPECT_EQ(window->property(p), QVariant(false)) << p;
    EXPECT_EQ(window->property("ans"), QVariant(QString()));
    oxform::openWindow(window.get(), {QStringLiteral("a.dbf"), 2});
    EXPECT_EQ(window->property("myPcount").toInt(), 2);
    // Each opening calls formInit once. The "false" in the first entry is the default of the first
    // parameter turned into text.
    EXPECT_EQ(controller->calls, (QStringList{"formInit 0 false", "formInit 2 a.dbf"}));
}

TEST_F(ControllerTest, BarButtonCallsItsHandlerWithFalse)
{
    auto *button = new oxbtnsaveasbtn(window.get());
    EXPECT_FALSE(button->property("hasStorage").toBool());
    EXPECT_EQ(button->property("myHelpText").toString(), QStringLiteral("Save the current file under a new name"));
    EXPECT_EQ(button->button()->text(), QStringLiteral("Save &As"));
    // The button finds the controller through the window it sits in and passes false for show.
    button->click();
    EXPECT_EQ(controller->calls, QStringList{"saveAs false"});

    // A handler the window did not put in reach is not called, even by a bar button.
    controller->calls.clear();
    chooserCalls = 0;
    auto *open = new oxbtnopenbtn(window.get());
    open->click();
    EXPECT_TRUE(controller->calls.isEmpty());
    // The inherited open handler would consult the chooser, so a count of zero shows it did not
    // run either.
    EXPECT_EQ(chooserCalls, 0);
}

TEST_F(ControllerTest, SoundMemberIsASoundObject)
{
    auto *member = qobject_cast<sounds *>(controller->property("Sounds").value<QObject *>());
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member, controller->Sounds());
    // Without an audio device the sound fails quietly.
    controller->playSound(folder.file(QStringLiteral("Click.wav")));
    // The file name arrives in the member even when nothing can be played, which shows playSound
    // goes through this same object.
    EXPECT_EQ(member->soundfile(), folder.file(QStringLiteral("Click.wav")));
}

TEST(PageSet, TwoPagesWithoutTabs)
{
    oxpageset set;
    oxpageframe *frame = set.pageframe();
    // Pages are counted from 1, so page(2) below is the last one.
    EXPECT_EQ(frame->pageCount(), 2);
    EXPECT_FALSE(frame->tabsShown());
    EXPECT_EQ(frame->activePage(), 1);
    EXPECT_EQ(ObjectTree::child(&set, QStringLiteral("pageframe1")), frame);
    EXPECT_EQ(ObjectTree::logicalParent(frame->page(2)), frame);
    EXPECT_EQ(set.property("Pageframe1").value<QObject *>(), frame);
}

TEST(PageSet, ActivePageFollowsTabOrderNotNames)
{
    oxpageframe frame;
    frame.setPageCount(4);
    QWidget *page4 = frame.page(QStringLiteral("Page4"));
    // The order is now Page4, Page1, Page2, Page3. Numbers follow this order, so page(1) is Page4
    // and Page1 has moved to 2.
    frame.setPageOrder(page4, 1);
    EXPECT_EQ(frame.page(1), page4);
    EXPECT_EQ(frame.pageOrder(frame.page(QStringLiteral("Page1"))), 2);
    frame.setProperty("ActivePage", 1);
    EXPECT_EQ(frame.findChild<QStackedLayout *>()->currentWidget(), page4);
    // There are only four pages; a number out of range is ignored and the active page stays.
    frame.setActivePage(9);
    EXPECT_EQ(frame.activePage(), 1);
    frame.setTabsShown(true);
    frame.setCaption(page4, QStringLiteral("Fourth"));
    auto *tabs = frame.findChild<QTabBar *>();
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Fourth"));
    // QTabBar counts from 0 and the frame from 1, so index 2 makes page 3 active.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(frame.activePage(), 3);
}

// Time stands still until a test changes now, so elapsed time is exact and nothing has to wait.
class FakeSource final : public ClockSource {
public:
    qint64 now = 0;
    qint64 msecs() const override { return now; }
};

TEST(ClockWrapper, ValueIsTheClockTextAndSurvivesATable)
{
    StartFolder folder;
    globals() = Globals();
    FakeSource source;
    QWidget window;
    // Declared after its parent window, so it is destroyed first and leaves the parent's child
    // list. The other way round the window would delete an object that lives on the stack.
    csupertimer wrapper(&window, &source);
    // The object name is the key under which the value is stored in the table.
    wrapper.setObjectName(QStringLiteral("csupertimer1"));
    wrapper.setValue(QStringLiteral("012:34:56"));
    EXPECT_EQ(wrapper.value().toString(), QStringLiteral("012:34:56"));
    const QString table = folder.file(QStringLiteral("Statements/c.dbf"));
    ASSERT_TRUE(makeCFG(table));
    wrapper.saveCFG(table);
    EXPECT_EQ(readCFG(table, QStringLiteral("csupertimer1")), QStringLiteral("012:34:56"));
    // Wiped before loading, so the text read next can only have come from the table.
    wrapper.setValue(QStringLiteral("000:00:00"));
    wrapper.loadCFG(table);
    EXPECT_EQ(wrapper.value().toString(), QStringLiteral("012:34:56"));
    // A tick with no tick command does the clock's work only.
    wrapper.clock()->startClock();
    // The clock must be started before the source moves on, so that this second counts as elapsed:
    // 012:34:56 plus 1000 ms is 012:34:57.
    source.now += 1000;
    // Fires the timer's signal at once, without an event loop or a real second of waiting.
    QMetaObject::invokeMethod(wrapper.clock()->timer(), "timeout", Qt::DirectConnection);
    EXPECT_EQ(wrapper.value().toString(), QStringLiteral("012:34:57"));
}

} // namespace
} // namespace karvo::test
