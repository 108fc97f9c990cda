// Outcome of a command text or of an operation it calls: errors are values.
#pragma once

#include <QString>

namespace karvo {

struct CommandResult {
    int errorNumber = 0; // 0: carried out
    QString message;
    bool shown = false;  // the error event has shown the failure in its box already

    bool ok() const { return errorNumber == 0; }
    static CommandResult success() { return {}; }
    static CommandResult failure(int number, const QString &message) { return {number, message}; }
};

} // namespace karvo
