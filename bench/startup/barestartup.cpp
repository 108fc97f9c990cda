// The start-up benchmark's baseline: a bare Qt program with Karvo's main window as the agent first
// sees it (the same menu pads and entries with their shortcuts, the window area, the status line
// with its clock, 1024 x 768) and nothing else. It says "ready" on standard output at the first
// turn of its event loop, as karvo does with KARVO_STARTUP_PROBE set.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include <cstdio>

namespace {

struct Entry {
    const char *caption;
    const char *shortcut;
};

void addPad(QMenuBar *bar, const char *caption, std::initializer_list<Entry> entries)
{
    QMenu *menu = bar->addMenu(QString::fromLatin1(caption));
    for (const Entry &e : entries) {
        if (!*e.caption) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QString::fromLatin1(e.caption));
        if (*e.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kvo Uniform Settlement Statement - Build 1.0.0"));
    auto *area = new QMdiArea(&window);
    window.setCentralWidget(area);
    QMenuBar *bar = window.menuBar();
    addPad(bar, "&File", {{"&New", "Ctrl+N"}, {"&Open", "Ctrl+O"}, {"&Close", "Ctrl+W"}, {"&Save", "Ctrl+S"},
                          {"Save &As", "F12"}, {"", ""}, {"&Print", "Ctrl+P"}, {"", ""}, {"Prop&erties", ""},
                          {"", ""}, {"E&xit", ""}});
    addPad(bar, "&Edit", {{"&Copy", "Ctrl+C"}, {"Cu&t", "Ctrl+X"}, {"&Paste", "Ctrl+V"}, {"Select &All", "Ctrl+A"},
                          {"&Kill Selection", ""}, {"", ""}, {"&Undo", "Ctrl+Z"}, {"", ""}, {"&Find...", "Ctrl+F"},
                          {"Find A&gain", "Ctrl+G"}, {"", ""}, {"P&refrences", ""}});
    QMenu *sections = bar->addMenu(QStringLiteral("&Section"));
    for (int page = 1; page <= 13; ++page)
        sections->addAction(QStringLiteral("&%1 - Page %2").arg(QChar(u'A' + page - 1)).arg(page));
    bar->addAction(QStringLiteral("&Update"));
    addPad(bar, "&Window", {{"&Close All", ""}});
    addPad(bar, "&Help", {{"&General Help", "F1"}, {"", ""}, {"&About KVO", ""}});
    auto *status = new QLabel(QStringLiteral("Karvo is ready."), &window);
    window.statusBar()->addWidget(status, 1);
    auto *clock = new QLabel(&window);
    window.statusBar()->addPermanentWidget(clock);
    clock->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
    window.setGeometry(50, 50, 1024, 768);
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
    });
    return QApplication::exec();
}
