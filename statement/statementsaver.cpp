// The save procedures of a statement window. A save reports success only when the file was
// written, and the window's changed mark is cleared only after that.
#include "statement/statementsaver.h"

#include "statement/statementfile.h"
#include "statement/statementpaths.h"

#include "framework/messageboxes.h"
#include "core/globals.h"
#include "core/paths.h"
#include "shell/shell.h"

#include <QDir>
#include <QFileInfo>

namespace karvo::statement {

namespace {

using Box = MessageBoxes;

const QString saveAsTitle = QStringLiteral("Save As File");

// Stops at one character so that the root "/" survives; "/a//" becomes "/a".
QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

} // namespace

// Sets the pair that Save later joins into one path, lastDir_ + lastUsed_. The folder therefore
// has to keep its trailing separator.
void StatementSaver::setOpenedPath(const QString &path)
{
    if (StatementPaths::isBlankTemplate(path)) {
        lastUsed_ = QString::fromLatin1(StatementPaths::blankTemplateName);
        // rememberedFolder drops the last part of a path, so a file name is added to the start
        // folder for it to drop.
        lastDir_ = StatementPaths::rememberedFolder(globals().defStartDir + u'/' + lastUsed_);
    } else {
        lastDir_ = StatementPaths::rememberedFolder(path);
        lastUsed_ = StatementPaths::bareFileName(path);
    }
}

void StatementSaver::noteFileOnDisk(const QString &path)
{
    // The path is kept resolved because changedElsewhere compares it with the resolved path of a
    // later save.
    diskFile_ = resolvePath(path);
    diskState_ = FileFingerprint::of(diskFile_);
}

bool StatementSaver::write(const QString &file)
{
    // A failed write returns before the fingerprint is taken, so the state noted earlier still
    // serves the next comparison.
    if (!StatementFile::write(file, QFileInfo(file).fileName(), host_->clockValue(), host_->storedValues()))
        return false;
    // Taken anew after the window's own write; otherwise the next Save would see that write as a
    // change made by someone else.
    noteFileOnDisk(file);
    Shell::instance().setStatusText(QStringLiteral("Resume entering data"));
    return true;
}

// Nothing takes a lock on a statement (two agents may share a folder): the file is compared
// with what this window last read or wrote instead. A file that has gone holds nothing to lose.
bool StatementSaver::changedElsewhere(const QString &file) const
{
    // The fingerprint describes one file, so a save to another path has nothing to be compared
    // with. Comparing as QFileInfo matches the file's location rather than the spelling of the
    // path.
    if (diskFile_.isEmpty() || QFileInfo(file) != QFileInfo(diskFile_))
        return false;
    const FileFingerprint now = FileFingerprint::of(file);
    return now.exists && now != diskState_;
}

bool StatementSaver::overwriteChangeAllowed(const QString &file)
{
    if (!changedElsewhere(file))
        return true;
    const QString question = QStringLiteral("This form's file has changed since you opened or last saved it:\n\"")
        + QDir::toNativeSeparators(file)
        + QStringLiteral("\"\nAnother program or window may have saved it.\nOverwrite that change?");
    // An answer other than Yes, not just No, counts as declining.
    return Box::current()->show(question, QStringLiteral("Save File"), Box::Buttons::YesNo, Box::Icon::Question)
           == Box::Answer::Yes;
}

// Called after a successful write, so a failed or declined save leaves the remembered folder and
// name as they were.
void StatementSaver::saved(const QString &file)
{
    lastDir_ = StatementPaths::rememberedFolder(file);
    lastUsed_ = QFileInfo(file).fileName();
}

// The result has to be read together with abortClosure_: false is a failure, true with the flag
// set is a declined overwrite, and true with the flag clear means the file was written. The flag
// is not cleared here; the command that starts the save does that first.
bool StatementSaver::saveIt(const QString &path)
{
    if (StatementPaths::isBlankTemplate(path))
        return saveAsFile();
    if (path.trimmed().isEmpty())
        return false;
    // The extension is added before the comparison with the disk, so the question concerns the
    // very file that write will replace.
    const QString file = StatementPaths::withDbfExtension(resolvePath(path));
    if (!overwriteChangeAllowed(file)) {
        // Declining is a cancelled save: the window stays changed, the file as the other left it.
        abortClosure_ = true;
        return true;
    }
    if (!write(file))
        return false;
    saved(file);
    return true;
}

// Like saveIt it can return true without having written, with abortClosure_ set. It leaves the
// changed mark alone; the calling command clears it once it has looked at both.
bool StatementSaver::saveAsFile()
{
    // The trailing separator is removed because the dialog reports a cancel by giving back the
    // start folder. "/a/" and "/a" must compare equal below for that to be recognised.
    const QString start = withoutTrailingSeparator(resolvePath(lastDir_));
    const QString answer = host_->getFName(start).trimmed();
    if (StatementPaths::isBlankTemplate(answer)) {
        Box::current()->show(QStringLiteral("You cannot write to the Default form.\nTry again with another file name."),
                             saveAsTitle, Box::Buttons::Ok, Box::Icon::Stop);
        return false;
    }
    QString path = answer;
    if (answer.isEmpty() || withoutTrailingSeparator(answer) == start) {
        const QString question = QStringLiteral("You have canceled this operation or failed to enter a\n"
                                                "file name.  If you decide to continue, a file titled\n")
            + host_->caption()
            + QStringLiteral(" will be created or overwritten in your directory.\nDo you wish to continue?");
        if (Box::current()->show(question, saveAsTitle, Box::Buttons::YesNo, Box::Icon::Question)
            != Box::Answer::Yes) {
            abortClosure_ = true;
            return true;
        }
        // From here the caption's file name in the start folder stands in for the missing answer.
        // An existing file of that name still brings up the overwrite question below.
        path = StatementPaths::cancelledSavePath(start, host_->caption());
        // A caption can name the template too; the template is never written.
        if (StatementPaths::isBlankTemplate(path)) {
            Box::current()->show(QStringLiteral("You cannot write to the Default form.\nTry again with another file name."),
                                 saveAsTitle, Box::Buttons::Ok, Box::Icon::Stop);
            return false;
        }
    }
    // The folder and existence checks below need the final name: for "May loan" they must look at
    // "May_loan.dbf". A path from cancelledSavePath has been through saveAsPath already, and a
    // second pass leaves it unchanged.
    const QString file = resolvePath(StatementPaths::saveAsPath(path));
    // The program's own tables live in Inis/: a statement saved there could replace one.
    if (isInProgramTablesFolder(file)) {
        Box::current()->show(QStringLiteral("Karvo keeps its own tables in its Inis folder.\n"
                                            "Save the statement in another folder."),
                             saveAsTitle, Box::Buttons::Ok, Box::Icon::Stop);
        return false;
    }
    // Asks about an existing file whether or not this window wrote it last; overwriteChangeAllowed
    // belongs to saveIt and is not used on this way.
    if (QFileInfo::exists(file)) {
        const QString question = QStringLiteral("The file \"") + QDir::toNativeSeparators(file)
            + QStringLiteral("\"\nalready exists.  Overwrite?");
        if (Box::current()->show(question, saveAsTitle, Box::Buttons::YesNo, Box::Icon::Question)
            != Box::Answer::Yes) {
            // Declining is a cancelled save: the window stays changed and open.
            abortClosure_ = true;
            return true;
        }
    }
    if (!write(file))
        return false;
    // Only a written file gives the window its name and enters the recent files.
    host_->setCaption(QFileInfo(file).fileName());
    // saveIt has no such step, since a plain Save keeps the name the window already has.
    host_->savingAs(file);
    saved(file);
    return true;
}

// Yes, No and Cancel end differently: No returns true with the flag clear, so a close goes ahead
// and the changed mark stays; Cancel returns true with the flag set, which holds the close back.
bool StatementSaver::saveChanges()
{
    // Cleared first, or a save declined earlier would still block this close.
    abortClosure_ = false;
    if (!host_->isDirty())
        return true;
    const Box::Answer answer = Box::current()->show(
        QStringLiteral("The contents of this form have changed.\nDo you want to save changes?"),
        QStringLiteral("Save Changes"), Box::Buttons::YesNoCancel, Box::Icon::Question);
    if (answer == Box::Answer::No)
        return true;
    if (answer != Box::Answer::Yes) {
        abortClosure_ = true;
        return true;
    }
    // An empty name must not reach saveIt: the path would then be the folder alone, with ".dbf"
    // appended to it.
    const bool ok = lastUsed_.isEmpty() || StatementPaths::isBlankTemplate(lastUsed_)
        ? saveAsFile()
        : saveIt(lastDir_ + lastUsed_);
    // Success alone is not enough, because a declined save also returns true and its changes are
    // still unsaved. The window's mark and the global one are cleared together.
    if (ok && !abortClosure_) {
        host_->setDirty(false);
        globals().formDirty = false;
    }
    return ok;
}

void StatementSaver::failureMessage(const QString &title)
{
    Box::current()->show(QStringLiteral("A failure or error occured while saving this\n"
                                        "form.  Try again with a different file name\n"
                                        "or check your hardware."),
                         title, Box::Buttons::Ok, Box::Icon::Stop);
}

void StatementSaver::saveBtnClick(bool showMessage)
{
    Q_UNUSED(showMessage); // a failed save always says so
    // Leaves before abortClosure_ is touched, so an unchanged statement keeps the flag's last
    // value.
    if (!host_->isDirty())
        return;
    abortClosure_ = false;
    // When the remembered name is the blank template, saveIt passes on to saveAsFile, so this
    // command can also open the file dialog.
    const bool ok = saveIt(lastDir_ + lastUsed_);
    if (ok && !abortClosure_) {
        host_->setDirty(false);
        globals().formDirty = false;
    } else if (!ok) {
        // Reached for a real failure; a declined overwrite returns true and brings no message.
        failureMessage(QStringLiteral("Save File"));
    }
}

void StatementSaver::saveAsBtnClick(bool showMessage)
{
    // There is no test for changes here, unlike in Save: an unchanged statement can be saved under
    // another name.
    abortClosure_ = false;
    const bool ok = saveAsFile();
    if (ok && !abortClosure_) {
        host_->setDirty(false);
        globals().formDirty = false;
    } else if (!ok || showMessage) {
        failureMessage(saveAsTitle);
    }
}

// abortClosure_ carries the outcome. A Cancel in saveChanges, a declined overwrite or file name
// further down, or the answer to the question below sets it, and the result is its opposite.
bool StatementSaver::exitBtnClick(bool showQuestion, const QString &title)
{
    abortClosure_ = false;
    if (!saveChanges() && showQuestion) {
        const Box::Answer answer = Box::current()->show(
            QStringLiteral("A failure or error occured while saving this\n"
                           "form.  The contents will be lost if the form\n"
                           "closes!  Check your hardware!  Do you still\n"
                           "want to close this Karvo form?"),
            title, Box::Buttons::YesNo, Box::Icon::Question);
        // A failed save leaves the flag clear, so this answer decides: Yes lets the window close
        // and lose its changes, another answer keeps it open.
        abortClosure_ = answer != Box::Answer::Yes;
    }
    return !abortClosure_;
}

} // namespace karvo::statement
