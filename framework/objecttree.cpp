// The logical tree: kept beside the objects; a destroyed object's node counts as gone.
#include "framework/objecttree.h"

#include "framework/partowner.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace karvo {

namespace {

// A node lives as long as its object: `self` turns null when the object goes, and a node whose
// object is gone counts as absent (its address may be taken by a new object). Dead nodes are
// swept once the table has doubled since the last sweep, so that no per-object connection is
// needed to clean up.
struct Node {
    QPointer<QObject> self;
    QPointer<QObject> parent;
    QList<QPointer<QObject>> children;
};

struct Table {
    QHash<const QObject *, Node> nodes;
    qsizetype sweptAt = 1024;

    Node *find(const QObject *object)
    {
        const auto it = nodes.find(object);
        return it == nodes.end() || it->self.isNull() ? nullptr : &it.value();
    }
    // The live node of object, made afresh when missing or left by a dead object.
    Node &node(QObject *object)
    {
        Node &n = nodes[object];
        if (n.self.isNull()) {
            n = Node();
            n.self = object;
        }
        return n;
    }
    void sweep()
    {
        if (nodes.size() < 2 * sweptAt)
            return;
        for (auto it = nodes.begin(); it != nodes.end();)
            it = it->self.isNull() ? nodes.erase(it) : std::next(it);
        sweptAt = std::max<qsizetype>(1024, nodes.size());
    }
};

Table &table()
{
    static Table t;
    return t;
}

void removeChild(Node &container, const QObject *child)
{
    container.children.removeIf([child](const QPointer<QObject> &p) { return p.isNull() || p.data() == child; });
}

} // namespace

void ObjectTree::adopt(QObject *container, QObject *child)
{
    if (!child || container == child)
        return;
    Table &t = table();
    t.sweep();
    Node &node = t.node(child);
    if (Node *old = node.parent ? t.find(node.parent.data()) : nullptr)
        removeChild(*old, child);
    node.parent = container;
    if (container) {
        Node &owner = t.node(container); // may rehash: node is not used after this
        owner.children.removeIf([](const QPointer<QObject> &p) { return p.isNull(); });
        owner.children.append(child);
    }
}

QObject *ObjectTree::logicalParent(const QObject *child)
{
    const Node *node = table().find(child);
    return node ? node->parent.data() : nullptr;
}

QList<QObject *> ObjectTree::children(const QObject *container)
{
    QList<QObject *> out;
    const Node *node = table().find(container);
    if (!node)
        return out;
    for (const QPointer<QObject> &p : node->children)
        if (p)
            out.append(p.data());
    return out;
}

QObject *ObjectTree::child(const QObject *container, const QString &name)
{
    const Node *node = table().find(container);
    if (!node || name.isEmpty())
        return nullptr;
    for (const QPointer<QObject> &p : node->children)
        if (p && p->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return p.data();
    // A control makes some of its parts on first use.
    if (auto *owner = dynamic_cast<PartOwner *>(const_cast<QObject *>(container)))
        return owner->lazyPart(name);
    return nullptr;
}

QObject *ObjectTree::windowOf(QObject *object)
{
    if (!object)
        return nullptr;
    QObject *current = object;
    while (QObject *parent = logicalParent(current))
        current = parent;
    if (current != object || table().find(object))
        return current;
    if (auto *widget = qobject_cast<QWidget *>(object))
        return widget->window();
    return object;
}

} // namespace karvo
