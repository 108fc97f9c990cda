// Run-time error texts, the "Oxframe Error" box and the error log.
#include "classes/codebase.h"
#include "classes/errorboxpresenter.h"
#include "classes/oxframeerror.h"
#include "classes/runtimeerrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// Takes the place of the current error box for as long as it lives, so an error is recorded and no
// window waits for a click. It keeps just the last title and text, plus a running count. Nested
// instances must end in reverse order, since each one puts back the presenter it found.
struct CapturedBox : ErrorBoxPresenter {
    CapturedBox() { previous = ErrorBoxPresenter::setCurrent(this); }
    ~CapturedBox() override { ErrorBoxPresenter::setCurrent(previous); }
    void showErrorBox(const QString &t, const QString &x) override
    {
        title = t;
        text = x;
        ++shown;
    }
    ErrorBoxPresenter *previous = nullptr;
    QString title;
    QString text;
    int shown = 0;
};

// Points the program's start folder at a folder for the test's life.
struct LogFolder {
    // The lambda holds its own copy of the folder, because the source is asked later, when an
    // error is logged, and the argument may be gone by then.
    explicit LogFolder(const QString &folder) { OxframeError::setLogFolderSource([folder] { return folder; }); }
    // This clears the source and does not bring back an earlier one, so once an inner LogFolder
    // has ended, an outer one no longer has effect.
    ~LogFolder() { OxframeError::setLogFolderSource({}); }
};

// A missing file reads as empty, so a test that needs the difference has to ask QFile::exists. The
// file is opened without text mode, which keeps CR LF visible in the comparisons.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ErrorTexts, TableHoldsTheListedNumbers)
{
    // The first and last entries are checked by position, so the list has to come in ascending
    // order as well as hold the right count.
    const QList<int> numbers = runtimeErrorNumbers();
    EXPECT_EQ(numbers.size(), 851);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 2201);
    for (int n : {1, 3, 7, 164, 392, 1000, 1520, 1600, 2120, 2201})
        EXPECT_TRUE(numbers.contains(n)) << n;
    for (int n : {2, 8, 14, 171, 1099, 2106, 2119})
        EXPECT_FALSE(numbers.contains(n)) << n;
}

TEST(ErrorTexts, Explanations)
{
    struct Case {
        int number;
        const char *text;
    };
    // The texts are compared exactly, including the trailing spaces of 1 and 12 and the different
    // place of the full stop in 102 and 1102. A listed number without its own text gets one built
    // from the number; a number outside the list gets the shared not-recognised text.
    const Case cases[] = {
        {1, "File does not exist. "},
        {12, "Variable \"variable\" is not found. "},
        {102, "Cannot create file \"file.\""},
        {1002, "Input/output operation failure."},
        {1102, "Cannot create file \"file\"."},
        {2201, "Cannot determine data type of the expression"},
        {3, "Run-time error 3."},           // listed, no text of its own
        {2120, "Run-time error 2120."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorExplanation(c.number), QString::fromUtf8(c.text)) << c.number;
    for (int unknown : {0, -5, 2, 8, 2202, 100000})
        EXPECT_EQ(errorExplanation(unknown), notRecognisedErrorText()) << unknown;
    EXPECT_FALSE(notRecognisedErrorText().isEmpty());
    codebase component;
    EXPECT_EQ(component.errorExplanation(1), QStringLiteral("File does not exist. "));
}

TEST(ErrorBox, TextAndLogLine)
{
    QTemporaryDir dir;
    LogFolder folder(dir.path());
    CapturedBox box;
    codebase sounds;
    sounds.setObjectName(QStringLiteral("Sounds"));
    sounds.setErrorlogerrors(true);
    // The arguments are the error number, the method name and the line number. The module name in
    // the output is the object name set above.
    sounds.Error(12, QStringLiteral("soundplay"), 25);

    EXPECT_EQ(box.shown, 1);
    EXPECT_EQ(box.title, QStringLiteral("Oxframe Error"));
    // Lines in the box end in a single CR, while the log uses CR LF. Both numbers are
    // right-aligned in ten characters, so 12 has eight spaces before it.
    EXPECT_EQ(box.text, QStringLiteral("Fatal Internal Error\r\r"
                                       "Error Number:        12\r"
                                       "Variable \"variable\" is not found. \r"
                                       "Module name :Sounds\r"
                                       "Method name :soundplay\r"
                                       "Line number :        25\r"));
    const QByteArray log = readAll(dir.filePath(QStringLiteral("errorlog.txt")));
    // The record ends in a comma and a space because the ErrorLine follows there, and it is still
    // empty.
    EXPECT_EQ(log, QByteArray("        12,Variable \"variable\" is not found. , Sounds, soundplay,         25, \r\n"));

    // A second error appends; the ErrorLine closes both, without a CR in the box.
    sounds.setErrorLine(QStringLiteral("HP LaserJet"));
    // With an empty method name and line number 0, both parts are left out of the box and the log,
    // with no empty field kept for them.
    sounds.Error(9999, QString(), 0);
    EXPECT_EQ(box.text, QStringLiteral("Fatal Internal Error\r\rError Number:      9999\r")
                            + notRecognisedErrorText()
                            + QStringLiteral("\rModule name :Sounds\rHP LaserJet"));
    const QByteArray log2 = readAll(dir.filePath(QStringLiteral("errorlog.txt")));
    EXPECT_TRUE(log2.startsWith(log));
    // Only the bytes after the first record are compared, so the expected text covers just what
    // the second error added.
    EXPECT_EQ(log2.mid(log.size()),
              QByteArray("      9999,") + notRecognisedErrorText().toUtf8() + ", Sounds, HP LaserJet\r\n");
}

TEST(ErrorBox, OptionalPartsAndNoLogging)
{
    QTemporaryDir dir;
    LogFolder folder(dir.path());
    CapturedBox box;
    codebase c;
    c.setObjectName(QStringLiteral("Printers"));
    // Error number 0 leaves out the number line and the explanation too, so only the heading and
    // the module name remain.
    c.Error(0, QString(), 0);
    EXPECT_EQ(box.text, QStringLiteral("Fatal Internal Error\r\rModule name :Printers\r"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("errorlog.txt"))));  // logging off: no file touched
    EXPECT_EQ(c.lasterrorcode(), 0);
}

TEST(ErrorBox, LogFolderAndFileName)
{
    CapturedBox box;
    QTemporaryDir current;
    // The current folder belongs to the whole process, so it is saved here and restored after the
    // block for the sake of later tests.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    {
        // The braces matter: with round brackets this line would declare a function and no folder
        // would be set. The surrounding block ends this object before the next LogFolder is made.
        LogFolder empty{QString()};  // no start folder: the current folder
        codebase c;
        c.setObjectName(QStringLiteral("X"));
        c.setErrorlogerrors(true);
        c.Error(1, QStringLiteral("m"), 0);
        EXPECT_EQ(readAll(current.filePath(QStringLiteral("errorlog.txt"))),
                  QByteArray("         1,File does not exist. , X, m, \r\n"));
    }
    QDir::setCurrent(before);

    QTemporaryDir dir;
    LogFolder folder(dir.path());
    codebase c;
    c.setErrorlogerrors(true);
    c.setErrorlogfile(QStringLiteral("printers.log"));
    // This component has no object name. The log keeps an empty field for it, seen below as two
    // commas in a row, whereas the empty method name leaves no field.
    c.Error(1, QString(), 3);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("printers.log"))));

    // A log that is there in another letter case is appended to, not doubled.
    QFile upper(dir.filePath(QStringLiteral("ErrorLog.TXT")));
    ASSERT_TRUE(upper.open(QIODevice::WriteOnly));
    upper.write("old\r\n");
    upper.close();
    c.setErrorlogfile(QStringLiteral("errorlog.txt"));
    c.Error(1, QString(), 3);
    // The check needs a file system that tells letter case apart; elsewhere both names would mean
    // the same file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("errorlog.txt"))));
    EXPECT_EQ(readAll(upper.fileName()), QByteArray("old\r\n         1,File does not exist. , ,          3, \r\n"));

    // A log that cannot be written is skipped silently; the box still comes.
    LogFolder missing(dir.filePath(QStringLiteral("no/such/folder")));
    // The count is reset because the earlier errors of this test already raised it.
    box.shown = 0;
    c.Error(1, QString(), 3);
    EXPECT_EQ(box.shown, 1);
}

TEST(ErrorBox, GuardedWorkStopsAtTheFailingStep)
{
    CapturedBox box;
    codebase c;
    c.setObjectName(QStringLiteral("Comp"));
    bool nextStep = false;
    const auto failingStep = [](bool fail) {
        if (fail)
            throw std::runtime_error("boom");
    };
    // guarded runs the function, catches what it throws and reports it through the error box under
    // the given method name and line number. It returns false then, and true when the function
    // ends normally. The exception must not leave guarded, or the checks below would never run.
    const bool ok = c.guarded(QStringLiteral("doIt"), 7, [&] {
        failingStep(true);
        nextStep = true;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(nextStep);  // the operation ends with its failure result; the program goes on
    EXPECT_EQ(box.shown, 1);
    EXPECT_TRUE(box.text.contains(QStringLiteral("Method name :doIt\r")));
    // The standard exception is reported under number 11, in the usual ten-character column.
    EXPECT_TRUE(box.text.contains(QStringLiteral("Error Number:        11\r")));
    // A function that succeeds shows no box, so the count checked next stays at 1.
    EXPECT_TRUE(c.guarded(QStringLiteral("fine"), 1, [] {}));
    EXPECT_EQ(box.shown, 1);
}
