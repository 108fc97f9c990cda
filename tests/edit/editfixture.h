// A main window with one sub-window of text controls, scripted message boxes and a recording
// status line, in a private start folder.
#pragma once

#include "framework/messageboxes.h"
#include "framework/statusline.h"
#include "shell/statementcontroller.h"
#include "tests/support/startfolder.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

class QLineEdit;
class QMdiSubWindow;
class QSpinBox;

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace karvo {
class MainWindow;
class ceditbox;
class ctextbox;
} // namespace karvo

namespace karvo::test {

class RecordingStatusLine : public StatusLine {
public:
    void setText(const QString &text) override
    {
        StatusLine::setText(text);
        history.append(text);
    }
    QStringList history;
};

struct ShownBox {
    QString text;
    QString title;
    MessageBoxes::Icon icon;
};

class RecordingBoxes : public MessageBoxes {
public:
    Answer show(const QString &text, const QString &title, Buttons, Icon icon) override
    {
        shown.append({text, title, icon});
        return Answer::Ok;
    }
    QList<ShownBox> shown;
};

// A window of form name KarvoForm whose controller records the shell's calls.
class FakeStatement : public QWidget, public StatementController {
    Q_OBJECT

public:
    FakeStatement() { setProperty("formName", QStringLiteral("KarvoForm")); }
    void exitBtnClick(bool) override {}
    void saveBtnClick(bool) override {}
    void saveAsBtnClick(bool) override {}
    void findinform() override { calls.append(QStringLiteral("findinform")); }
    void findagaininform() override { calls.append(QStringLiteral("findagaininform")); }
    int activePage() const override { return 1; }
    void setActivePage(int) override {}
    QStringList calls;
};

class EditFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Adds a sub-window to the window area and makes it the active one.
    QMdiSubWindow *addWindow(QWidget *widget);
    // Focuses a widget in the active window and lets the focus events run.
    static void focus(QWidget *widget);
    // The numbers of the open error windows, then closes them.
    static QList<int> takeErrorNumbers();

    std::unique_ptr<StartFolder> folder;
    RecordingStatusLine status;
    RecordingBoxes boxes;
    QPointer<MainWindow> main;

    // The sub-window of text controls.
    QWidget *form = nullptr;
    ceditbox *editBox = nullptr;      // the framework's edit box
    ceditbox *multiBox = nullptr;     // a multi-line edit box
    ctextbox *textBox = nullptr;      // the framework's text box
    QLineEdit *plainLine = nullptr;   // a toolkit edit
    QLineEdit *secondLine = nullptr;  // another toolkit edit
    QSpinBox *spinner = nullptr;      // no text control
};

} // namespace karvo::test
