// The error-coded keyed collection.
#include "classes/oxinvcollection.h"

#include "classes/conversions.h"

namespace karvo {

namespace {
// Wraps the keyed collection and turns its refusals into lasterrorcode. Operations that change or
// look up items first set the code to 0 and then store one of these numbers on refusal, so the
// code tells about the latest such call. Reading isindexed leaves it alone. Lookups share lookUp,
// whose position 0 makes the collection return an empty result.
constexpr int kRefused = 1;
constexpr int kBadKey = 2;
constexpr int kReadOnly = 3;
} // namespace

oxinvcollection::oxinvcollection(QObject *parent) : oxinviscontrolsbase(parent)
{
    setOxclass(QStringLiteral("oxinvisiblecontrols.oxcollection"));
}

oxinvcollection::~oxinvcollection() { m_collection.clear(); }

void oxinvcollection::setKeysort(const QVariant &value)
{
    setLasterrorcode(0);
    // A value that is not a number becomes -1, which setKeySort refuses; 1.5 already fails the
    // comparison with its whole part. The old order then stays.
    const double n = isNumberValue(value) ? value.toDouble() : -1;
    if (n != static_cast<int>(n) || !m_collection.setKeySort(static_cast<int>(n)))
        setLasterrorcode(kRefused);
}

QVariant oxinvcollection::isindexed() const
{
    // The first item's key speaks for the whole collection; later items are not looked at.
    return m_collection.count() > 0 && !m_collection.key(1).isEmpty();
}

void oxinvcollection::setIsindexed(const QVariant &)
{
    setLasterrorcode(0);
    setLasterrorcode(kReadOnly);
}

void oxinvcollection::add(const QVariant &item)
{
    setLasterrorcode(0);
    // Without a key there is no duplicate test, so any number of unkeyed items can be added.
    if (!m_collection.add(item, std::nullopt, QVariant(), QVariant()))
        setLasterrorcode(kRefused);
}

// Invalid variants mean that no place was given, so the item goes to the end.
void oxinvcollection::add(const QVariant &item, const QVariant &key) { add(item, key, QVariant(), QVariant()); }

void oxinvcollection::add(const QVariant &item, const QVariant &key, const QVariant &before)
{
    add(item, key, before, QVariant());
}

void oxinvcollection::add(const QVariant &item, const QVariant &key, const QVariant &before, const QVariant &after)
{
    setLasterrorcode(0);
    // An empty key must be stopped here: the collection would accept it and store an item that no
    // key can find.
    if (!isTextValue(key) || key.toString().isEmpty()) {
        setLasterrorcode(kBadKey);
        return;
    }
    if (!m_collection.add(item, key.toString(), before, after))
        setLasterrorcode(kRefused);
}

int oxinvcollection::lookUp(const QVariant &index)
{
    setLasterrorcode(0);
    const int pos = m_collection.positionOf(index);
    if (pos == 0)
        setLasterrorcode(kRefused);
    return pos;
}

// Position 0 gives the empty key and the empty value.
QString oxinvcollection::getkey(const QVariant &index) { return m_collection.key(lookUp(index)); }

QVariant oxinvcollection::item(const QVariant &index) { return m_collection.item(lookUp(index)); }

void oxinvcollection::remove(const QVariant &index)
{
    setLasterrorcode(0);
    // The number -1 empties the collection and leaves the code at 0, even when there was nothing
    // in it.
    if (isNumberValue(index) && index.toDouble() == -1) {
        m_collection.clear();
        return;
    }
    // An unknown index gives position 0, which remove refuses, so no separate test is needed.
    if (!m_collection.remove(m_collection.positionOf(index)))
        setLasterrorcode(kRefused);
}

} // namespace karvo
