// Save, Save As and the questions of a close for one statement window: the remembered folder
// and file name, the questions and messages, and the writing of the statement file.
#pragma once

#include "statement/filefingerprint.h"

#include <QList>
#include <QString>

#include <utility>

namespace karvo::statement {

class StatementSaver {
public:
    // What the saver needs of its window and of the shell.
    class Host {
    public:
        virtual ~Host() = default;
        virtual QString caption() const = 0;
        virtual void setCaption(const QString &caption) = 0;
        virtual QString clockValue() const = 0;
        // Every stored control's key and stored value text, in page and control order.
        virtual QList<std::pair<QString, QString>> storedValues() const = 0;
        virtual bool isDirty() const = 0;
        virtual void setDirty(bool dirty) = 0;
        // The shell's file dialog: the chosen path, or the start folder itself on cancel.
        virtual QString getFName(const QString &startFolder) = 0;
        // The shell's notice after a Save As (recent files, unique caption, menus).
        virtual void savingAs(const QString &path) = 0;
    };

    explicit StatementSaver(Host *host) : host_(host) {}

    // Remembers the folder and file name of the path the window opened: for the blank
    // template the default start folder and "default.dbf".
    void setOpenedPath(const QString &path);

    // Remembers how the file looks on disk as the window reads it (before the load): a later
    // Save asks before it overwrites a change made to it meanwhile by another program or window.
    void noteFileOnDisk(const QString &path);

    QString lastDir() const { return lastDir_; }
    QString lastUsed() const { return lastUsed_; }
    bool abortClosure() const { return abortClosure_; }

    // Saves under a known path (the blank template turns into Save As); true on success.
    bool saveIt(const QString &path);
    // Asks for a new name and saves there; true on success and when the user declined (then
    // abortClosure is set and nothing was written).
    bool saveAsFile();
    // Asks whether to save a changed statement and saves it; false only when the save failed.
    bool saveChanges();

    // The Save command: does nothing for an unchanged statement.
    void saveBtnClick(bool showMessage);
    // The Save As command.
    void saveAsBtnClick(bool showMessage);
    // The close command; true when the window is to close. `title` is "Exit" for the command
    // and "Unload" for the window's own close request.
    bool exitBtnClick(bool showQuestion, const QString &title = QStringLiteral("Exit"));

private:
    bool write(const QString &file);
    bool changedElsewhere(const QString &file) const;
    bool overwriteChangeAllowed(const QString &file);
    void saved(const QString &file);
    void failureMessage(const QString &title);

    Host *host_;
    QString lastDir_;
    QString lastUsed_;
    bool abortClosure_ = false;
    QString diskFile_;            // the file the window last read or wrote
    FileFingerprint diskState_;   // and how it looked then
};

} // namespace karvo::statement
