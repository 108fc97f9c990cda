// The statement file through the real window: every field typed, saved, closed and reopened;
// the save and close questions with scripted answers; statement files that are not as the
// window writes them.
#include "tests/statement/windowtest.h"

#include "statement/statementfields.h"
#include "statement/statementfile.h"

#include "dbf/dbftable.h"
#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/coptiongroup.h"
#include "framework/supertimer.h"
#include "core/settingsstore.h"
#include "tests/support/dbfread.h"

#include <QJsonArray>
#include <QMap>
#include <QProcess>

#include <functional>

#include <csignal>
#include <sys/resource.h>

using namespace karvo;
using karvo::statement::FieldClass;
using karvo::statement::StatementFields;
using karvo::statement::StatementFile;
using Answer = karvo::MessageBoxes::Answer;

namespace {

using StatementWindowFileTest = karvo::test::StatementWindowTest;

// Keys and values in file order, as an independent reader sees them.
QList<std::pair<QString, QString>> recordsOf(const QString &path)
{
    // A list rather than a map, so that the order of the records and a key written twice both show
    // in comparisons. Both columns are trimmed: blanks at the end of a value cannot be told apart
    // here, and the tests that need them compare bytes.
    QList<std::pair<QString, QString>> out;
    for (const auto &r : karvo::test::dbfreadDump(path)["records"].toArray())
        out.append({r.toObject()["theKey"].toString().trimmed(), r.toObject()["theData"].toString().trimmed()});
    return out;
}

// Two snapshots carry this test. "typed" holds each text as it went in, "shown" holds what the
// fields read once all calculations have run. The saved file and the reopened window are compared
// with "shown", because a calculation may have replaced what was typed.
TEST_F(StatementWindowFileTest, EveryStoredFieldTypedInTheWindowComesBackFromTheFile)
{
    open(blank());
    QMap<QString, QString> typed;
    int n = 0;
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        for (oxbase *c : window->pageControls(page)) {
            auto *box = qobject_cast<ceditbox *>(c);
            // Text boxes without storage are passed over, as their contents do not go into the
            // file.
            if (!box || !c->property("hasStorage").toBool())
                continue;
            const QString name = c->objectName();
            ASSERT_TRUE(box->isEnabled()) << qPrintable(name);
            ++n;
            // The running number makes each text different, so a value that lands in the wrong
            // field is noticed.
            QString text = QStringLiteral("v%1 %2").arg(n).arg(name);
            if (name == u"lineD")
                text = QStringLiteral("Ann Smith\n12 Main Street");
            else if (name.contains(QLatin1String("Date")))
                text = QStringLiteral("03/%1/2004").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
            // Typing goes through key events, with the line break of lineD sent as the Return key.
            // The field then reads it as a carriage return and line feed, so "Ann Smith\n12 Main
            // Street" is expected back with \r\n in the middle.
            typeInto(page, name, text);
            const QString stored = QString(text).replace(u'\n', QStringLiteral("\r\n"));
            // Read while the focus is still in the box, before leave() moves it on. The later
            // snapshot is taken separately for this reason.
            EXPECT_EQ(field(name), stored) << qPrintable(name);
            typed.insert(name, stored);
            leave();
        }
    }
    // The loop skips silently whatever is not a stored text box, so the count is what shows that
    // none was missed. A text box added to or taken from the form changes this number.
    EXPECT_EQ(n, 293);
    EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(boxes.shown.join(u'\n'));
    // Each option group gets its last option and each check box turns over; line 1203 is
    // switched off last, since that disables its other controls.
    ccheckbox *line1203Switch = nullptr;
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        window->controller()->setActivePage(page);
        for (oxbase *c : window->pageControls(page)) {
            if (auto *group = qobject_cast<coptiongroup *>(c)) {
                // Buttons are numbered from 1, so the count is also the index of the last one, and
                // the field holds that index as text: a group of two buttons reads "2".
                const int last = group->group()->buttonCount();
                group->group()->button(last)->click();
                EXPECT_EQ(field(c->objectName()), QString::number(last)) << qPrintable(c->objectName());
            } else if (auto *check = qobject_cast<ccheckbox *>(c)) {
                // The switch is set aside here and clicked after the loop. It starts on and goes
                // to "F", whereas the other check boxes start off and go to "T".
                if (c->objectName() == u"Line1203EnableCheckbox") {
                    line1203Switch = check;
                    continue;
                }
                check->box()->click();
                EXPECT_EQ(field(c->objectName()), "T") << qPrintable(c->objectName());
            }
        }
    }
    ASSERT_TRUE(line1203Switch);
    window->controller()->setActivePage(11);
    line1203Switch->box()->click();
    EXPECT_EQ(field("Line1203EnableCheckbox"), "F");
    ASSERT_TRUE(dirty());

    // Taken after the last click and before the save, so it holds the state that the file must
    // reproduce, calculated boxes included.
    QMap<QString, QString> shown;
    for (const QString &key : StatementFields::storedKeys())
        shown.insert(key, field(key));
    // What the agent typed stays in the boxes no calculation fills (totals, carried lines and
    // the agent's name are the program's).
    for (const char *kept : {"lineD", "lineH", "line101", "line6", "seller1", "line901StartDate", "line1301",
                             "line1101Borrower", "line704"})
        EXPECT_EQ(shown.value(kept), typed.value(kept)) << kept;

    const QString saved = folder.file("Statements/round_trip.dbf");
    // The chosen name has a blank and no extension. The file is expected as round_trip.dbf, with
    // the blank turned into an underscore and the extension added.
    chooser.answers = {folder.file("Statements/round trip")};
    window->barButton("saveAsBtn")->click();
    ASSERT_TRUE(QFile::exists(saved)) << qPrintable(boxes.shown.join(u'\n'));
    EXPECT_FALSE(dirty());
    // filesIn lists hidden files too, so a working file left behind by the save would fail this as
    // well.
    EXPECT_EQ(karvo::test::filesIn(statements()), QStringList{"round_trip.dbf"});

    // Exactly the caption, the clock and each stored key once, in that order.
    const auto records = recordsOf(saved);
    // Two records for the caption and the clock, then 304 stored keys. A new stored field changes
    // this number here and in the other tests that expect 306.
    ASSERT_EQ(records.size(), 306);
    QStringList keys;
    for (const auto &[key, value] : records)
        keys.append(key);
    // Comparing whole lists checks order, gaps and repeated keys at once. The loop below relies on
    // it when it starts at index 2, past the caption and the clock.
    EXPECT_EQ(keys, QStringList({"formcaption", "csupertimer1"}) + StatementFields::storedKeys());
    EXPECT_EQ(records[0].second, "round_trip.dbf");
    // The clock runs on real time in this test, so its value is not fixed. Its length is:
    // "000:00:00" has nine characters.
    EXPECT_EQ(records[1].second.size(), 9);
    for (qsizetype i = 2; i < records.size(); ++i)
        EXPECT_EQ(records[i].second, shown.value(records[i].first)) << qPrintable(records[i].first);

    window->barButton("exitBtn")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes.shown.isEmpty()) << "a saved statement closes without a question";
    // The first window is destroyed before the file is opened again, so what the second one shows
    // can come from the file alone.
    window.reset();

    open(saved);
    EXPECT_EQ(window->windowTitle(), "round_trip.dbf");
    for (const QString &key : StatementFields::storedKeys())
        EXPECT_EQ(field(key), shown.value(key)) << qPrintable(key);
    // Loading the values and calculating from them must not count as a change by the user.
    EXPECT_FALSE(dirty());
    window.reset();
    EXPECT_EQ(recordsOf(saved), records) << "opening and closing writes nothing";
}


// Two rounds are needed. The first save may change the boxes that calculations fill, so it is
// compared value by value. After it the file already holds the calculated texts, and the second
// save can be compared byte by byte.
TEST_F(StatementWindowFileTest, OpenedAndSavedWithoutAnEditTheFileStaysByteForByte)
{
    // The clock stands still so that the csupertimer1 record cannot differ between the two saves,
    // which would break the byte comparison.
    karvo::test::FakeClock clock;
    statement::KarvoForm::setClockSource(&clock);
    // Every text box holds the longest value its field takes, with a no-break space, a lone line
    // feed, a lone carriage return and a pair of them; the other controls a value of their kind.
    const auto longest = [](int n) {
        // The text is filled up to 254 characters with letters chosen by position. For n = 1 the
        // fixed part is 28 characters long, so the filling starts with 28 % 26 = 2, a "c", and
        // ends at position 253 with 253 % 26 = 19, a "t". Ending in a letter means that the trim
        // in recordsOf takes nothing away.
        QString v = QStringLiteral("%1 Ann\u00A0Smith\nMain\rStreet\r\n\u00E9\u20AC ").arg(n);
        while (v.size() < 254)
            v += QLatin1Char(char('a' + v.size() % 26));
        return v;
    };
    QList<std::pair<QString, QString>> values;
    QMap<QString, QString> given;
    int n = 0;
    for (const statement::StatementField &f : StatementFields::all()) {
        const QString key = QString::fromUtf8(f.name);
        // The field table can name a key more than once. "given" also serves as the record of keys
        // already seen, so each key is written once.
        if (!f.stored || given.contains(key))
            continue;
        QString v;
        switch (f.fieldClass) {
        case FieldClass::EditBox: v = longest(++n); break;
        case FieldClass::OptionGroup: v = QStringLiteral("1"); break;
        case FieldClass::CheckBox: v = QStringLiteral("T"); break;
        default: v = QStringLiteral("F"); break;
        }
        values.append({key, v});
        given.insert(key, v);
    }
    const QString path = folder.file("Statements/exact.dbf");
    // The caption equals the file's own name and the clock stands at zero, as the window would
    // have them, so neither is a reason for the saved file to differ.
    ASSERT_TRUE(StatementFile::write(path, "exact.dbf", "000:00:00", values));

    // The first save writes what the opening's calculations put into their boxes; every other
    // value goes back exactly as it was read.
    open(path);
    // Unlike typed text, a value read from the file keeps its lone line feed; it is not turned
    // into a carriage return and line feed.
    EXPECT_EQ(field("lineD"), given.value("lineD"));
    // saveIt is called directly because the statement is unchanged, and the Save button does
    // nothing for an unchanged statement.
    ASSERT_TRUE(window->controller()->saveIt(path));
    window.reset();
    const auto first = recordsOf(path);
    int kept = 0;
    for (const auto &[key, value] : first) {
        // The caption and the clock are not in "given", so they pass here and add 0 to the count.
        // A stored value that came back the same adds 1. What falls through is a stored value that
        // changed.
        if (!given.contains(key) || value == given.value(key)) {
            kept += given.contains(key);
            continue;
        }
        // A box a calculation fills holds the calculation's text (or another box's value, as the
        // agent's name is line H), never an altered copy of what was read.
        EXPECT_TRUE(!value.contains(QStringLiteral("Ann")) || given.values().contains(value)) << qPrintable(key);
    }
    // Without this lower bound the loop would also pass if nearly all values had been replaced by
    // texts without "Ann" in them.
    EXPECT_GT(kept, 200) << "the names, dates and amounts no calculation writes";
    for (const char *key : {"lineD", "lineE", "lineH", "line6", "line101", "seller1"})
        EXPECT_EQ(readCFG(path, key), given.value(key)) << key;
    EXPECT_TRUE(readCFG(path, "lineD").contains(QStringLiteral("Main\rStreet"))) << "a lone carriage return stays lone";

    // Opened again and saved without an edit: not a byte changes.
    const QByteArray saved = karvo::test::fileBytes(path);
    // This window reads back the calculated texts that the first save wrote, so calculating again
    // must give the same ones.
    open(path);
    EXPECT_FALSE(dirty());
    ASSERT_TRUE(window->controller()->saveIt(path));
    window.reset();
    EXPECT_EQ(karvo::test::fileBytes(path), saved);
    // The clock is a local of this test, so it is taken out before it goes out of scope; TearDown
    // runs after that.
    statement::KarvoForm::setClockSource(nullptr);
}

// ---- the save and close questions ------------------------------------------------------------

// Writes to files stop at a size while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Going over the file size limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored the write fails with an error instead, and that is the failure the
        // save has to handle.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights. The limit holds for the whole process, so an
        // object of this class should live no longer than the save under test.
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes first and the handler second. In the other order a write in between could
        // end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // False when the limit could not be set. The test checks it, since without the limit a save
    // would succeed and the case would fail misleadingly.
    bool active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

enum class Start { Blank, Mine };
// Exit and CloseBox ask the same first question, but when the save then fails the box is titled
// "Exit" for one and "Unload" for the other.
enum class Command { Save, SaveAs, Exit, CloseBox };
// NoTemplateTable takes away Inis/default.dbf, without which a new statement file cannot be made.
// DiskFull lets a write begin and then fail part-way.
enum class Fault { None, NoTemplateTable, DiskFull };

struct SaveCase {
    const char *what;
    Start start;
    bool change;
    Command command;
    QStringList chosen; // names below Statements/; "" cancels the dialog
    // Given in the order the boxes appear. The list must fit exactly, as the test also checks that
    // no answer is left over.
    QList<Answer> answers;
    Fault fault;
    bool staysOpen;
    // Checked, like the caption, only when staysOpen is true.
    bool staysChanged;
    const char *caption; // when it stays open
    // In the order of the directory listing, by name without regard to case, so mine.dbf comes
    // before Smith_Jones.dbf.
    QStringList files;   // Statements/ afterwards
    QStringList shown;   // the boxes, "title: " and the start of the first line
    const char *savedIn; // the file that now holds the window's statement; nullptr: none written
};

// The table test compares these as beginnings of the recorded text, so "overwrite" can stop before
// the file name. The damaged-file test compares saveChanges, failedSave and exitAnyway as whole
// texts, so those cannot be shortened.
const QString saveChanges = "Save Changes: The contents of this form have changed.";
const QString goOn = "Save As File: You have canceled this operation";
const QString overwrite = "Save As File: The file \"";
const QString refused = "Save As File: You cannot write to the Default form.";
const QString failedSave = "Save File: A failure or error occured while saving this";
const QString failedSaveAs = "Save As File: A failure or error occured while saving this";
const QString exitAnyway = "Exit: A failure or error occured while saving this";
const QString unloadAnyway = "Unload: A failure or error occured while saving this";

TEST_F(StatementWindowFileTest, SaveAndCloseFollowTheAnswers)
{
    using enum Start;
    using enum Command;
    using enum Fault;
    const QStringList mine{"mine.dbf"};
    // A declined overwrite differs by command: Save As adds its failure box, while Exit just keeps
    // the window open, with no further question. The name with "../" leads out of Statements to
    // the blank template itself, which is how the refusal is reached.
    const SaveCase cases[] = {
        {"Save of an unchanged statement does nothing", Blank, false, Save, {}, {}, None, true, false, "Untitled", mine, {}, nullptr},
        {"Save of a new statement asks for a name", Blank, true, Save, {"Smith Jones"}, {}, None, true, false,
         "Smith_Jones.dbf", {"mine.dbf", "Smith_Jones.dbf"}, {}, "Smith_Jones.dbf"},
        {"a cancelled dialog and Yes save under the caption", Blank, true, Save, {""}, {Answer::Yes}, None, true, false,
         "Untitled.dbf", {"mine.dbf", "Untitled.dbf"}, {goOn}, "Untitled.dbf"},
        {"a cancelled dialog and No write nothing", Blank, true, Save, {""}, {Answer::No}, None, true, true, "Untitled",
         mine, {goOn}, nullptr},
        {"the blank template's name is refused", Blank, true, SaveAs, {"../Kvoforms/default.dbf"},
         {Answer::Ok, Answer::Ok}, None, true, true, "Untitled", mine, {refused, failedSaveAs}, nullptr},
        {"Save As of an unchanged statement writes", Mine, false, SaveAs, {"copy"}, {}, None, true, false, "copy.dbf",
         {"copy.dbf", "mine.dbf"}, {}, "copy.dbf"},
        {"a declined overwrite is a cancelled save", Blank, true, SaveAs, {"mine"}, {Answer::No, Answer::Ok}, None,
         true, true, "Untitled", mine, {overwrite, failedSaveAs}, nullptr},
        {"an accepted overwrite writes", Blank, true, SaveAs, {"mine.dbf"}, {Answer::Yes}, None, true, false,
         "mine.dbf", mine, {overwrite}, "mine.dbf"},
        {"Save of an opened statement writes in place", Mine, true, Save, {}, {}, None, true, false, "mine.dbf", mine,
         {}, "mine.dbf"},
        {"Exit of an unchanged statement asks nothing", Mine, false, Exit, {}, {}, None, false, false, "", mine, {},
         nullptr},
        {"Exit, Cancel keeps the window", Mine, true, Exit, {}, {Answer::Cancel}, None, true, true, "mine.dbf", mine,
         {saveChanges}, nullptr},
        {"Exit, No closes without writing", Mine, true, Exit, {}, {Answer::No}, None, false, false, "", mine,
         {saveChanges}, nullptr},
        {"Exit, Yes saves in place and closes", Mine, true, Exit, {}, {Answer::Yes}, None, false, false, "", mine,
         {saveChanges}, "mine.dbf"},
        {"Exit of a new statement, Yes, a declined overwrite keeps the window", Blank, true, Exit, {"mine"},
         {Answer::Yes, Answer::No}, None, true, true, "Untitled", mine, {saveChanges, overwrite}, nullptr},
        {"Exit of a new statement, Yes, a cancelled dialog and No keep the window", Blank, true, Exit, {""},
         {Answer::Yes, Answer::No}, None, true, true, "Untitled", mine, {saveChanges, goOn}, nullptr},
        {"the close box, a file that cannot be made, No keeps the window", Blank, true, CloseBox, {"new"},
         {Answer::Yes, Answer::No}, NoTemplateTable, true, true, "Untitled", mine, {saveChanges, unloadAnyway}, nullptr},
        {"the close box, a file that cannot be made, Yes closes without writing", Blank, true, CloseBox, {"new"},
         {Answer::Yes, Answer::Yes}, NoTemplateTable, false, false, "", mine, {saveChanges, unloadAnyway}, nullptr},
        {"a Save that fails part-way leaves the old file whole", Mine, true, Save, {}, {Answer::Ok}, DiskFull, true,
         true, "mine.dbf", mine, {failedSave}, nullptr},
        {"Exit, Yes, a save that fails part-way, No keeps the window", Mine, true, Exit, {}, {Answer::Yes, Answer::No},
         DiskFull, true, true, "mine.dbf", mine, {saveChanges, exitAnyway}, nullptr},
        {"a Save As that fails part-way leaves no new file", Mine, true, SaveAs, {"new"}, {Answer::Ok}, DiskFull, true,
         true, "mine.dbf", mine, {failedSaveAs}, nullptr},
    };
    const QString minePath = folder.file("Statements/mine.dbf");
    const QString templateTable = folder.file("Inis/default.dbf");
    // Kept in memory because some cases delete the table, and the cases after them need it to make
    // new files.
    const QByteArray templateTableBytes = karvo::test::fileBytes(templateTable);
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &name : karvo::test::filesIn(statements()))
            QFile::remove(statements() + u'/' + name);
        // A statement of an older program: a few records only.
        ASSERT_TRUE(StatementFile::write(minePath, "mine.dbf", "000:00:07", {{"line101", "1000"}}));
        // This file starts without line6 and with few records. So "F-1" in line6, or a full set of
        // 306 records, shows that the window has written it.
        const QByteArray mineBytes = karvo::test::fileBytes(minePath);
        open(c.start == Start::Blank ? blank() : minePath);
        if (c.change) {
            typeInto(1, "line6", "F-1");
            leave();
        }
        chooser.answers.clear();
        // An empty name stays an empty text, which the chooser returns as a cancelled dialog.
        // Joined to the folder it would become a path and no longer count as cancelled.
        for (const QString &name : c.chosen)
            chooser.answers.append(name.isEmpty() ? QString() : statements() + u'/' + name);
        boxes.answers = c.answers;
        // Cleared after opening and typing, so the boxes compared below are those of the command
        // alone.
        boxes.shown.clear();
        {
            // The fault begins after the window is open and changed, and the limit ends with this
            // block, so the restoring and checking below can write files again.
            std::unique_ptr<FileSizeLimit> limit;
            if (c.fault == Fault::NoTemplateTable) {
                ASSERT_TRUE(QFile::remove(templateTable));
            }
            if (c.fault == Fault::DiskFull) {
                // Less than a full statement takes, so the save gets under way and then fails.
                limit = std::make_unique<FileSizeLimit>(20000);
                ASSERT_TRUE(limit->active());
            }
            switch (c.command) {
            case Command::Save: window->barButton("saveBtn")->click(); break;
            case Command::SaveAs: window->barButton("saveAsBtn")->click(); break;
            case Command::Exit: window->barButton("exitBtn")->click(); break;
            case Command::CloseBox: window->close(); break;
            }
        }
        // Put back before the checks, so that a failed check cannot leave the table missing.
        if (c.fault == Fault::NoTemplateTable) {
            QFile restore(templateTable);
            ASSERT_TRUE(restore.open(QIODevice::WriteOnly));
            restore.write(templateTableBytes);
        }

        // A closed window is hidden but still exists until the reset at the end of the round, so
        // it can be asked.
        EXPECT_EQ(window->isVisible(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(dirty(), c.staysChanged);
            EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        }
        EXPECT_EQ(karvo::test::filesIn(statements()), c.files);
        // An ASSERT, because the loop below uses the same index for both lists.
        ASSERT_EQ(boxes.shown.size(), c.shown.size()) << qPrintable(boxes.shown.join(u'\n'));
        for (qsizetype i = 0; i < c.shown.size(); ++i)
            EXPECT_TRUE(boxes.shown[i].startsWith(c.shown[i])) << qPrintable(boxes.shown[i]);
        EXPECT_TRUE(boxes.answers.isEmpty()) << "every scripted answer was asked for";
        if (c.savedIn) {
            const QString saved = statements() + u'/' + QString::fromUtf8(c.savedIn);
            // Without a change line6 is empty, as mine.dbf was written without it.
            EXPECT_EQ(readCFG(saved, "line6"), c.change ? "F-1" : "");
            EXPECT_EQ(readCFG(saved, "formcaption"), QString::fromUtf8(c.savedIn));
            EXPECT_EQ(recordsOf(saved).size(), 306);
        }
        // mine.dbf must keep its bytes unless it is the file this case saves to. That covers a
        // Save As to another name and a save that fails part-way.
        if (!c.savedIn || QString::fromUtf8(c.savedIn) != u"mine.dbf") {
            EXPECT_EQ(karvo::test::fileBytes(minePath), mineBytes) << "the old file is as it was";
        }
        window.reset();
    }
}

// ---- statement files the window did not write ------------------------------------------------

TEST_F(StatementWindowFileTest, AFileWithMissingOrUnknownKeysOpensWithWhatItHoldsAndKeepsTheRest)
{
    // The file is built record by record, with the clock last instead of second, so opening has to
    // find records by key and not by position.
    const QString path = folder.file("Statements/older.dbf");
    ASSERT_TRUE(makeCFG(path));
    const std::pair<const char *, const char *> records[] = {
        {"formcaption", "older.dbf"}, {"line101", "5000"}, {"lineD", "Ann Smith"},
        {"futureField", "keep me"}, {"LINE102", "another key"}, {"csupertimer1", "000:05:00"},
    };
    for (const auto &[key, value] : records)
        ASSERT_TRUE(writeCFG(path, key, value));
    const QByteArray before = karvo::test::fileBytes(path);

    open(path);
    EXPECT_EQ(window->windowTitle(), "older.dbf");
    // Hours and minutes only: "000:05:00" is compared as "000:05", which leaves room for the
    // seconds to move on.
    EXPECT_EQ(window->clock()->getValue().left(6), "000:05");
    // Keys the file lacks show their empty state: no text, "0" or "F". line102 is empty although
    // the file has LINE102, because keys differ by case.
    const std::pair<const char *, const char *> shown[] = {
        {"line101", "5000"}, {"lineD", "Ann Smith"}, {"line102", ""}, {"Line1", "0"},
        {"Line1203EnableCheckbox", "F"}, {"line700at", ""},
    };
    for (const auto &[name, value] : shown)
        EXPECT_EQ(field(name), value) << name;
    EXPECT_FALSE(dirty());
    window->barButton("exitBtn")->click();
    EXPECT_TRUE(boxes.shown.isEmpty());
    window.reset();
    EXPECT_EQ(karvo::test::fileBytes(path), before) << "opening writes nothing";

    // A save adds the missing keys and leaves the records it does not know as they were.
    open(path);
    typeInto(1, "line6", "F-2");
    leave();
    window->barButton("saveBtn")->click();
    EXPECT_FALSE(dirty());
    EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(boxes.shown.join(u'\n'));
    const auto after = recordsOf(path);
    // Of the six records made above, four have keys the window knows and are part of the 306. The
    // other two, futureField and LINE102, come on top.
    EXPECT_EQ(after.size(), 306 + 2);
    QMap<QString, QString> onDisk;
    for (const auto &[key, value] : after)
        onDisk.insert(key, value);
    EXPECT_EQ(onDisk.value("futureField"), "keep me");
    EXPECT_EQ(onDisk.value("LINE102"), "another key");
    EXPECT_EQ(onDisk.value("line101"), "5000");
    EXPECT_EQ(onDisk.value("line6"), "F-2");
    EXPECT_EQ(onDisk.value("line102"), "");
}

// An unreadable file opens as an empty statement that can still be edited, but each save into it
// must fail with a box and leave its bytes alone. The window stays changed, so nothing typed is
// lost without a question.
TEST_F(StatementWindowFileTest, ADamagedFileOpensEmptyAndIsNeverWrittenOver)
{
    const struct {
        const char *what;
        std::function<bool(const QString &)> make;
    } damaged[] = {
        {"not a table", [](const QString &p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray("line101=5000\n").repeated(40)) > 0;
         }},
        {"an empty file", [](const QString &p) {
             // Opening for writing creates the file, and nothing is put into it.
             QFile f(p);
             return f.open(QIODevice::WriteOnly);
         }},
        {"a table without theKey and theData", [](const QString &p) {
             // A valid table, so it is the missing columns that make it unusable as a statement.
             return dbf::DbfTable::create(p, {dbf::Field::character("name", 20)}) == dbf::Status::Ok;
         }},
        {"a statement cut short", [this](const QString &p) {
             if (!StatementFile::write(p, "cut.dbf", "000:00:01", {{"line101", "5000"}, {"lineD", "Ann"}}))
                 return false;
             const QByteArray whole = karvo::test::fileBytes(p);
             QFile f(p);
             // A dBASE header has 32 bytes, followed by 32 for each column. 40 bytes therefore end
             // inside the description of the first column, before any record.
             return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(whole.left(40)) == 40;
         }},
    };
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.what);
        const QString path = folder.file("Statements/damaged.dbf");
        QFile::remove(path);
        ASSERT_TRUE(d.make(path));
        const QByteArray before = karvo::test::fileBytes(path);

        open(path);
        EXPECT_EQ(window->windowTitle(), "");
        EXPECT_EQ(window->clock()->getValue().left(6), "000:00");
        EXPECT_EQ(field("line101"), "");
        EXPECT_EQ(field("Line1"), "0");
        EXPECT_FALSE(dirty());

        // Boxes from the opening are not part of what is compared next.
        boxes.shown.clear();
        typeInto(1, "line6", "F-3");
        leave();
        boxes.answers = {Answer::Ok};
        window->barButton("saveBtn")->click();
        EXPECT_EQ(boxes.shown, QStringList{failedSave});
        EXPECT_TRUE(dirty());
        EXPECT_EQ(karvo::test::fileBytes(path), before);

        // Closing: the save fails again, and No to closing anyway keeps the statement.
        boxes.shown.clear();
        boxes.answers = {Answer::Yes, Answer::No};
        window->barButton("exitBtn")->click();
        EXPECT_EQ(boxes.shown, (QStringList{saveChanges, exitAnyway}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(field("line6"), "F-3");
        EXPECT_EQ(karvo::test::fileBytes(path), before);
        // The failed saves must not leave a new or hidden file beside the damaged one.
        EXPECT_EQ(karvo::test::filesIn(statements()), QStringList{"damaged.dbf"});
        window.reset();
    }
}

// The other agent of the test below: a second program on the same statement, in a process of
// its own. It opens the file named in its environment, types a price and saves. It runs only
// when that test starts it.
TEST_F(StatementWindowFileTest, DISABLED_SecondInstanceChangesAndSaves)
{
    // The path leads into the start folder of the test that launched this process, not into the
    // one this process's own fixture made. Without the variable the test fails at once.
    const QString path = qEnvironmentVariable("KARVO_TEST_SECOND_INSTANCE");
    ASSERT_FALSE(path.isEmpty());
    open(path);
    typeInto(2, "line101", qEnvironmentVariable("KARVO_TEST_SECOND_PRICE"));
    leave();
    window->controller()->saveBtnClick(false);
    // A failed check here makes the process end with a nonzero code, which is how the launching
    // test learns of it.
    EXPECT_FALSE(dirty());
    EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(boxes.shown.join(u'\n'));
}

// Two agents on one statement in a shared folder: nothing is locked, but the later Save sees
// that the file changed since its window opened it and asks before it overwrites the change.
TEST_F(StatementWindowFileTest, TwoInstancesOnOneStatementTheLaterSaveAsks)
{
    const QString path = statements() + "/shared.dbf";
    ASSERT_TRUE(StatementFile::write(path, "shared.dbf", "000:00:00", {{"line101", "100000.00"}}));
    // This window must read the file before the other process saves, or there would be no later
    // change for it to notice.
    open(path);
    typeInto(2, "line101", "111000.00");
    leave();

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KARVO_TEST_SECOND_INSTANCE", path);
    env.insert("KARVO_TEST_SECOND_PRICE", "222000.00"); // the same length: only the bytes tell
    env.insert("QT_QPA_PLATFORM", "offscreen");
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::MergedChannels);
    // The same test program is started again, narrowed to the one test. That test is disabled for
    // ordinary runs, so the second argument is needed to run it.
    other.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=StatementWindowFileTest.DISABLED_SecondInstanceChangesAndSaves",
                 "--gtest_also_run_disabled_tests"});
    // Waits up to two minutes. From here on the other agent's save is complete on disk.
    ASSERT_TRUE(other.waitForFinished(120000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAll().toStdString();
    ASSERT_EQ(readCFG(path, "line101"), "222000.00");

    const QString question = "Save File: This form's file has changed since you opened or last saved it:";
    // No: the other agent's statement stays on disk, this window stays changed.
    boxes.answers = {Answer::No};
    window->controller()->saveBtnClick(false);
    EXPECT_EQ(boxes.shown, QStringList{question});
    EXPECT_TRUE(dirty());
    // Index 2 follows the caption and the clock. line101 was the third record when the file was
    // made, and the other agent's save left it there.
    EXPECT_EQ(recordsOf(path).value(2), (std::pair<QString, QString>{"line101", "222000.00"}));
    // Closing asks to save first; Yes and then No to the overwrite keep the window open.
    boxes.shown.clear();
    boxes.answers = {Answer::Yes, Answer::No};
    window->controller()->exitBtnClick(true);
    EXPECT_EQ(boxes.shown, (QStringList{"Save Changes: The contents of this form have changed.", question}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dirty());
    EXPECT_EQ(readCFG(path, "line101"), "222000.00");
    // Yes overwrites; from then on this window's own saves ask nothing.
    boxes.shown.clear();
    boxes.answers = {Answer::Yes};
    window->controller()->saveBtnClick(false);
    EXPECT_FALSE(dirty());
    EXPECT_EQ(readCFG(path, "line101"), "111000.00");
    typeInto(2, "line101", "333000.00");
    leave();
    window->controller()->saveBtnClick(false);
    // The list was not cleared after the accepted overwrite, so the single question in it is that
    // earlier one and the second save has added none.
    EXPECT_EQ(boxes.shown, QStringList{question});
    EXPECT_FALSE(dirty());
    EXPECT_EQ(readCFG(path, "line101"), "333000.00");
}

} // namespace
