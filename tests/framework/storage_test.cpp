// Loading and saving by key, through the command channel and directly, on real key/value tables
// read back with an independent dBASE reader.
#include "tests/framework/fixture.h"

#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccombobox.h"
#include "framework/ccspinner.h"
#include "framework/ceditbox.h"
#include "framework/coptiongroup.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "tests/support/dbfread.h"

#include <QFile>
#include <QJsonArray>

#include <functional>

namespace karvo::test {
namespace {

// Builds small key/value tables, places controls whose object names serve as keys, and moves
// values between the two, either by writing a command text into a control's "action" property or
// by calling loadCFG and saveCFG. A test then looks at the control's value, its oldValue and the
// dirty flags, or at the table itself. Saved tables are mostly read back through dump, so a save
// is not judged by the code that made it.
class StorageTest : public FrameworkTest {
public:
    // A file f and key k give the text "read"f"k", quotes included. An empty file or key leaves
    // its field empty, and the control falls back to its own. Both go in through one arg call, so
    // a percent sign in the path is not taken for a placeholder.
    static QString read(const QString &file, const QString &key)
    {
        return QStringLiteral("\"read\"%1\"%2\"").arg(file, key);
    }
    static QString save(const QString &file, const QString &key)
    {
        return QStringLiteral("\"save\"%1\"%2\"").arg(file, key);
    }
    // theKey -> theData of every record, read by dbfread.
    QMap<QString, QString> dump(const QString &path)
    {
        QString error;
        const QJsonObject table = dbfreadDump(path, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        QMap<QString, QString> out;
        // Field names are tried in capitals first and in mixed case second, so either spelling in
        // the table will do. Trimming removes the padding of fixed-width fields. When a key occurs
        // twice, the map keeps the data of the later record.
        for (const auto &record : table.value(QStringLiteral("records")).toArray())
            out.insert(record.toObject().value(QStringLiteral("THEKEY")).toString(record.toObject().value(QStringLiteral("theKey")).toString()).trimmed(),
                       record.toObject().value(QStringLiteral("THEDATA")).toString(record.toObject().value(QStringLiteral("theData")).toString()).trimmed());
        return out;
    }
};

TEST_F(StorageTest, LoadConvertsByTypeSetsOldValueAndMarksNothing)
{
    const QString file = makeTable(QStringLiteral("Inis/form.dbf"),
                                   {{"switch", "1"}, {"switchT", "T"}, {"share", "12abc"}, {"loanType", "2"}, {"combo", "A"},
                                    {"line101", "  125.50"}, {"amount", "3.50x"}, {"button", "F"}});
    auto *check = place<ccheckbox>(QStringLiteral("switch"));
    auto *checkT = place<ccheckbox>(QStringLiteral("switchT"));
    auto *spin = place<ccspinner>(QStringLiteral("share"));
    auto *group = place<coptiongroup>(QStringLiteral("loanType"));
    group->group()->setButtonCount(3);
    auto *combo = place<ccombobox>(QStringLiteral("combo"));
    // "A" stands at index 0 and 2, so the index checked at the end shows which of two equal items
    // a load selects.
    combo->combo()->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")});
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    auto *amount = place<ceditbox>(QStringLiteral("amount"));
    amount->setProperty("myType", QStringLiteral("N"));
    auto *missing = place<ceditbox>(QStringLiteral("notInTable"));
    // Given a text first, because an untouched box would be empty anyway and could not show that
    // the load cleared it.
    missing->setValue(QStringLiteral("was here"));
    auto *button = place<ccmndbtn>(QStringLiteral("button"));
    // Starts checked for the same reason: the stored "1" has to turn it off, which a box that
    // began unchecked would not prove.
    check->setValue(true);

    struct Case {
        oxbase *control;
        QVariant expected;
    };
    // The same kind of text converts differently by control: "12abc" gives the spinner 12 and
    // "3.50x" gives 3.5 in the box whose myType is N, while the box without that type keeps
    // "125.50" as text, its last zero included.
    const Case cases[] = {
        {check, false},             // only "T" is true for a load
        {checkT, true},
        {spin, 12.0},               // the number the text begins with
        {group, 2.0},               // option 2 chosen
        {combo, QStringLiteral("A")},
        {box, QStringLiteral("125.50")}, // the store trims
        {amount, 3.5},
        {missing, QString()},       // a missing key reads as the empty text
        {button, false},
    };
    for (const Case &c : cases) {
        // The key is left empty, so each control looks itself up by its object name.
        c.control->setProperty("action", read(file, QString()));
        EXPECT_EQ(c.control->value(), c.expected) << c.control->objectName().toStdString();
        EXPECT_EQ(c.control->property("oldValue"), c.expected) << c.control->objectName().toStdString();
    }
    EXPECT_EQ(combo->combo()->currentIndex(), 2) << "the last equal item";
    EXPECT_TRUE(group->group()->button(2)->isChecked());
    EXPECT_FALSE(windowDirty());
    EXPECT_FALSE(globals().formDirty);
}

TEST_F(StorageTest, SaveWritesStoredValueTextsThatAnotherReaderSees)
{
    // Only line101 exists beforehand, so this one loop covers both replacing a record and adding
    // the four that are absent.
    const QString file = makeTable(QStringLiteral("Inis/form.dbf"), {{"line101", "old"}});
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    auto *check = place<ccheckbox>(QStringLiteral("switch"));
    auto *spin = place<ccspinner>(QStringLiteral("share"));
    auto *group = place<coptiongroup>(QStringLiteral("loanType"));
    group->group()->setButtonCount(3);
    auto *button = place<ccmndbtn>(QStringLiteral("NextPage1"));
    // Given as a number, not a text, so the last zero is already gone and the table receives
    // "3.5".
    box->setValue(3.50);
    check->setValue(true);
    spin->setValue(33.25);
    group->setValue(3);
    for (oxbase *c : std::initializer_list<oxbase *>{box, check, spin, group, button})
        c->setProperty("action", save(file, QString()));
    const auto records = dump(file);
    EXPECT_EQ(records.value(QStringLiteral("line101")), QStringLiteral("3.5"));
    EXPECT_EQ(records.value(QStringLiteral("switch")), QStringLiteral("T"));
    EXPECT_EQ(records.value(QStringLiteral("share")), QStringLiteral("33.25"));
    EXPECT_EQ(records.value(QStringLiteral("loanType")), QStringLiteral("3"));
    EXPECT_EQ(records.value(QStringLiteral("NextPage1")), QStringLiteral("F"));
    EXPECT_EQ(records.size(), 5) << "the old record was replaced, not added again";
}

TEST_F(StorageTest, FileAndKeyFallbacks)
{
    // One record for each source a key can come from, its data naming that source. The two
    // spellings of line101 differ only in letter case, so a search that ignored case could return
    // the wrong one.
    const QString given = makeTable(QStringLiteral("Inis/given.dbf"),
                                    {{"byArgument", "a"}, {"byStorageName", "s"}, {"byName", "n"}, {"line101", "o"}, {"Line101", "wrong case"}});
    makeTable(QStringLiteral("Inis/own.dbf"), {{"line101", "own table"}});
    auto *box = place<ceditbox>(QStringLiteral("line101"));

    // The key is taken from the argument, then myStorageName, then myName, then the object name.
    // The steps below set both properties at once and clear them one by one, so each load shows
    // the next source in that order.
    box->loadCFG(given, QStringLiteral("byArgument"));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("a")));
    box->setProperty("myStorageName", QStringLiteral("byStorageName"));
    box->setProperty("myName", QStringLiteral("byName"));
    box->loadCFG(given);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("s")));
    box->setProperty("myStorageName", QString());
    box->loadCFG(given);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("n")));
    box->setProperty("myName", QString());
    box->loadCFG(given);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("o"))) << "the object name, its letter case kept";

    // Stored paths: below cwd with a leading backslash, in any letter case.
    box->loadCFG(QStringLiteral("\\INIS\\GIVEN.DBF"), QStringLiteral("byArgument"));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("a")));
    box->loadCFG(QStringLiteral("Inis\\given.dbf"), QStringLiteral("byName"));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("n")));

    box->setProperty("myCFGPath", QStringLiteral("\\Inis\\own.dbf"));
    // File and key are both empty here: the table comes from myCFGPath and the key from the object
    // name, line101.
    box->setProperty("action", read(QString(), QString()));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("own table"))) << "the control's own table when none is given";
    box->loadCFG(given, QStringLiteral("byName"));
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("n"))) << "a file given wins";
    // Without arguments the save goes to the control's own table, not to the one last loaded from.
    // The box holds "n" from given.dbf, and that text lands under line101 in own.dbf.
    box->saveCFG();
    EXPECT_TRUE(box->lastSaveWritten());
    EXPECT_EQ(readCFG(folder->file(QStringLiteral("Inis/own.dbf")), QStringLiteral("line101")), QStringLiteral("n"));
    // Cleared so that the next loadCFG() has no table left to fall back on.
    box->setProperty("myCFGPath", QString());

    // Nothing to do: no file, or a file that does not exist.
    box->setValue(QStringLiteral("kept"));
    box->loadCFG();
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("kept")));
    box->saveCFG(folder->file(QStringLiteral("Inis/none.dbf")));
    EXPECT_FALSE(box->lastSaveWritten());
    EXPECT_FALSE(QFile::exists(folder->file(QStringLiteral("Inis/none.dbf")))) << "a save creates no table";
}

TEST_F(StorageTest, OldValueRemembersTheValueBeforeTheLoadWhenAsked)
{
    const QString file = makeTable(QStringLiteral("Inis/form.dbf"), {{"line101", "new"}});
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    box->setValue(QStringLiteral("before"));
    // Switched off, oldValue takes what the box held before the load, "before". With the setting
    // untouched it equals the loaded value, as the conversion test above checks.
    box->setProperty("setOldValueToLoadOrCurrent", false);
    box->loadCFG(file);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("new")));
    EXPECT_EQ(box->property("oldValue"), QVariant(QStringLiteral("before")));
}

TEST_F(StorageTest, CommandChannelVerbs)
{
    const QString file = makeTable(QStringLiteral("Inis/form.dbf"), {{"line101", "from table"}, {"other", "other key"}});
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    struct Case {
        QString command;
        QString value;
        bool dirtyAfter;
    };
    // Every case begins with the value "start" and a set dirty flag, so a command that is not
    // understood shows by leaving both alone. A read changes the value but does not clear the
    // flag; of these commands only resetDirty does, and it works without a closing quote.
    const Case cases[] = {
        {read(file, QStringLiteral("other")), QStringLiteral("other key"), true},
        {read(file, QString()), QStringLiteral("from table"), true},
        {QStringLiteral("\"resetdirty"), QStringLiteral("start"), true},  // the verb's letter case counts
        {QStringLiteral("\"resetDirty"), QStringLiteral("start"), false},
        {QStringLiteral("\"erase\"x\"y\""), QStringLiteral("start"), true},
        {QStringLiteral("read\"x\"y\""), QStringLiteral("start"), true},  // the first character is skipped
        {QStringLiteral("\"default"), QStringLiteral("start"), true},     // hasDefault is false
    };
    for (const Case &c : cases) {
        box->setValue(QStringLiteral("start"));
        // Set after setValue, so the flag is known to be true when the command arrives, whatever
        // the write before it did.
        box->setProperty("imDirty", true);
        box->setProperty("action", c.command);
        EXPECT_EQ(box->value(), QVariant(c.value)) << c.command.toStdString();
        EXPECT_EQ(box->property("imDirty").toBool(), c.dirtyAfter) << c.command.toStdString();
        EXPECT_EQ(box->property("action").toString(), QString()) << "the channel keeps its text";
    }
}

TEST_F(StorageTest, ProgrammaticChangeMarksOnlyWhenTheBoxAsks)
{
    const QString file = makeTable(QStringLiteral("Inis/form.dbf"), {{"line101", "x"}});
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    box->loadCFG(file);
    EXPECT_FALSE(windowDirty());
    box->setProperty("saveOnProgrammaticChange", true);
    // Loads the same "x" the box already holds: the load itself sets the flags on box, window and
    // globals, even when the value does not differ.
    box->loadCFG(file);
    EXPECT_TRUE(windowDirty());
    EXPECT_TRUE(box->property("imDirty").toBool());
    EXPECT_TRUE(globals().formDirty);
}

} // namespace
} // namespace karvo::test
