// What a print run needs of the program around it: the numbered error window, message boxes,
// the status box, the open statement windows and the start of the print driver. The print
// dialog provides them; tests record them.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace karvo::printing {

class StatementValues;

class PrintServices {
public:
    virtual ~PrintServices() = default;
    // Shows a numbered error (the error window does not block the run).
    virtual void numberedError(int number) = 0;
    // Shows a message box and waits until the user closes it.
    virtual void message(const QString &text) = 0;
    // Writes the status box and lets it be painted.
    virtual void status(const QString &text) = 0;
    // Lets pending window events run once.
    virtual void letEventsRun() = 0;
    // The values of the open statement window with this caption (the last one in the window list;
    // the window a dialog was opened for wins); nullptr when no window has it.
    virtual std::unique_ptr<StatementValues> windowValues(const QString &caption) = 0;
    // Starts a program without waiting for it; false with *error set when it could not start.
    virtual bool startDriver(const QString &program, const QStringList &arguments, const QString &workingFolder,
                             QString *error) = 0;
};

} // namespace karvo::printing
