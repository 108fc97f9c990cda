// Empty base of grouping visual controls.
#pragma once

#include "classes/oxvisctrlsbase.h"

namespace karvo {

class oxgroupcontrolsbase : public oxvisctrlsbase {
    Q_OBJECT

public:
    explicit oxgroupcontrolsbase(QObject *parent = nullptr) : oxvisctrlsbase(parent) {}
};

} // namespace karvo
