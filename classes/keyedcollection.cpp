// The keyed collection behind oxinvcollection.
#include "classes/keyedcollection.h"

#include "classes/conversions.h"

#include <algorithm>

namespace karvo {

// Keeps the items in one list whose order is their position, and finds, adds and removes them by
// position or key. positionOf turns an index of either kind into a position from 1, with 0 as the
// shared sign for not found, and add uses it to place the new item. The sort setting changes only
// what enumerate returns, not the positions; a value outside 0 to 3 leaves the old setting.
bool KeyedCollection::setKeySort(int value)
{
    if (value < 0 || value > 3)
        return false;
    m_keySort = value;
    return true;
}

int KeyedCollection::positionOfKey(const QString &key) const
{
    // An item without a key is stored with an empty one, so an empty text must not find it.
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < count(); ++i) {
        if (m_items[i].key == key)
            return i + 1;
    }
    return 0;
}

int KeyedCollection::positionOf(const QVariant &index) const
{
    if (isTextValue(index))
        return positionOfKey(index.toString());
    if (isNumberValue(index)) {
        const double n = index.toDouble();
        // The range test comes first so that the cast stays within int; 2.5 then fails the
        // equality and gives 0.
        if (n >= 1 && n <= count() && n == static_cast<int>(n))
            return static_cast<int>(n);
    }
    return 0;
}

bool KeyedCollection::add(const QVariant &item, const std::optional<QString> &key, const QVariant &before,
                          const QVariant &after)
{
    if (key && positionOfKey(*key) != 0)
        return false;
    int at = count();  // index to insert at, from 0
    const bool hasBefore = before.isValid();
    const bool hasAfter = after.isValid();
    if (hasBefore && hasAfter)
        return false;
    if (hasBefore || hasAfter) {
        const int pos = positionOf(hasBefore ? before : after);
        if (pos == 0)
            return false;
        // In a list of three, before 2 inserts at index 1 and after 2 at index 2; after 3 gives 3,
        // the end.
        at = hasBefore ? pos - 1 : pos;
    }
    m_items.insert(at, Entry{item, key.value_or(QString())});
    return true;
}

QVariant KeyedCollection::item(int position) const
{
    return position >= 1 && position <= count() ? m_items[position - 1].item : QVariant();
}

QString KeyedCollection::key(int position) const
{
    return position >= 1 && position <= count() ? m_items[position - 1].key : QString();
}

bool KeyedCollection::remove(int position)
{
    if (position < 1 || position > count())
        return false;
    m_items.removeAt(position - 1);
    return true;
}

QList<QVariant> KeyedCollection::enumerate() const
{
    // Sorting works on a copy, because the order of m_items is what positions mean.
    QList<Entry> order = m_items;
    if (m_keySort == 1)
        std::reverse(order.begin(), order.end());
    else if (m_keySort >= 2) {
        // Stable, so equal keys keep their position order. Keys b, none, a, none give positions 2,
        // 4, 3, 1; reversed for 3 they give 1, 3, 4, 2.
        std::stable_sort(order.begin(), order.end(), [](const Entry &a, const Entry &b) { return a.key < b.key; });
        if (m_keySort == 3)
            std::reverse(order.begin(), order.end());
    }
    QList<QVariant> out;
    for (const Entry &e : order)
        out.append(e.item);
    return out;
}

} // namespace karvo
