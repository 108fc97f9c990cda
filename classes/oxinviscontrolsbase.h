// Base of the invisible controls (timer, collection, project hook); never visible.
#pragma once

#include "classes/oxcontrolsbase.h"

namespace karvo {

class oxinviscontrolsbase : public oxcontrolsbase {
    Q_OBJECT

public:
    explicit oxinviscontrolsbase(QObject *parent = nullptr) : oxcontrolsbase(parent) {}

protected:
    oxinviscontrolsbase(QObject *parent, StartUp startUp) : oxcontrolsbase(parent, startUp) {}
};

} // namespace karvo
