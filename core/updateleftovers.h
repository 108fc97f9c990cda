// The two files an update leaves in Inis for the next start: the saved settings
// (Inis/savedsettings.dbf, a key/value table of the 50 carried keys) and the saved script table
// (Inis/savescripts.dbf, a whole copy). The update writes them; start-up copies them back and
// deletes them. Both sides share the key list and the file handling here.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo {

class UpdateLeftovers {
public:
    enum class Outcome {
        Done,        // the work is done (or there was nothing to do)
        NoTableSlot, // every table slot is in use; nothing was changed
        Failed,      // a table could not be read or written; what was there before is kept
    };

    static QString savedSettingsPath(); // below cwd
    static QString savedScriptsPath();

    // The keys carried over, in their order (the four recent files, the start folder, the print
    // check boxes, the printer, the today's-date flag, the 37 automatic-calculation keys, the
    // paper and the print driver).
    static const QStringList &savedSettingsKeys();

    // The update's side. The saved settings get the structure of the main table and one record
    // per key with the value the main table holds ("" for a key it lacks). Built under a passing
    // name and renamed over an earlier file only when complete.
    static Outcome saveSettings(const QString &mainTable);
    // Deletes an earlier saved copy, then copies the script table whole (structure, records and
    // memo file) under a passing name and renames it into place. Without a script table there is
    // nothing to copy.
    static Outcome saveScripts(const QString &scriptTable);

    // Start-up's side. Copies the keys the leftover holds (and only those: a key it lacks keeps
    // its setting) into the main table and deletes the leftover once every key was written.
    // False when there was no leftover.
    static bool restoreSettings(const QString &mainTable);
    // Puts the saved script table in place of the script table (copied beside it and renamed
    // over it) and deletes the leftover once that worked.
    static Outcome restoreScripts(const QString &scriptTable);

    // Removes a table and its memo file; true when neither is left.
    static bool removeTable(const QString &path);
};

} // namespace karvo
