// The version file of an update, read once from its verified bytes: its keys and values as
// readCFG would give them (the first record of a key, trimmed), so that no later step reads a
// file that could have changed since its signature was checked.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace karvo::update {

class VersionFile {
public:
    // The keys of the key/value table the bytes hold; an empty file for bytes that are no such
    // table.
    static VersionFile read(const QByteArray &bytes);

    QString value(const QString &key) const { return values_.value(key.trimmed()); }
    // The count a key gives: its numeric value, 0 when missing, not a number, below 1 or above
    // 100 (such a list counts as empty).
    int count(const QString &key) const { return countOf(value(key)); }
    static int countOf(const QString &text);
    bool isEmpty() const { return values_.isEmpty(); }

private:
    QHash<QString, QString> values_;
};

} // namespace karvo::update
