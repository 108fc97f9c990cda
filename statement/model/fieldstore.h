// The texts of a statement's fields by name, their remembered texts, the enabled states the
// calculations set, and the record of what the calculations wrote, so the window can update those
// boxes without marking the statement changed.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace karvo::stmtmodel {

class FieldStore
{
public:
    // The text of a field; "" for a name the statement has no text for. Names are case-sensitive.
    QString text(const QString &name) const { return m_texts.value(name); }
    bool contains(const QString &name) const { return m_texts.contains(name); }
    const QHash<QString, QString> &texts() const { return m_texts; }

    // Every field's text as loaded; each remembered text becomes the loaded text.
    void load(const QHash<QString, QString> &values);
    // A text the agent typed or chose: not recorded as written by a calculation.
    void setText(const QString &name, const QString &text) { m_texts.insert(name, text); }
    // A text a calculation wrote: recorded when it differs from the text the field had.
    void write(const QString &name, const QString &text);

    QString remembered(const QString &name) const { return m_remembered.value(name); }
    void setRemembered(const QString &name, const QString &text) { m_remembered.insert(name, text); }

    // Controls are enabled unless a calculation disabled them.
    bool enabled(const QString &name) const { return !m_disabled.contains(name); }
    void setEnabled(const QString &name, bool on);

    // Fields whose text a calculation changed, in the order first changed, since the last take.
    const QStringList &written() const { return m_written; }
    QStringList takeWritten();
    // Controls whose enabled state changed since the last take.
    QStringList takeEnabledChanges();

private:
    QHash<QString, QString> m_texts;
    QHash<QString, QString> m_remembered;
    QSet<QString> m_disabled;
    QStringList m_written;
    QSet<QString> m_writtenSet;
    QStringList m_enabledChanges;
};

} // namespace karvo::stmtmodel
