// The window scriptErrors: the report of a field-script page validation, read-only, on top and
// modeless. Every opening makes one more window, holding the report of that moment.
#pragma once

#include <QWidget>

namespace karvo {

class ccmndbtn;
class ceditbox;

class ScriptErrors : public QWidget {
    Q_OBJECT

public:
    // Opens a new window on the report now in the global errorRpt and returns at once.
    static ScriptErrors *open();

    ceditbox *reportBox() const { return report_; }
    ccmndbtn *okBtn() const { return okBtn_; }
    // The report as the box shows it (line ends as carriage return and line feed).
    QString reportText() const;

    static QString windowStatusText();

protected:
    void enterEvent(QEnterEvent *event) override;

private:
    ScriptErrors();

    ceditbox *report_;
    ccmndbtn *okBtn_;
};

// Opens the window; the caller does not wait.
void scriptErrors();

} // namespace karvo
