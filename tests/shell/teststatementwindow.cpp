// The test statement window: caption from the file, a dirty flag, scripted answers.
#include "tests/shell/teststatementwindow.h"

#include "core/globals.h"
#include "core/settingsstore.h"
#include "shell/notice.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace karvo::test {

// Shared by all test windows and not reset in this class, so it counts on across windows.
int TestStatementWindow::questionsAsked = 0;

// Returned by reference, so a test can assign a whole queue at once; mayClose() takes answers from
// the front, whichever window asks.
QList<TestStatementWindow::Answer> &TestStatementWindow::answers()
{
    static QList<Answer> queue;
    return queue;
}

QStringList &TestStatementWindow::calls()
{
    static QStringList list;
    return list;
}

TestStatementWindow::TestStatementWindow(const QString &path) : path_(path), edit_(new QLineEdit(this))
{
    setProperty("formName", QStringLiteral("KarvoForm"));
    setObjectName(QStringLiteral("karvo07"));
    edit_->setObjectName(QStringLiteral("line101"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    // textEdited is sent for typing but not for setText(), so filling the box from code leaves the
    // window unchanged.
    connect(edit_, &QLineEdit::textEdited, this, [this] { setDirty(true); });
    setWindowTitle(readCFG(path, QStringLiteral("formcaption")));
    globals().formDirty = false;
    resize(300, 120);
}

TestStatementWindow::~TestStatementWindow() { updateSystem(); }

void TestStatementWindow::setDirty(bool dirty)
{
    dirty_ = dirty;
    globals().formDirty = dirty;
}

bool TestStatementWindow::mayClose()
{
    // A window that has already agreed to close is not asked again. exitBtnClick() relies on this,
    // as its close() leads to closeEvent(), which calls here a second time.
    if (confirmed_ || !dirty_)
        return true;
    ++questionsAsked;
    const Answer answer = answers().isEmpty() ? Answer::Cancel : answers().takeFirst();
    if (answer == Answer::Cancel)
        return false;
    // Yes saves nothing; it just leaves an entry in calls() for the test to find.
    if (answer == Answer::Yes)
        calls().append(QStringLiteral("saved on close"));
    return true;
}

void TestStatementWindow::exitBtnClick(bool show)
{
    calls().append(show ? QStringLiteral("exit true") : QStringLiteral("exit false"));
    if (!mayClose())
        return;
    confirmed_ = true;
    // Inside the MDI area the parent is the subwindow, which must be closed itself, or its empty
    // frame could stay behind.
    if (QWidget *sub = parentWidget())
        sub->close();
    else
        close();
}

void TestStatementWindow::saveBtnClick(bool show)
{
    calls().append(show ? QStringLiteral("save true") : QStringLiteral("save false"));
}

void TestStatementWindow::saveAsBtnClick(bool show)
{
    calls().append(show ? QStringLiteral("saveAs true") : QStringLiteral("saveAs false"));
}

void TestStatementWindow::findinform() { calls().append(QStringLiteral("find ") + globals().theSearchText); }

void TestStatementWindow::findagaininform() { calls().append(QStringLiteral("findAgain")); }

void TestStatementWindow::setActivePage(int page)
{
    page_ = page;
    calls().append(QStringLiteral("page ") + QString::number(page));
}

void TestStatementWindow::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    confirmed_ = true;
    event->accept();
}

void TestStatementWindow::focusInEvent(QFocusEvent *event)
{
    // The global flag describes one window at a time, so the window gaining focus puts its own
    // state back.
    globals().formDirty = dirty_;
    QWidget::focusInEvent(event);
}

} // namespace karvo::test
