// Empty base of plain lists.
#pragma once

#include "classes/oxvtlistsbase.h"

namespace karvo {

class oxvtlistbase : public oxvtlistsbase {
    Q_OBJECT

public:
    explicit oxvtlistbase(QObject *parent = nullptr) : oxvtlistsbase(parent) {}
};

} // namespace karvo
