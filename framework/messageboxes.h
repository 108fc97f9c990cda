// Message boxes behind a small interface, so that tests script the answers.
#pragma once

#include <QString>

namespace karvo {

class MessageBoxes {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Question, Exclamation, Stop, Information };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~MessageBoxes() = default;
    // Shows a modal box and waits for the answer. The default uses QMessageBox.
    virtual Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon);

    static MessageBoxes *current();
    // Installs boxes (not owned); null restores the default.
    static void install(MessageBoxes *boxes);
};

} // namespace karvo
