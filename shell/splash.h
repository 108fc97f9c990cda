// The splash shown at start-up: closes by itself after ten seconds, or at the first click.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace karvo {

class oxkarvogeneral;

class Splash : public QWidget {
    Q_OBJECT

public:
    static Splash *open(const QString &buildText);
    QTimer *timer() const { return timer_; }
    static constexpr int intervalMsecs = 10000;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Splash(const QString &buildText);

    QTimer *timer_;
    QLabel *picture_;
    QLabel *label_;
    oxkarvogeneral *controller_;
    bool closed_ = false;
};

} // namespace karvo
