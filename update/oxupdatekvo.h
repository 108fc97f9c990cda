// The update dialog's controller oxForm1: the update check (checkweb, versionMassage) and the
// apply (applyUpdate, savesettings, download, expandFileName), sharing fileTodownload and the
// version file read once from its verified bytes. While either runs, the program and the dialog
// refuse to close.
#pragma once

#include "framework/oxform.h"
#include "update/versionfile.h"

#include <QPointer>

namespace karvo {
class ccmndbtn;
class ceditbox;
} // namespace karvo

namespace karvo::update {

class oxupdatekvo : public oxform {
    Q_OBJECT
    Q_PROPERTY(QString fileTodownload READ fileTodownload)

public:
    struct Controls {
        ccmndbtn *updateBtn = nullptr;
        ceditbox *messagesBox = nullptr;
        ccmndbtn *applyBtn = nullptr;
        ccmndbtn *closeBtn = nullptr;
    };

    oxupdatekvo(QWidget *window, const Controls &controls);

    // The update check, run by Check For Update.
    void checkweb();
    // Three parts of three characters joined by "." (1.2.3 gives 001.002.003).
    static QString versionMassage(const QString &version);

    // The apply, run by Apply Update: the version file's actions in their order.
    void applyUpdate();
    // Saves the settings and the script table for the next start.
    void savesettings();
    // Fetches every file the version file lists: 1 when all are in place, 0 at the first failure.
    int download();
    // A path with its leading folder token replaced by the folder.
    QString expandFileName(const QString &path) const;

    // The saved version file once a check succeeded; "" until then.
    QString fileTodownload() const { return fileTodownload_; }
    // Whether a check or an apply runs.
    bool isRunning() const { return running_; }

    // The name a version file must give under "programName".
    static QString programName() { return QStringLiteral("Karvo"); }

private:
    class Running;

    void message(const QString &text) const;
    void setButtons(bool check, bool apply, bool close, ccmndbtn *focus) const;
    void endOfCheck() const;
    // Fetches the verified version file; false after its report.
    bool fetchVersionFile(const QString &guide, int entry);
    // The last action: the installer checked, the program closed and the installer started.
    void execWithClose(const QString &action, Running &running);

    Controls c_;
    QString fileTodownload_;
    VersionFile version_;
    bool running_ = false;
};

} // namespace karvo::update
