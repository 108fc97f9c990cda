// Empty base of lists.
#pragma once

#include "classes/oxtextualcontrolsbase.h"

namespace karvo {

class oxvtlistsbase : public oxtextualcontrolsbase {
    Q_OBJECT

public:
    explicit oxvtlistsbase(QObject *parent = nullptr) : oxtextualcontrolsbase(parent) {}
};

} // namespace karvo
