// Empty base of combo lists.
#pragma once

#include "classes/oxvtlistsbase.h"

namespace karvo {

class oxvlcombobase : public oxvtlistsbase {
    Q_OBJECT

public:
    explicit oxvlcombobase(QObject *parent = nullptr) : oxvtlistsbase(parent) {}
};

} // namespace karvo
