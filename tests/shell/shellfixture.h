// A started program in a private start folder, with scripted dialogs and recorded sounds.
#pragma once

#include "shell/filechooser.h"
#include "shell/karvostartup.h"
#include "tests/support/settle.h"
#include "tests/support/startfolder.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class QMdiSubWindow;

namespace karvo {
class KvoErrorWindow;
}

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace karvo::test {

class ScriptedChooser final : public FileChooser {
public:
    QStringList answers;
    int asked = 0;
    QStringList folders; // the folder the dialog opened in, each time
    QString chooseFile(QWidget *, const QString &initialFolder) override
    {
        ++asked;
        folders.append(initialFolder);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    KarvoStartup::Result start();
    MainWindow *mainWindow() const { return startup->mainWindow(); }

    // The settings table of the test's start folder.
    QString settingsTable() const { return folder.file(QStringLiteral("Inis/karvo.dbf")); }
    QString setting(const QString &key) const;
    void setSetting(const QString &key, const QString &value) const;
    // A statement file in Statements/ with the caption.
    QString makeStatement(const QString &name, const QString &caption) const;
    // The blank template Kvoforms/default.dbf, captioned "Untitled".
    QString makeTemplate(const QString &caption = QStringLiteral("Untitled")) const;

    // Waits until the notices and the splash have closed (their intervals are cut to a few
    // milliseconds) and their closing work has run.
    static void settle();
    static QList<KvoErrorWindow *> errorWindows();
    static QList<int> errorNumbers();
    static void closeErrorWindows();
    QList<QMdiSubWindow *> statementWindows() const;
    QStringList captions() const;

    StartFolder folder;
    std::unique_ptr<KarvoStartup> startup;
    ScriptedChooser chooser;
    QStringList sounds;
    QStringList blockingBoxes;
};

} // namespace karvo::test
