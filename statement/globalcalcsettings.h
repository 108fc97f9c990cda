// The statement calculations' settings, read afresh from the program-wide globals each time.
#pragma once

#include "statement/model/calcsettingssource.h"

namespace karvo::statement {

class GlobalCalcSettings : public stmtmodel::CalcSettingsSource {
public:
    stmtmodel::CalcSettings calcSettings() const override;
};

} // namespace karvo::statement
