// An ordered collection of values counted from 1, each with an optional unique key
// (compared exactly). Refusals are false or an empty value; nothing is thrown.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace karvo {

class KeyedCollection {
public:
    int count() const { return static_cast<int>(m_items.size()); }
    int keySort() const { return m_keySort; }
    // 0 by position ascending, 1 descending, 2 by key ascending, 3 descending.
    bool setKeySort(int value);

    // Position before which / after which to add: a position from 1 or a key.
    // Both given, an unknown one, or a key already present: refused.
    bool add(const QVariant &item, const std::optional<QString> &key, const QVariant &before, const QVariant &after);

    // A position from 1 (a number) or a key (a text); 0 when there is no such item.
    int positionOf(const QVariant &index) const;
    QVariant item(int position) const;
    QString key(int position) const;
    bool remove(int position);
    void clear() { m_items.clear(); }

    // The items in the order keySort gives.
    QList<QVariant> enumerate() const;

private:
    struct Entry {
        QVariant item;
        QString key;
    };
    int positionOfKey(const QString &key) const;

    QList<Entry> m_items;
    int m_keySort = 0;
};

} // namespace karvo
