// The field texts of one statement and the record of the calculations' writes.
#include "statement/model/fieldstore.h"

#include <utility>

namespace karvo::stmtmodel {

void FieldStore::load(const QHash<QString, QString> &values)
{
    m_texts = values;
    m_remembered = values;
}

void FieldStore::write(const QString &name, const QString &text)
{
    auto it = m_texts.find(name);
    if (it != m_texts.end()) {
        if (*it == text)
            return;
        *it = text;
    } else {
        if (text.isEmpty())
            return; // a missing field already reads as the empty text
        m_texts.insert(name, text);
    }
    if (!m_writtenSet.contains(name)) {
        m_writtenSet.insert(name);
        m_written.append(name);
    }
}

void FieldStore::setEnabled(const QString &name, bool on)
{
    if (enabled(name) == on)
        return;
    if (on)
        m_disabled.remove(name);
    else
        m_disabled.insert(name);
    if (!m_enabledChanges.contains(name))
        m_enabledChanges.append(name);
}

QStringList FieldStore::takeWritten()
{
    m_writtenSet.clear();
    return std::exchange(m_written, {});
}

QStringList FieldStore::takeEnabledChanges()
{
    return std::exchange(m_enabledChanges, {});
}

} // namespace karvo::stmtmodel
