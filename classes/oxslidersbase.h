// Empty base of sliders.
#pragma once

#include "classes/oxclickablecontrolsbase.h"

namespace karvo {

class oxslidersbase : public oxclickablecontrolsbase {
    Q_OBJECT

public:
    explicit oxslidersbase(QObject *parent = nullptr) : oxclickablecontrolsbase(parent) {}
};

} // namespace karvo
