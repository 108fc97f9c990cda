// The framework properties that a command text (a hook, or a property line of a data file)
// may assign or read: one list, shared by the command runner and the property decoder.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo {

class KnownProperties {
public:
    // True when name (letter case ignored) is on the list.
    static bool contains(const QString &name);
    // The list in its written spelling.
    static const QStringList &all();
};

} // namespace karvo
