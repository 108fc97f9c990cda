// A started program in a private start folder with its home, desktop and temporary folders in a
// private tree, an update server on 127.0.0.1, scripted message boxes and the test key trusted.
#pragma once

#include "classes/errorboxpresenter.h"
#include "framework/messageboxes.h"
#include "shell/karvostartup.h"
#include "tests/oxlib/testhttpserver.h"
#include "tests/support/startfolder.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace karvo {
class ccmndbtn;
}
namespace karvo::update {
class UpdateKvo;
}

namespace karvo::test {

class ScriptedBoxes : public MessageBoxes {
public:
    Answer show(const QString &text, const QString &title, Buttons buttons, Icon) override
    {
        shown.append(title + QStringLiteral(": ") + text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0));
        texts.append(text);
        if (onShow)
            onShow();
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::Ok ? Answer::Ok : (buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
    }
    QList<Answer> answers;
    QStringList shown;
    QStringList texts;
    std::function<void()> onShow;
};

class CapturedErrorBoxes : public ErrorBoxPresenter {
public:
    void showErrorBox(const QString &title, const QString &text) override { shown.append(title + QStringLiteral(": ") + text); }
    QStringList shown;
};

// What the update server publishes; publish() turns it into the guide, the signed version file
// and the files, unless an override says otherwise.
struct Publication {
    struct Download {
        QString name; // below /karvo/ on the server
        QByteArray bytes;
        QString to;
        bool installer = false; // its signature goes into the version file
    };
    QString guideVersion = QStringLiteral("1.1.0");
    QString fileVersion = QStringLiteral("1.1.0");
    QString programName = QStringLiteral("Karvo");
    QStringList actions;
    QList<Download> downloads;
    // Keys replaced or added after the rest; the value "<none>" removes the key.
    QList<QPair<QString, QString>> versionOverrides;
    QList<QPair<QString, QString>> guideOverrides;
};

class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings of the test's start folder.
    QString setting(const QString &key) const;
    void setSetting(const QString &key, const QString &value) const;

    // A key/value table's bytes, made with the structure of Inis/default.dbf.
    QByteArray table(const QList<QPair<QString, QString>> &entries);
    // The version file's bytes and the guide's, as publish() serves them.
    QByteArray versionBytes(const Publication &p) const { return versionBytes_.value(p.fileVersion); }
    void publish(const Publication &p);
    // The usual update: save the settings, fetch a file with NUL bytes and a signed installer,
    // then start the installer.
    Publication standardUpdate() const;
    // A shell script that leaves the marker file.
    QByteArray installerScript() const;
    QString marker() const { return root_.path() + QStringLiteral("/marker.txt"); }
    QString url(const QString &name) const;

    // Opens the update dialog through the Update pad; nullptr when none opened.
    update::UpdateKvo *openDialog();
    // Presses a button of the dialog by its access key and waits until its work is done.
    bool pressByKey(update::UpdateKvo *dialog, ccmndbtn *button, Qt::Key key);
    void checkForUpdate(update::UpdateKvo *dialog);
    void applyUpdate(update::UpdateKvo *dialog);
    static QString messages(const update::UpdateKvo *dialog);

    static QList<int> errorNumbers();
    static void closeErrorWindows();
    static void settle(int msecs = 30);

    // Every file below the private tree except the temporary and desktop folders, with its size.
    QStringList outsideTokenFolders() const;

    QString homeFolder() const { return root_.path() + QStringLiteral("/home"); }
    QString desktopFolder() const { return homeFolder() + QStringLiteral("/Desktop"); }
    QString tempFolder() const { return root_.path() + QStringLiteral("/tmp"); }
    // Points the user-dirs desktop at another folder ("$HOME/..." allowed).
    void setDesktopDir(const QString &value) const;

    QTemporaryDir root_;
    StartFolder folder;
    TestHttpServer server;
    ScriptedBoxes boxes;
    CapturedErrorBoxes errorBoxes;
    std::unique_ptr<KarvoStartup> startup;

private:
    QList<QPair<QByteArray, QByteArray>> savedEnvironment_;
    ErrorBoxPresenter *previousErrorBoxes_ = nullptr;
    QMap<QString, QByteArray> versionBytes_;
    int scratch_ = 0;
};

} // namespace karvo::test
