// The main window: the window area that holds statement windows and dialogs, and the status line.
#pragma once

#include <QMainWindow>
#include <functional>

class QLabel;
class QMdiArea;
class QPlainTextEdit;
class QStackedWidget;
class QTimer;

namespace karvo {

class KarvoMenus;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    QMdiArea *mdiArea() const { return mdiArea_; }
    KarvoMenus *menus() const { return menus_; }
    void setMenus(KarvoMenus *menus) { menus_ = menus; }

    // The status line's own text; menu status messages show over it for a while.
    void setStatusText(const QString &text);
    QString statusText() const;
    // Paints the status text now, without waiting for the event loop.
    void paintStatusNow();

    // Runs when the user closes the window; false keeps it open.
    void setCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }

    // The menu bar in keyboard mode, its first pad highlighted, as Alt pressed alone leaves it
    // (F10 does this).
    void enterMenuBar();

    // Replaces the window area by a text; the next key press then calls onKey.
    void showFatalText(const QString &text, std::function<void()> onKey);
    QString fatalText() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateClock();

    QStackedWidget *stack_;
    QMdiArea *mdiArea_;
    QLabel *statusLabel_;
    QLabel *clockLabel_;
    QTimer *clockTimer_;
    KarvoMenus *menus_ = nullptr;
    QPlainTextEdit *fatalView_ = nullptr;
    std::function<bool()> closeHandler_;
    std::function<void()> fatalKey_;
};

} // namespace karvo
