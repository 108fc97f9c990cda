// A real statement window (offscreen) in its own start folder, with scripted message boxes and
// noun menu, and helpers to type into a box and leave it as the agent does.
#pragma once

#include "statement/karvoform.h"
#include "statement/oxkarvo.h"

#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/messageboxes.h"
#include "framework/nounchooser.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "core/globals.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "tests/support/scriptedboxes.h"
#include "tests/support/settle.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace karvo::statement::test {

using karvo::test::ScriptedBoxes;
using karvo::test::settle;

// Chooses the entry of the given caption ("" dismisses the menu).
class ScriptedNouns : public NounChooser {
public:
    int choose(const QStringList &entries, const QPoint &) override
    {
        offered = entries;
        return int(entries.indexOf(answer));
    }
    QString answer;
    QStringList offered;
};

// The numbered errors raised since the last call; their windows are closed.
inline QList<int> raisedErrors()
{
    QList<int> numbers;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *error = qobject_cast<KvoErrorWindow *>(w); error && !error->property("counted").toBool()) {
            numbers.append(error->theError());
            error->setProperty("counted", true);
            error->close();
        }
    return numbers;
}

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        globals() = Globals();
        globals().cwd = folder.path();
        globals().defStartDir = folder.file("Statements");
        QDir().mkpath(folder.file("Statements"));
        MessageBoxes::install(&boxes);
        NounChooser::install(&nouns);
        Shell::instance().setSoundPlayer([](const QString &) {});
    }
    void TearDown() override
    {
        window.reset();
        raisedErrors();
        NounChooser::install(nullptr);
        MessageBoxes::install(nullptr);
        Shell::instance().reset();
    }

    KarvoForm *open(const QString &path)
    {
        window.reset();
        window = std::make_unique<KarvoForm>(QVariantList{path});
        window->show();
        QApplication::setActiveWindow(window.get());
        return window.get();
    }
    QString blank() const { return folder.file("Kvoforms/default.dbf"); }
    oxkarvo *oxForm1() const { return window->controller(); }
    QString field(const QString &name) const { return oxForm1()->getField(name); }
    // The label of page 2 that shows a summary total (the same names are page numbers elsewhere).
    QString page2Label(const QString &name) const
    {
        auto *label = qobject_cast<clabel *>(ObjectTree::child(window->pageFrame()->page(2), name));
        return label ? label->dataToString(label->value()) : QStringLiteral("<none>");
    }
    template <typename T>
    T *control(int page, const QString &name) const
    {
        return qobject_cast<T *>(ObjectTree::child(window->pageFrame()->page(page), name));
    }
    ceditbox *box(int page, const QString &name) const { return control<ceditbox>(page, name); }
    // Focuses the box as a click would (its page turned first) and types the text over its own.
    void typeInto(int page, const QString &name, const QString &text)
    {
        focus(page, name);
        ceditbox *b = box(page, name);
        b->edit()->setSelection(0, int(b->edit()->text().size()));
        if (text.isEmpty())
            QTest::keyClick(b->editWidget(), Qt::Key_Delete);
        else
            QTest::keyClicks(b->editWidget(), text);
    }
    void focus(int page, const QString &name)
    {
        if (oxForm1()->activePage() != page)
            oxForm1()->setActivePage(page);
        ceditbox *b = box(page, name);
        ASSERT_TRUE(b) << qPrintable(name);
        b->editWidget()->setFocus(Qt::MouseFocusReason);
    }
    void leave() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    void typeAndLeave(int page, const QString &name, const QString &text)
    {
        typeInto(page, name, text);
        leave();
    }
    bool dirty() const { return window->property("imDirty").toBool(); }

    karvo::test::StartFolder folder;
    ScriptedBoxes boxes;
    ScriptedNouns nouns;
    std::unique_ptr<KarvoForm> window;
};

} // namespace karvo::statement::test
