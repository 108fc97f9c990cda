// Saving the settings and the script table for the next start: the files' structure and records,
// read back by an independent dBASE reader.
#include "tests/update/updatefixture.h"

#include "core/globals.h"
#include "core/settingsstore.h"
#include "core/updateleftovers.h"
#include "dbf/dbftable.h"
#include "dbf/tableslots.h"
#include "tests/support/dbfread.h"
#include "update/updatekvo.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

using namespace karvo;
using karvo::test::Publication;
using karvo::update::UpdateKvo;

namespace {

// Drives a whole update whose action is to save the settings, then inspects the two tables it
// leaves in the start folder. The tests first prepare the settings, the script table and older
// saved files, then publish, check and apply through the dialog. Afterwards they look for errors
// and compare the results with the main table, the fixed key list or the source file.
class SaveSettingsTest : public karvo::test::UpdateFixture {
protected:
    // Checks for an update that only saves the settings, and applies it.
    void applySaveSettings()
    {
        Publication p;
        p.actions = {"savesettings"};
        publish(p);
        UpdateKvo *dialog = openDialog();
        ASSERT_TRUE(dialog);
        checkForUpdate(dialog);
        // The answer is queued after the check and just before the apply, so that it meets the
        // question asked by the apply.
        boxes.answers = {MessageBoxes::Answer::Yes};
        applyUpdate(dialog);
        EXPECT_EQ(messages(dialog), "Saving your current settings");
        dialog->close();
    }
    QString saved() const { return folder.file("Inis/savedsettings.dbf"); }
    QString savedScripts() const { return folder.file("Inis/savescripts.dbf"); }
};

TEST(SavedSettingsKeys, AreTheFiftyKeysWithEveryAutomaticCalculation)
{
    const QStringList &keys = UpdateLeftovers::savedSettingsKeys();
    EXPECT_EQ(keys.size(), 50);
    // A set drops duplicates, so a size of 50 here as well proves that no key is listed twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 50);
    for (const AutoCalcSetting &s : autoCalcSettings())
        EXPECT_TRUE(keys.contains(QString::fromLatin1(s.key))) << s.key;
    EXPECT_EQ(keys.first(), "lastFour#1");
    EXPECT_EQ(keys.last(), "currentPrintDriver");
    EXPECT_TRUE(keys.contains("line1203DeedEnabledCheckbox"));
    EXPECT_TRUE(keys.contains("line701borrowerSpinner"));
    EXPECT_FALSE(keys.contains("updateURL"));
    EXPECT_FALSE(keys.contains("scriptfile"));
}

// Each preparation has its own check at the end: padded text, a plain value, a key absent from the
// main table and a record from an earlier save.
TEST_F(SaveSettingsTest, WritesTheKeysInOrderWithTheMainTablesStructureOverAnEarlierFile)
{
    setSetting("currentPrinter", "  Office Laser  ");
    setSetting("line1201optionBtn", "2");
    ASSERT_TRUE(makeCFG(saved()));
    ASSERT_TRUE(writeCFG(saved(), "leftFromBefore", "x"));
    // The key is missing from the main table: it is saved empty.
    const QString mainTable = folder.file("Inis/karvo.dbf");
    dbf::DbfTable t;
    ASSERT_EQ(t.open(mainTable, dbf::DbfTable::Mode::Exclusive), dbf::Status::Ok);
    const auto found = t.findFirst("theKey", "todaysDateCheckbox");
    ASSERT_GT(found.value.number, 0);
    // Deleting only marks the record; pack then removes it from the file, so the key is really
    // absent and not just hidden. Both need the table open in exclusive mode, and it is closed
    // before the apply has to read it.
    ASSERT_EQ(t.setDeleted(found.value.number), dbf::Status::Ok);
    ASSERT_EQ(t.pack(), dbf::Status::Ok);
    t.close();

    applySaveSettings();
    EXPECT_TRUE(errorNumbers().isEmpty());

    QString error;
    const QJsonObject dump = karvo::test::dbfreadDump(saved(), &error);
    ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
    const QJsonObject main = karvo::test::dbfreadDump(mainTable, &error);
    // The field descriptions must match those of the main table, not just the record contents.
    EXPECT_EQ(dump["fields"], main["fields"]);
    const QJsonArray records = dump["records"].toArray();
    ASSERT_EQ(records.size(), 50);
    const QStringList &keys = UpdateLeftovers::savedSettingsKeys();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(records[i].toObject()["theKey"].toString().trimmed(), keys[i]) << i;
    // The value was set with two spaces on each side and reads back without them.
    EXPECT_EQ(readCFG(saved(), "currentPrinter"), "Office Laser");
    EXPECT_EQ(readCFG(saved(), "line1201optionBtn"), "2");
    EXPECT_EQ(readCFG(saved(), "todaysDateCheckbox"), "");
    // The record written before the apply is gone, which shows that the older file was replaced
    // and not added to.
    EXPECT_EQ(readCFG(saved(), "leftFromBefore"), "");
}

TEST_F(SaveSettingsTest, CopiesTheScriptTableWholeAndReplacesAnEarlierCopy)
{
    // The setting holds a path with backslashes relative to the start folder; after the apply,
    // scriptFile must hold the full path with slashes.
    setSetting("scriptfile", "\\Inis\\myscripts.dbf");
    const QString scripts = folder.file("Inis/myscripts.dbf");
    ASSERT_TRUE(makeCFG(scripts));
    ASSERT_TRUE(writeCFG(scripts, "line101", "range 1"));
    ASSERT_TRUE(writeCFG(scripts, "line102", "range 2"));
    ASSERT_TRUE(makeCFG(savedScripts()));
    ASSERT_TRUE(writeCFG(savedScripts(), "stale", "1"));

    applySaveSettings();
    EXPECT_TRUE(errorNumbers().isEmpty());
    EXPECT_EQ(globals().scriptFile, scripts);
    QFile a(scripts), b(savedScripts());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The copy is compared byte for byte, header included, so rewriting the same records in
    // another layout would fail.
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(readCFG(savedScripts(), "stale"), "");
}

TEST_F(SaveSettingsTest, NoTableSlotIsReportedAndTheApplyGoesOn)
{
    Publication p;
    p.actions = {"savesettings", "download"};
    p.downloads = {{"notes.txt", "notes", "{desktop}\\notes.txt", false}};
    publish(p);
    UpdateKvo *dialog = openDialog();
    ASSERT_TRUE(dialog);
    checkForUpdate(dialog);
    boxes.answers = {MessageBoxes::Answer::Yes};
    const int limit = dbf::TableSlots::slotLimit();
    // The limit is lowered only after the check has run, so the shortage hits the apply alone. It
    // is set through a static function and outlives this test, so it is put back before anything
    // else can fail and leave the test early.
    dbf::TableSlots::setSlotLimit(0);
    applyUpdate(dialog);
    dbf::TableSlots::setSlotLimit(limit);
    EXPECT_EQ(errorNumbers(), QList<int>{1});
    EXPECT_FALSE(QFileInfo::exists(saved()));
    // The next action ran: the file is on the desktop.
    QFile notes(desktopFolder() + "/notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "notes");
}

} // namespace
