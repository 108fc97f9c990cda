// What the tests of the real statement window share: scripted message boxes and file chooser,
// a time source the test moves by hand, and a fixture that opens a window in its own start folder.
#pragma once

#include "tests/statement/qtprinters.h"

#include "statement/karvoform.h"
#include "statement/oxkarvo.h"

#include "framework/ceditbox.h"
#include "framework/clocksource.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "core/globals.h"
#include "shell/filechooser.h"
#include "shell/inputvalidators.h"
#include "shell/shell.h"
#include "tests/support/scriptedboxes.h"
#include "tests/support/settle.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace karvo::test {

// Gives its answers in order; the empty text (a cancelled dialog) when none is left.
class ScriptedChooser : public FileChooser {
public:
    QString chooseFile(QWidget *, const QString &initialFolder) override
    {
        ++asked;
        folders.append(initialFolder);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
    int asked = 0;
    QStringList folders; // the folder the dialog opened in, each time
};

// A clock that stands still until the test moves it.
class FakeClock : public ClockSource {
public:
    qint64 msecs() const override { return now; }
    void advanceSeconds(int seconds) { now += qint64(seconds) * 1000; }
    qint64 now = 1000;
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

class StatementWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        globals() = Globals();
        globals().cwd = folder.path();
        globals().defStartDir = folder.file("Statements");
        QDir().mkpath(folder.file("Statements"));
        MessageBoxes::install(&boxes);
        Shell::instance().setFileChooser(&chooser);
        registerInputValidators();
        templateBytes = fileBytes(blank());
        ASSERT_FALSE(templateBytes.isEmpty());
    }
    void TearDown() override
    {
        window.reset();
        statement::KarvoForm::setClockSource(nullptr);
        MessageBoxes::install(nullptr);
        Shell::instance().reset();
        EXPECT_EQ(fileBytes(blank()), templateBytes) << "the blank template is never written";
    }

    statement::KarvoForm *open(const QString &path)
    {
        window = std::make_unique<statement::KarvoForm>(QVariantList{path});
        window->show();
        QApplication::setActiveWindow(window.get());
        return window.get();
    }
    QString blank() const { return folder.file("Kvoforms/default.dbf"); }
    QString statements() const { return folder.file("Statements"); }
    QString field(const QString &name) const { return window->controller()->getField(name); }
    bool dirty() const { return window->property("imDirty").toBool(); }
    template <typename T>
    T *control(int page, const QString &name) const
    {
        return qobject_cast<T *>(ObjectTree::child(window->pageFrame()->page(page), name));
    }
    // Puts the focus in the box, selects what it holds and types over it, as the agent does.
    void typeInto(int page, const QString &name, const QString &text)
    {
        if (window->controller()->activePage() != page)
            window->controller()->setActivePage(page);
        auto *box = control<ceditbox>(page, name);
        ASSERT_TRUE(box) << qPrintable(name);
        box->editWidget()->setFocus(Qt::MouseFocusReason);
        box->edit()->setSelection(0, int(box->edit()->text().size()));
        QTest::keyClick(box->editWidget(), Qt::Key_Delete);
        // A line break is the Return key.
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box->editWidget(), Qt::Key_Return);
            QTest::keyClicks(box->editWidget(), lines[i]);
        }
    }
    void leave() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    karvo::test::StartFolder folder;
    ScriptedBoxes boxes;
    ScriptedChooser chooser;
    std::unique_ptr<statement::KarvoForm> window;
    QByteArray templateBytes;
};

} // namespace karvo::test
