// Where a statement's calculations get their settings: asked afresh at every calculation, so the
// window hands in the live program-wide settings and a change of them recalculates nothing by itself.
#pragma once

#include "statement/model/calcsettings.h"

namespace karvo::stmtmodel {

class CalcSettingsSource
{
public:
    virtual ~CalcSettingsSource() = default;
    virtual CalcSettings calcSettings() const = 0;
};

} // namespace karvo::stmtmodel
