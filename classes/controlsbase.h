// Base of the control branch of the component tree.
#pragma once

#include "classes/oxbaseclass.h"

namespace karvo {

class controlsbase : public oxbaseclass {
    Q_OBJECT
    Q_PROPERTY(QVariant Enabled READ enabled WRITE setEnabled)

public:
    explicit controlsbase(QObject *parent = nullptr) : oxbaseclass(parent) {}

    // Read and write pass the value through unchanged.
    QVariant enabled() const { return m_enabled; }
    void setEnabled(const QVariant &value) { m_enabled = value; }

protected:
    controlsbase(QObject *parent, StartUp startUp) : oxbaseclass(parent, startUp) {}

private:
    QVariant m_enabled = true;
};

} // namespace karvo
