// A test window with a controller, scripted status line, message boxes and noun chooser, in a
// private start folder.
#pragma once

#include "framework/commandrunner.h"
#include "framework/messageboxes.h"
#include "framework/nounchooser.h"
#include "framework/oxbase.h"
#include "framework/statusline.h"
#include "tests/support/scriptedboxes.h"
#include "tests/support/startfolder.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << value.typeName() << " " << value.toString().toStdString();
}
inline void PrintTo(const QStringList &list, std::ostream *os) { *os << '[' << list.join(QLatin1Char('|')).toStdString() << ']'; }

namespace karvo::test {

// Keeps every text the status line was given.
class RecordingStatusLine : public StatusLine {
public:
    void setText(const QString &text) override
    {
        StatusLine::setText(text);
        history.append(text);
    }
    QStringList history;
};

class ScriptedChooser : public NounChooser {
public:
    int choose(const QStringList &entries, const QPoint &) override
    {
        offered.append(entries);
        ++calls;
        return answer;
    }
    int answer = -1;
    int calls = 0;
    QList<QStringList> offered;
};

// The window's controller: records the calls that command texts make.
class TestController : public oxbase {
    Q_OBJECT

public:
    explicit TestController(QWidget *parent) : oxbase(parent)
    {
        setObjectName(QStringLiteral("oxForm1"));
        m_hasStorage = false;
        hide();
        CommandRunner::registerOperation(this, QStringLiteral("exitBtnClick"), CommandRunner::oneLogical([this](bool show) {
            calls.append(QStringLiteral("exitBtnClick(%1)").arg(show ? "T" : "F"));
        }));
        CommandRunner::registerOperation(this, QStringLiteral("compMatrix"),
                                         CommandRunner::noArguments([this] { calls.append(QStringLiteral("compMatrix()")); }));
        CommandRunner::registerOperation(this, QStringLiteral("note"), [this](const QVariantList &args) {
            if (args.size() != 2 || args[0].metaType().id() != QMetaType::QString || args[1].metaType().id() != QMetaType::Double)
                return CommandResult::failure(CommandRunner::TypeMismatch, QStringLiteral("Data type mismatch."));
            calls.append(QStringLiteral("note(%1,%2)").arg(args[0].toString()).arg(args[1].toDouble()));
            return CommandResult::success();
        });
        CommandRunner::registerOperation(this, QStringLiteral("MouseWheel"), [this](const QVariantList &args) {
            calls.append(QStringLiteral("MouseWheel(%1,%2)").arg(args.value(0).toInt()).arg(args.value(1).toInt()));
            return CommandResult::success();
        });
    }
    // Reachable from C++ and through the meta-object system, but registered for no command text.
    Q_INVOKABLE void unregistered() { calls.append(QStringLiteral("unregistered()")); }
    QStringList calls;
};

// Clicks a check box or an option on its indicator (their click area is the indicator and text).
void clickIndicator(QWidget *button);

class FrameworkTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A control of type T placed on the window under name.
    template <typename T>
    T *place(const QString &name)
    {
        auto *control = new T(window.get());
        control->setObjectName(name);
        control->setGeometry(10, 10 + 40 * placed++, 300, 34);
        control->raise();
        control->show();
        return control;
    }
    // Counts the runs of "thisform.oxForm1.compMatrix()".
    int hookRuns() const { return int(controller->calls.count(QStringLiteral("compMatrix()"))); }
    bool windowDirty() const { return window->property("imDirty").toBool(); }
    // A key/value table in the start folder holding the pairs.
    QString makeTable(const QString &relative, const QList<std::pair<QString, QString>> &pairs);

    std::unique_ptr<StartFolder> folder;
    RecordingStatusLine status;
    ScriptedBoxes boxes{MessageBoxes::Answer::Ok};
    ScriptedChooser chooser;
    std::unique_ptr<QWidget> window;
    TestController *controller = nullptr;
    int placed = 0;
};

} // namespace karvo::test
