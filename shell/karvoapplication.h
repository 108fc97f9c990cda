// The program's application object. Every event Qt delivers to the program's code passes its
// notify, so that a failure inside any event handler (a key, a click, a timer, a repaint) is
// the error event there and never travels on into Qt.
#pragma once

#include <QApplication>

namespace karvo {

class KarvoApplication : public QApplication {
    Q_OBJECT

public:
    KarvoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The handler's name that the error event gives for an event ("keyPressEvent", ...).
    static QString handlerName(const QEvent *event);
};

} // namespace karvo
