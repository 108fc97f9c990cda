// The logical tree: kept beside the objects and cleaned when one is destroyed.
#include "framework/objecttree.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace karvo {

namespace {

struct Node {
    QPointer<QObject> parent;
    QList<QPointer<QObject>> children;
    bool watched = false;
};

QHash<const QObject *, Node> &nodes()
{
    static QHash<const QObject *, Node> table;
    return table;
}

void watch(QObject *object)
{
    Node &node = nodes()[object];
    if (node.watched)
        return;
    node.watched = true;
    QObject::connect(object, &QObject::destroyed, [object] {
        auto &table = nodes();
        const auto it = table.find(object);
        if (it == table.end())
            return;
        if (QObject *parent = it->parent.data()) {
            auto pit = table.find(parent);
            if (pit != table.end())
                pit->children.removeIf([object](const QPointer<QObject> &p) { return p.isNull() || p.data() == object; });
        }
        table.erase(it);
    });
}

} // namespace

void ObjectTree::adopt(QObject *container, QObject *child)
{
    if (!child || container == child)
        return;
    auto &table = nodes();
    watch(child);
    Node &node = table[child];
    if (QObject *old = node.parent.data()) {
        auto pit = table.find(old);
        if (pit != table.end())
            pit->children.removeIf([child](const QPointer<QObject> &p) { return p.isNull() || p.data() == child; });
    }
    node.parent = container;
    if (container) {
        watch(container);
        table[container].children.append(child);
    }
}

QObject *ObjectTree::logicalParent(const QObject *child)
{
    const auto &table = nodes();
    const auto it = table.constFind(child);
    return it == table.constEnd() ? nullptr : it->parent.data();
}

QList<QObject *> ObjectTree::children(const QObject *container)
{
    QList<QObject *> out;
    const auto &table = nodes();
    const auto it = table.constFind(container);
    if (it == table.constEnd())
        return out;
    for (const QPointer<QObject> &p : it->children)
        if (p)
            out.append(p.data());
    return out;
}

QObject *ObjectTree::child(const QObject *container, const QString &name)
{
    const auto &table = nodes();
    const auto it = table.constFind(container);
    if (it == table.constEnd() || name.isEmpty())
        return nullptr;
    for (const QPointer<QObject> &p : it->children)
        if (p && p->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return p.data();
    return nullptr;
}

QObject *ObjectTree::windowOf(QObject *object)
{
    if (!object)
        return nullptr;
    QObject *current = object;
    while (QObject *parent = logicalParent(current))
        current = parent;
    if (current != object || nodes().contains(object))
        return current;
    if (auto *widget = qobject_cast<QWidget *>(object))
        return widget->window();
    return object;
}

} // namespace karvo
