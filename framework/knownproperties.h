// The framework properties that a command text (a hook, or a property line of a data file)
// may assign or read: one list, shared by the command runner and the property decoder.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo {

class KnownProperties {
public:
    // Who may reach an entry: command texts (hooks, and the command texts of data files) reach
    // only the few properties the windows' hooks use; description lines reach every entry.
    enum class Reach { CommandTexts, DescriptionLines };

    // True when a command text may assign or read name (letter case ignored).
    static bool contains(const QString &name);
    // True when a description line may set name: every entry of the list.
    static bool settableByDescription(const QString &name);
    // The whole list in its written spelling.
    static const QStringList &all();
};

} // namespace karvo
