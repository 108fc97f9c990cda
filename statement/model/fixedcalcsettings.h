// A settings source that holds its own settings; tests and tools change them in place.
#pragma once

#include "statement/model/calcsettingssource.h"

#include <utility>

namespace karvo::stmtmodel {

class FixedCalcSettings : public CalcSettingsSource
{
public:
    FixedCalcSettings() = default;
    explicit FixedCalcSettings(CalcSettings settings) : m_settings(std::move(settings)) {}

    CalcSettings calcSettings() const override
    {
        ++m_reads;
        return m_settings;
    }
    CalcSettings &settings() { return m_settings; }
    int reads() const { return m_reads; }

private:
    CalcSettings m_settings;
    mutable int m_reads = 0;
};

} // namespace karvo::stmtmodel
