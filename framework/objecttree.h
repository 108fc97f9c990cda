// The framework's own object tree: a logical parent and an ordered child list per container.
// Qt's widget tree cannot serve: layouts and stacked pages put containers of their own between a
// control and its container, and a command text's `parent` must name the framework container.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace karvo {

class ObjectTree {
public:
    // Makes container the logical parent of child and appends child to its ordered list
    // (moving it from a previous container). A null container only detaches the child.
    static void adopt(QObject *container, QObject *child);
    static QObject *logicalParent(const QObject *child);
    // The container's children in the order they were adopted.
    static QList<QObject *> children(const QObject *container);
    // The first child of container whose object name equals name, letter case ignored; no
    // recursive search (names repeat on the pages).
    static QObject *child(const QObject *container, const QString &name);
    // The window: the top of the logical chain. An object outside the tree gives its widget's
    // window, or itself.
    static QObject *windowOf(QObject *object);
};

} // namespace karvo
