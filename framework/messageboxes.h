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
    // The same with the button that Enter presses (the default box otherwise takes the first);
    // boxes that script their answers see a plain show().
    Answer showWithDefault(const QString &text, const QString &title, Buttons buttons, Icon icon, Answer defaultAnswer);

    static MessageBoxes *current();
    // Installs boxes (not owned); null restores the default.
    static void install(MessageBoxes *boxes);

private:
    int pendingDefault_ = -1;
};

} // namespace karvo
