// The self-closing patience notices. Each finishes its work on the window it was started for.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QMdiSubWindow;
class QTimer;

namespace karvo {
class oxkarvogeneral;
}

namespace karvo {

class Notice : public QWidget {
    Q_OBJECT

public:
    enum class Kind { PleaseBePatient, UpdateSystem, SavingAs, LoadingPreview };

    // Opens a notice of that kind and returns at once; it closes itself on its timer.
    static Notice *open(Kind kind, const QString &path = {}, QMdiSubWindow *window = nullptr);

    Kind kind() const { return kind_; }
    // The interval before scaling: 3000 or 3500 ms.
    static int interval(Kind kind);
    static QString statusText(Kind kind);
    QTimer *timer() const { return timer_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    Notice(Kind kind, const QString &path, QMdiSubWindow *window);
    void closingWork();

    Kind kind_;
    QString path_;
    QPointer<QMdiSubWindow> window_;
    QTimer *timer_;
    QLabel *picture_;
    oxkarvogeneral *controller_;
    bool closed_ = false;
    // Where a notice that stays in place was put; unset until it is shown.
    std::optional<QPoint> fixedAt_;
    // The status line's text once the notice was open, and the text its own text last covered.
    QString statusAtOpen_;
    QString textUnder_;
};

// The notices by their names.
void pleaseBePatient();
void updateSystem();
// window: the statement window being saved (any widget inside it will do).
void savingAs(const QString &path, QWidget *window);
void loadingPreview();

} // namespace karvo
