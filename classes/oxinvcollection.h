// A keyed collection (`Collection1`) whose every operation reports failure in lasterrorcode:
// 0 success, 1 refused by the collection (or a wrong keysort), 2 a key that is not a non-empty
// text, 3 isindexed cannot be written.
#pragma once

#include "classes/keyedcollection.h"
#include "classes/oxinviscontrolsbase.h"

namespace karvo {

class oxinvcollection : public oxinviscontrolsbase {
    Q_OBJECT
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(QVariant keysort READ keysort WRITE setKeysort)
    Q_PROPERTY(QVariant isindexed READ isindexed WRITE setIsindexed)

public:
    explicit oxinvcollection(QObject *parent = nullptr);
    ~oxinvcollection() override;

    int count() const { return m_collection.count(); }
    QVariant keysort() const { return m_collection.keySort(); }
    void setKeysort(const QVariant &value);
    QVariant isindexed() const;
    void setIsindexed(const QVariant &value);

    Q_INVOKABLE void add() { setLasterrorcode(0); }
    Q_INVOKABLE void add(const QVariant &item);
    Q_INVOKABLE void add(const QVariant &item, const QVariant &key);
    Q_INVOKABLE void add(const QVariant &item, const QVariant &key, const QVariant &before);
    Q_INVOKABLE void add(const QVariant &item, const QVariant &key, const QVariant &before, const QVariant &after);
    Q_INVOKABLE QString getkey(const QVariant &index);
    // The item at a position or under a key; an empty (null) value with code 1 when none.
    Q_INVOKABLE QVariant item(const QVariant &index);
    // A position, a key, or -1 for every item.
    Q_INVOKABLE void remove(const QVariant &index);

    const KeyedCollection &Collection1() const { return m_collection; }

private:
    // Clears the code, and sets code 1 when the index names no item (position 0).
    int lookUp(const QVariant &index);

    KeyedCollection m_collection;
};

} // namespace karvo
