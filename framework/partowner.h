// A framework control that answers for the properties of its platform parts (Edit1's value,
// Label1's caption), so that command texts read them like the control's own.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace karvo {

class PartOwner {
public:
    virtual ~PartOwner() = default;
    // True when part's property name was read into out.
    virtual bool readPart(QObject *part, const QString &name, QVariant *out) const = 0;
    // True when part's property name was written.
    virtual bool writePart(QObject *part, const QString &name, const QVariant &value) = 0;
    // A part the control makes only when it is first asked for (by name, from a command text);
    // null when it has no such part.
    virtual QObject *lazyPart(const QString &) { return nullptr; }
};

} // namespace karvo
