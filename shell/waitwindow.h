// The transient wait window: a short text in a small frameless window at a row and column of
// the main window, shown without waiting for the user and cleared by the code that showed it.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace karvo {

class WaitWindow : public QWidget {
    Q_OBJECT

public:
    // Shows text at the character row and column of the main window (or the screen when there
    // is none) and paints it at once; a wait window already showing takes the new text.
    static void show(const QString &text, int row, int column);
    // Clears the wait window, if one shows.
    static void clear();
    // The wait window showing now, or null.
    static WaitWindow *current();

    QString text() const;

private:
    explicit WaitWindow(QWidget *owner);
    void place(int row, int column);

    QLabel *label_;
    static QPointer<WaitWindow> current_;
};

} // namespace karvo
