// The update leftovers: written by the update, consumed by the next start.
#include "core/updateleftovers.h"

#include "core/paths.h"
#include "core/settingsstore.h"
#include "dbf/dbfrecord.h"
#include "dbf/dbftable.h"
#include "dbf/tableslots.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace karvo {

namespace {

// The keys a key/value table holds (deleted records left out).
QSet<QString> keysOf(const QString &table)
{
    QSet<QString> keys;
    dbf::DbfTable t;
    if (t.open(table) != dbf::Status::Ok)
        return keys;
    t.scan([&keys](const dbf::Record &r) {
        if (!r.deleted)
            keys.insert(r.value(QStringLiteral("theKey")).trimmed());
        return true;
    });
    return keys;
}

// A passing name beside a table, for a copy that is renamed into place once complete.
QString passingName(const QString &table, const char *purpose)
{
    // The passing name stays in the target's own folder, so the later rename does not have to move
    // data between folders. For Inis/savedsettings.dbf and "karvo-saving-" the result is
    // Inis/karvo-saving-savedsettings.dbf.
    const QFileInfo info(table);
    return info.absolutePath() + QLatin1Char('/') + QLatin1String(purpose) + info.fileName();
}

// Renames a table and its memo file over another; the target's old files go first.
bool moveTable(const QString &from, const QString &to)
{
    // QFile::rename refuses a target that exists, so the old table must go first. removeTable
    // takes the old memo file too, which would otherwise stay beside a new table it does not
    // belong to.
    if (!UpdateLeftovers::removeTable(to) || !QFile::rename(from, to))
        return false;
    const QString memo = dbf::DbfTable::memoPath(from);
    return !QFileInfo::exists(memo) || QFile::rename(memo, dbf::DbfTable::memoPath(to));
}

// Folds the engine's many statuses into the three outcomes. Only a lack of table slots is kept
// apart; a missing file, damage and a refused copy all become Failed.
UpdateLeftovers::Outcome outcomeOf(dbf::Status status)
{
    if (status == dbf::Status::Ok)
        return UpdateLeftovers::Outcome::Done;
    return status == dbf::Status::NoFreeSlot ? UpdateLeftovers::Outcome::NoTableSlot
                                             : UpdateLeftovers::Outcome::Failed;
}

} // namespace

QString UpdateLeftovers::savedSettingsPath() { return resolvePath(QStringLiteral("\\Inis\\savedsettings.dbf")); }

QString UpdateLeftovers::savedScriptsPath() { return resolvePath(QStringLiteral("\\Inis\\savescripts.dbf")); }

const QStringList &UpdateLeftovers::savedSettingsKeys()
{
    // These texts are the literal keys of the stored records, and readCFG matches them with letter
    // case. A changed spelling here would save "" in place of the old setting, and restoreSettings
    // would skip the key in a leftover written under the former spelling.
    static const QStringList keys{
        QStringLiteral("lastFour#1"), QStringLiteral("lastFour#2"), QStringLiteral("lastFour#3"),
        QStringLiteral("lastFour#4"), QStringLiteral("currStartDir"), QStringLiteral("printMainCheckBox"),
        QStringLiteral("printAnalysisCheckBox"), QStringLiteral("currentPrinter"),
        QStringLiteral("todaysDateCheckbox"), QStringLiteral("line701borrowerSpinner"),
        QStringLiteral("line701sellerSpinner"), QStringLiteral("line901SellerSpinner"),
        QStringLiteral("line1001BorrowerSpinner"), QStringLiteral("line1001SellerSpinner"),
        QStringLiteral("line1002BorrowerSpinner"), QStringLiteral("line1002SellerSpinner"),
        QStringLiteral("line1003BorrowerSpinner"), QStringLiteral("line1003SellerSpinner"),
        QStringLiteral("line1004BorrowerSpinner"), QStringLiteral("line1004SellerSpinner"),
        QStringLiteral("line1005BorrowerSpinner"), QStringLiteral("line1005SellerSpinner"),
        QStringLiteral("line1006BorrowerSpinner"), QStringLiteral("line1006SellerSpinner"),
        QStringLiteral("line901BorrowerSpinner"), QStringLiteral("line901EnabledCheckbox"),
        QStringLiteral("line700EnabledCheckbox"), QStringLiteral("line1001EnabledCheckbox"),
        QStringLiteral("line1002EnabledCheckbox"), QStringLiteral("line1003EnabledCheckbox"),
        QStringLiteral("line1004EnabledCheckbox"), QStringLiteral("line1005EnabledCheckbox"),
        QStringLiteral("line1006EnabledCheckbox"), QStringLiteral("line1201SellerSpinner"),
        QStringLiteral("line1202BorrowerSpinner"), QStringLiteral("line1202SellerSpinner"),
        QStringLiteral("line1203DeedBorrowerSpinner"), QStringLiteral("line1202EnabledCheckbox"),
        QStringLiteral("line1201EnabledCheckbox"), QStringLiteral("line1203DeedEnabledCheckbox"),
        QStringLiteral("line1201optionBtn"), QStringLiteral("line1201BorrowerSpinner"),
        QStringLiteral("line1203DeedSellerSpinner"), QStringLiteral("line1203MortgageBorrowerSpinner"),
        QStringLiteral("line1203MortgageEnabledCheckbox"), QStringLiteral("line1203MortgageSellerSpinner"),
        QStringLiteral("currentPaperSize"), QStringLiteral("currentPaperSource"),
        QStringLiteral("currentPageOrientation"), QStringLiteral("currentPrintDriver"),
    };
    return keys;
}

bool UpdateLeftovers::removeTable(const QString &path)
{
    // A file that is not there counts as removed, so the call also serves as a clean-up when
    // nothing may be left.
    bool ok = !QFileInfo::exists(path) || QFile::remove(path);
    const QString memo = dbf::DbfTable::memoPath(path);
    // QFile::remove stands before "&& ok" so that the memo file is tried even when the table
    // itself could not be deleted.
    if (QFileInfo::exists(memo))
        ok = QFile::remove(memo) && ok;
    return ok;
}

UpdateLeftovers::Outcome UpdateLeftovers::saveSettings(const QString &mainTable)
{
    const QString main = resolvePath(mainTable);
    const QString saved = savedSettingsPath();
    const QString passing = passingName(saved, "karvo-saving-");
    // Clears what an interrupted earlier run may have left under the passing name, so that the
    // copy starts from nothing.
    removeTable(passing);
    // Taking the structure from the main table gives theData the same type and width, so a value
    // read from there fits here as well.
    if (const Outcome made = outcomeOf(dbf::DbfTable::copyStructure(main, passing)); made != Outcome::Done) {
        removeTable(passing);
        return made;
    }
    for (const QString &key : savedSettingsKeys()) {
        // readCFG gives "" for a key that is absent as well as for a failed open; only the status
        // tells them apart. An absent key is Ok and is saved as an empty record, which
        // restoreSettings later writes back as "".
        const QString value = readCFG(main, key);
        // Taken before writeCFG runs, because both calls report through the same last state and
        // the write would overwrite the outcome of the read.
        const StoreStatus read = storeStatus().status;
        if (read != StoreStatus::Ok || !writeCFG(passing, key, value)) {
            // After a failed read writeCFG was not called, so both tests see the read's status;
            // after a failed write the second one sees the write's.
            const bool noSlot = read == StoreStatus::NoTableSlot || storeStatus().status == StoreStatus::NoTableSlot;
            removeTable(passing);
            return noSlot ? Outcome::NoTableSlot : Outcome::Failed;
        }
    }
    // Up to this point an earlier saved file is untouched; it gives way only once every key has
    // been written.
    if (!moveTable(passing, saved)) {
        removeTable(passing);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

UpdateLeftovers::Outcome UpdateLeftovers::saveScripts(const QString &scriptTable)
{
    const QString saved = savedScriptsPath();
    // The old copy goes even when there turns out to be no script table. Otherwise the next start
    // would put scripts of an earlier update in place.
    removeTable(saved);
    const QString scripts = resolvePath(scriptTable);
    // No script table yet (a fresh install): there is nothing to carry over.
    if (!QFileInfo::exists(scripts))
        return Outcome::Done;
    {
        // The script table must be a readable table before it is copied.
        dbf::DbfTable t;
        // Opening it first lets a lack of slots be reported as such, whereas a failing copy below
        // is reported only as Failed. The block ends the life of t before copyTable works on the
        // same file.
        if (const Outcome opened = outcomeOf(t.open(scripts)); opened != Outcome::Done)
            return opened;
    }
    const QString passing = passingName(saved, "karvo-saving-");
    removeTable(passing);
    if (dbf::DbfTable::copyTable(scripts, passing) != dbf::Status::Ok || !moveTable(passing, saved)) {
        removeTable(passing);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

bool UpdateLeftovers::restoreSettings(const QString &mainTable)
{
    const QString saved = savedSettingsPath();
    if (!QFileInfo(saved).isFile())
        return false;
    const QString main = resolvePath(mainTable);
    // The keys are gathered beforehand because readCFG cannot show by its value that a key is
    // absent; writing its "" would wipe the setting in the main table.
    const QSet<QString> present = keysOf(saved);
    bool allWritten = true;
    // writeCFG stands left of "&& allWritten", so one failed write does not keep the remaining
    // keys from being restored. readCFG has closed the leftover before writeCFG opens the main
    // table.
    for (const QString &key : savedSettingsKeys())
        if (present.contains(key))
            allWritten = writeCFG(main, key, readCFG(saved, key)) && allWritten;
    // After a failed write the leftover stays, and the next call writes all its keys again,
    // including those that succeeded this time.
    if (allWritten)
        removeTable(saved);
    // True tells that a leftover was found, not that every key was written.
    return true;
}

UpdateLeftovers::Outcome UpdateLeftovers::restoreScripts(const QString &scriptTable)
{
    const QString saved = savedScriptsPath();
    if (!QFileInfo(saved).isFile())
        return Outcome::Done;
    // Asked before any file is touched, since the copy below reports each of its failures as
    // Failed.
    if (!dbf::TableSlots::isSlotFree())
        return Outcome::NoTableSlot;
    // Copied beside the script table under a passing name, then renamed over it, so that a
    // failed copy leaves the old table and the leftover as they were.
    const QString target = resolvePath(scriptTable);
    const QFileInfo info(target);
    const QString passing = passingName(target, "karvo-restore-");
    removeTable(passing);
    // The order matters: a folder at the target's path is refused before anything is copied, and
    // the old script table is replaced only after the copy is complete.
    if (info.isDir() || dbf::DbfTable::copyTable(saved, passing) != dbf::Status::Ok || !moveTable(passing, target)) {
        removeTable(passing);
        return Outcome::Failed;
    }
    // Deleted last, so that a run that ends before this point still finds the leftover at the next
    // start and repeats the copy.
    removeTable(saved);
    return Outcome::Done;
}

} // namespace karvo
