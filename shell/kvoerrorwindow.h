// The numbered error window: the texts of one error from the error table, on top, modeless.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace karvo {

class oxkvoerror;

class KvoErrorWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int theError READ theError)

public:
    // Opens a window for the error and returns at once. While a window of the same error is
    // still open, that one comes to the front instead of a second one on top of it.
    static KvoErrorWindow *open(int error);

    int theError() const { return theError_; }
    QString numberText() const;
    QString explanationText() const;
    // Looks theError up in Inis/kvoerrors.dbf and fills the two lines.
    void showTheError();

    static QString windowStatusText();

protected:
    void closeEvent(QCloseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    // Enter and Escape close the window, as Ok does.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KvoErrorWindow(int error);

    int theError_;
    QLabel *errorNumber_;
    QLabel *errorExplanation_;
    QPushButton *okButton_;
    oxkvoerror *controller_;
};

// Opens the error window with the number; the caller goes on at once.
void kvoError(int error);
// The same text in a blocking box, for errors the program ends on.
void kvoErrorBlocking(int error);

} // namespace karvo
