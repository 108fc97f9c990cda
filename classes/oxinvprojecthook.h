// The empty project hook of the invisible controls; nothing uses it.
#pragma once

#include "classes/oxinviscontrolsbase.h"

namespace karvo {

class oxinvprojecthook : public oxinviscontrolsbase {
    Q_OBJECT

public:
    explicit oxinvprojecthook(QObject *parent = nullptr) : oxinviscontrolsbase(parent) {}
};

} // namespace karvo
