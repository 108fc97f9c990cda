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
};

} // namespace karvo
