// The update check and the apply.
#include "update/oxupdatekvo.h"

#include "core/errorlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "core/updateleftovers.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/messageboxes.h"
#include "oxlib/host/oxfunctions.h"
#include "shell/editcommands.h"
#include "shell/filecommands.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "update/downloadwriter.h"
#include "update/installerlauncher.h"
#include "update/signatureverifier.h"
#include "update/updatedestination.h"
#include "update/updatefetcher.h"

namespace karvo::update {

namespace {

// Runs an online update in two stages. checkweb() fetches a guide, picks the highest version in it
// and lets fetchVersionFile() verify that version's file and keep it in version_. applyUpdate()
// asks for confirmation and then works through the actions in version_ in order: saving settings,
// downloading files, starting an installer and ending the program. A successful check sets
// fileTodownload_, which the apply requires, and running_ keeps either stage from starting while
// one is under way.
QString guidePath() { return resolvePath(QStringLiteral("\\inis\\KarvoVersionTracking.dbf")); }
QString versionPath() { return resolvePath(QStringLiteral("\\inis\\update.dbf")); }
QString mainSetting(const QString &key) { return readCFG(globals().fName, key); }
QString number(int n) { return QString::number(n); }

// The report of a fetch that did not work; true when it worked.
bool reported(UpdateFetcher::Outcome outcome)
{
    // Each failure shows its own error here, so callers only have to stop.
    switch (outcome) {
    case UpdateFetcher::Outcome::Fetched: return true;
    case UpdateFetcher::Outcome::NotFound: kvoError(errors::RESOURCE_NOT_FOUND); break;
    case UpdateFetcher::Outcome::NotSaved: kvoError(errors::RESOURCE_NOT_SAVED); break;
    case UpdateFetcher::Outcome::LengthError: kvoError(errors::RESOURCE_LENGTH_ERROR); break;
    }
    return false;
}

const QString confirmation = QStringLiteral("WARNING!  Once you begin to apply the update,\r"
                                            "    the process CAN NOT be stopped or aborted.\r"
                                            "           -- Are you sure about continuing? --");

} // namespace

// While a check or an apply runs: the dialog and the program refuse to close.
class oxupdatekvo::Running {
public:
    explicit Running(oxupdatekvo *controller) : controller_(controller)
    {
        controller_->running_ = true;
        // Paired with the one allowEnding() in release().
        Shell::instance().refuseEnding();
    }
    ~Running() { release(); }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
    // Takes effect once: execWithClose() releases early, and the destructor calls this again when
    // the scope ends.
    void release()
    {
        if (!released_) {
            released_ = true;
            // The dialog may be gone by now; the shell must still be allowed to end.
            if (controller_)
                controller_->running_ = false;
            Shell::instance().allowEnding();
        }
    }

private:
    QPointer<oxupdatekvo> controller_;
    bool released_ = false;
};

oxupdatekvo::oxupdatekvo(QWidget *window, const Controls &controls) : oxform(window), c_(controls)
{
    setObjectName(QStringLiteral("oxForm1"));
    hide();
    CommandRunner::registerOperation(this, QStringLiteral("checkweb"), CommandRunner::noArguments([this] { checkweb(); }));
    CommandRunner::registerOperation(this, QStringLiteral("applyUpdate"),
                                     CommandRunner::noArguments([this] { applyUpdate(); }));
    // The controller prepares itself when it is made.
    c_.messagesBox->setValue(QStringLiteral("Click the \"Check For Update\" button to start"));
    // Matches the empty fileTodownload_: there is nothing to apply before a check has succeeded.
    c_.applyBtn->setEnabled(false);
    fileTodownload_.clear();
}

// Gives three groups of three characters, so that comparing texts orders versions by number:
// 9.2.14 becomes 009.002.014 and sorts below 010.000.001, while unpadded the 9 would sort above
// the 10.
QString oxupdatekvo::versionMassage(const QString &version)
{
    const QString text = version.trimmed();
    const qsizetype first = text.indexOf(QLatin1Char('.'));
    const QString part1 = first < 0 ? QString() : text.left(first);
    // With one dot the middle group is empty, so 1.5 becomes 001.000.005; with none the whole text
    // is the last group, so 7 becomes 000.000.007.
    const QString rest = first < 0 ? text : text.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('.'));
    const QString part2 = second < 0 ? QString() : rest.left(second);
    const QString part3 = second < 0 ? rest : rest.mid(second + 1);
    // For 14 the padded text is 00014, and its last three characters are 014. An empty part gives
    // 000.
    auto three = [](const QString &part) { return (QStringLiteral("000") + part).right(3); };
    return three(part1) + QLatin1Char('.') + three(part2) + QLatin1Char('.') + three(part3);
}

void oxupdatekvo::message(const QString &text) const
{
    c_.messagesBox->setValue(text);
    fastDoEvents();
}

void oxupdatekvo::setButtons(bool check, bool apply, bool close, ccmndbtn *focus) const
{
    c_.updateBtn->setEnabled(check);
    c_.applyBtn->setEnabled(apply);
    c_.closeBtn->setEnabled(close);
    // Done after the enabling, since a disabled button cannot take the focus; null leaves the
    // focus where it is.
    if (focus)
        focus->button()->setFocus(Qt::OtherFocusReason);
}

// How a check ends when there is nothing to apply: only Close stays enabled.
void oxupdatekvo::endOfCheck() const { setButtons(false, false, true, c_.closeBtn); }

void oxupdatekvo::checkweb()
{
    // The operation is also registered by name, so the button states alone would not keep out a
    // second run.
    if (running_)
        return;
    // From here on each return ends the running state through the destructor.
    Running running(this);
    const QString address = mainSetting(QStringLiteral("updateURL"));
    message(QStringLiteral("Attempting to connect"));
    if (!ox::OXL_AttemptConnect()) {
        kvoError(errors::NO_INTERNET_CONNECT);
        endOfCheck();
        return;
    }
    message(QStringLiteral("Querying for update file"));
    const UpdateFetcher::Result guide =
        UpdateFetcher::fetch(address, UpdateFetcher::Length::CheckWhenAnnounced, [this](const QString &length) {
            message(QStringLiteral("Update file found, ") + length + QStringLiteral(" bytes in length."));
        });
    if (!reported(guide.outcome)) {
        endOfCheck();
        return;
    }
    // Written out first because the entries are then read back from this file with readCFG().
    if (!DownloadWriter::write(guidePath(), guide.body)) {
        kvoError(errors::RESOURCE_NOT_SAVED);
        endOfCheck();
        return;
    }

    message(QStringLiteral("Parsing version information"));
    const QString guideFile = guidePath();
    const int count = VersionFile::countOf(readCFG(guideFile, QStringLiteral("numupdates")));
    if (count == 0) {
        message(QStringLiteral("Update Guide File Empty.  Cannot continue."));
        endOfCheck();
        return;
    }
    auto entry = [&guideFile](int n, const char *suffix = "") {
        return readCFG(guideFile, QStringLiteral("update") + number(n) + QLatin1String(suffix));
    };
    int bestIndex = 1;
    QString best = versionMassage(entry(1));
    const QString current = versionMassage(globals().verString);
    // With 1.0.9, 1.0.10 and 1.0.10 listed, best moves from 001.000.009 to 001.000.010 at the
    // second entry and stays there, so bestIndex is 2.
    for (int n = 1; n <= count; ++n) {
        const QString version = versionMassage(entry(n));
        // Only a greater version replaces the best: of equal ones the first listed is taken.
        if (version > best) {
            best = version;
            bestIndex = n;
        }
    }
    // Compared with the last entry, as the guide lists its builds in ascending order.
    if (current >= versionMassage(entry(count))) {
        message(QStringLiteral("No update needed.  You have the current version."));
        endOfCheck();
        return;
    }
    // The version file is fetched and verified during the check, so the apply works from version_
    // without fetching it again.
    if (!fetchVersionFile(guideFile, bestIndex)) {
        endOfCheck();
        return;
    }
    setButtons(false, true, true, c_.applyBtn);
    message(QStringLiteral("Update available.  Click 'Apply Update' to begin transfer."));
    // Marks the check as successful: applyUpdate() tests this text for being empty and takes the
    // actions themselves from version_.
    fileTodownload_ = versionPath();
    c_.applyBtn->button()->setFocus(Qt::OtherFocusReason);
}

bool oxupdatekvo::fetchVersionFile(const QString &guide, int entry)
{
    const QString key = QStringLiteral("update") + number(entry);
    // For entry 3 the address is under update3guide and the signature under update3sig, both in
    // the guide.
    const QString address = readCFG(guide, key + QStringLiteral("guide"));
    const QString signature = readCFG(guide, key + QStringLiteral("sig"));
    message(QStringLiteral("Querying for version file"));
    const UpdateFetcher::Result version =
        UpdateFetcher::fetch(address, UpdateFetcher::Length::CheckWhenAnnounced, [this](const QString &length) {
            message(QStringLiteral("Version file found, ") + length + QStringLiteral(" bytes in length."));
        });
    if (!reported(version.outcome))
        return false;
    // Nothing of a version file is used unless the project's key signed it.
    if (!SignatureVerifier::verify(mainSetting(QStringLiteral("updateSigner")), version.body, signature)) {
        message(QStringLiteral("The version file failed its verification.  Cannot continue."));
        return false;
    }
    // Parsed from the very bytes that were verified, not from a file read back.
    const VersionFile file = VersionFile::read(version.body);
    // A valid signature is not enough: the file must name this program and a version above the
    // running one. With 1.4.0 running, a signed file for 1.4.0 is refused, as 001.004.000 is not
    // greater than itself.
    if (file.value(QStringLiteral("programName")) != programName()
        || versionMassage(file.value(QStringLiteral("version"))) <= versionMassage(globals().verString)) {
        message(QStringLiteral("The version file is not for a newer build of Karvo.  Cannot continue."));
        return false;
    }
    if (!DownloadWriter::write(versionPath(), version.body)) {
        kvoError(errors::RESOURCE_NOT_SAVED);
        return false;
    }
    // Assigned last, so version_ changes only when every check and the write have succeeded.
    version_ = file;
    return true;
}

void oxupdatekvo::applyUpdate()
{
    if (running_)
        return;
    // Without a successful check there is nothing to apply, so the check button is offered
    // instead.
    if (fileTodownload_.isEmpty()) {
        setButtons(true, false, true, c_.closeBtn);
        return;
    }
    Running running(this);
    // The dialog can be destroyed while the message box is open; self is then null and no member
    // may be touched.
    QPointer<oxupdatekvo> self(this);
    const auto answer = MessageBoxes::current()->showWithDefault(confirmation, QStringLiteral("Karvo Update"),
                                                                 MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Stop,
                                                                 MessageBoxes::Answer::No);
    if (!self)
        return;
    if (answer != MessageBoxes::Answer::Yes) {
        // version_ and fileTodownload_ are kept, so Apply can be used again without another check.
        setButtons(false, true, true, c_.closeBtn);
        return;
    }
    const int count = version_.count(QStringLiteral("numactions"));
    Shell::instance().setStatusText(QStringLiteral("Applying Karvo Update - Please Wait"));
    fastDoEvents();
    // Actions are numbered from 1 and run in that order; an action with an unknown name is passed
    // over. With savesettings, download and execwithclose as actions 1 to 3, the settings are
    // saved before any file is replaced and the installer comes last.
    for (int n = 1; n <= count; ++n) {
        const QString action = version_.value(QStringLiteral("action") + number(n));
        if (action == QLatin1String("savesettings")) {
            // Returns no result: its errors are shown, and the next action still runs.
            savesettings();
        } else if (action == QLatin1String("download")) {
            // A failed download ends the whole apply, so a later execwithclose is not reached with
            // files missing.
            if (download() == 0) {
                setButtons(false, false, true, c_.closeBtn);
                return;
            }
        } else if (action.left(13) == QLatin1String("execwithclose")) {
            // The installer's name follows in the same text, which is why only the first 13
            // characters are compared. The guard goes along to be released before the program
            // ends, and actions after this one are not run.
            execWithClose(action, running);
            return;
        }
    }
}

void oxupdatekvo::savesettings()
{
    message(QStringLiteral("Saving your current settings"));
    // A failure here returns before the scripts are saved; a failure with the scripts is only
    // reported.
    switch (UpdateLeftovers::saveSettings(globals().fName)) {
    case UpdateLeftovers::Outcome::Done: break;
    case UpdateLeftovers::Outcome::NoTableSlot: kvoError(errors::OUT_OF_TABLE_SPACE); return;
    case UpdateLeftovers::Outcome::Failed: kvoError(errors::SETTINGS_TABLE_MISSING); return;
    }
    // Read from the settings again, so that the scripts are saved from the file configured now.
    globals().scriptFile = resolvePath(mainSetting(QStringLiteral("scriptfile")));
    switch (UpdateLeftovers::saveScripts(globals().scriptFile)) {
    case UpdateLeftovers::Outcome::Done: break;
    case UpdateLeftovers::Outcome::NoTableSlot: kvoError(errors::OUT_OF_TABLE_SPACE); break;
    case UpdateLeftovers::Outcome::Failed: kvoError(errors::SCRIPT_TABLE_MISSING); break;
    }
}

// Gives 1 when every listed file is in place, which includes an empty list, and 0 at the first
// failure. Files written before that failure stay where they are.
int oxupdatekvo::download()
{
    const int count = version_.count(QStringLiteral("numdownloads"));
    for (int n = 1; n <= count; ++n) {
        // For n = 2 the keys are download2, download2to and download2sha256; execWithClose() also
        // reads download2sig.
        const QString key = QStringLiteral("download") + number(n);
        const QString address = version_.value(key);
        const QString to = version_.value(key + QStringLiteral("to"));
        message(QStringLiteral("Downloading ") + number(n) + QStringLiteral(" of ") + number(count)
                + QStringLiteral(" - ") + expandFileName(to));
        // The destination and the form of the checksum are tested before connecting, so an entry
        // that fails them costs no transfer.
        const UpdateDestination::Resolved destination = UpdateDestination::resolve(to);
        if (!destination.allowed) {
            kvoError(errors::RESOURCE_DESTINATION_REFUSED);
            return 0;
        }
        const QString sha256 = version_.value(key + QStringLiteral("sha256"));
        if (!SignatureVerifier::isSha256Text(sha256)) {
            kvoError(errors::RESOURCE_CHECKSUM_ERROR);
            return 0;
        }
        if (!ox::OXL_AttemptConnect()) {
            kvoError(errors::NO_INTERNET_CONNECT);
            return 0;
        }
        const UpdateFetcher::Result file =
            UpdateFetcher::fetch(address, UpdateFetcher::Length::Required, [this](const QString &length) {
                message(QStringLiteral("File found, ") + length + QStringLiteral(" bytes in length."));
                Shell::instance().setStatusText(QStringLiteral("Now downloading update, please wait....."));
            });
        if (!reported(file.outcome))
            return 0;
        // Compared in memory before the write, so a body with the wrong checksum does not replace
        // the file at the destination.
        if (!SignatureVerifier::matchesSha256(file.body, sha256)) {
            kvoError(errors::RESOURCE_CHECKSUM_ERROR);
            return 0;
        }
        if (!DownloadWriter::write(destination.path, file.body)) {
            kvoError(errors::RESOURCE_NOT_SAVED);
            return 0;
        }
    }
    return 1;
}

QString oxupdatekvo::expandFileName(const QString &path) const { return UpdateDestination::expandFileName(path); }

// Finds the installer among the downloads, prepares a checked copy, tells the user, closes the
// statement windows, starts the copy and ends the program. Once the copy is prepared, each way out
// either starts it or discards it.
void oxupdatekvo::execWithClose(const QString &action, Running &running)
{
    auto failed = [this](const QString &why) {
        message(why);
        setButtons(false, false, true, c_.closeBtn);
    };
    // "execwithclose setup.bin" gives setup.bin; without a blank the name is empty.
    const qsizetype blank = action.indexOf(QLatin1Char(' '));
    const QString named = blank < 0 ? QString() : action.mid(blank + 1).trimmed();
    const UpdateDestination::Resolved installer = UpdateDestination::resolve(named);
    const QString shown = expandFileName(named);
    const QString verificationFailed =
        QStringLiteral("The update file failed its verification and was not started: ") + shown;
    // The installer must be one of the version file's downloads, with its checksum and signature.
    int entry = 0;
    const int count = version_.count(QStringLiteral("numdownloads"));
    // Stops at the first match. entry stays 0 when the installer's own path is not allowed or no
    // download leads to it, and 0 can mean "not found" because downloads count from 1.
    for (int n = 1; installer.allowed && n <= count && entry == 0; ++n) {
        const UpdateDestination::Resolved listed =
            UpdateDestination::resolve(version_.value(QStringLiteral("download") + number(n) + QStringLiteral("to")));
        // Both sides are resolved paths, so two spellings that resolve to the same path still
        // match.
        if (listed.allowed && listed.path == installer.path)
            entry = n;
    }
    if (entry == 0) {
        failed(verificationFailed);
        return;
    }
    const QString key = QStringLiteral("download") + number(entry);
    // Checked again although download() compared the checksum: the file may have changed on the
    // disk since then, and the signature is tested only here.
    const InstallerLauncher::Prepared prepared =
        InstallerLauncher::prepare(installer.path, version_.value(key + QStringLiteral("sha256")),
                                   version_.value(key + QStringLiteral("sig")), mainSetting(QStringLiteral("updateSigner")));
    if (!prepared.ok) {
        failed(verificationFailed);
        return;
    }
    // As in applyUpdate(), the dialog may be gone when the message box returns.
    QPointer<oxupdatekvo> self(this);
    MessageBoxes::current()->show(QStringLiteral("Karvo will now close to apply the update file:\r\r") + shown
                                      + QStringLiteral("\r\rYou may manually re-start Karvo after the update\ris applied."),
                                  QStringLiteral("Karvo Update"), MessageBoxes::Buttons::Ok,
                                  MessageBoxes::Icon::Information);
    // Every statement window is asked to close first; one that stays open keeps the program.
    if (!self || !closeStatementWindowsForExit()) {
        // Static and given a local value, so it works even when the dialog no longer exists; only
        // the message and the buttons need self.
        InstallerLauncher::discard(prepared);
        if (self) {
            // The apply button stays enabled, so the user can close the window and try again.
            message(QStringLiteral("Karvo stays open: a statement window was not closed.  The update was not started."));
            setButtons(false, true, true, c_.closeBtn);
        }
        return;
    }
    // Started before the program ends, so that a failure can still be shown in the dialog.
    if (!InstallerLauncher::start(prepared, globals().cwd)) {
        InstallerLauncher::discard(prepared);
        failed(QStringLiteral("The update file could not be started: ") + shown);
        return;
    }
    // The shell refuses to end while the guard holds, so it has to be released before
    // applicationExit(). The copy is not discarded on this path, since the installer is running
    // from it.
    running.release();
    applicationExit();
}

} // namespace karvo::update
