// Parent of the invisible and the visual control bases.
#pragma once

#include "classes/controlsbase.h"

namespace karvo {

class oxcontrolsbase : public controlsbase {
    Q_OBJECT

public:
    explicit oxcontrolsbase(QObject *parent = nullptr) : controlsbase(parent) {}

protected:
    oxcontrolsbase(QObject *parent, StartUp startUp) : controlsbase(parent, startUp) {}
};

} // namespace karvo
