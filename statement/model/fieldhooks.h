// What each statement field's hooks start in the calculation model: the routine its leaving runs
// (with the trigger name the hook passes), whether it is number-checked while typed, whether gaining
// the focus remembers its text, and what a change or a click of it runs.
#pragma once

#include <QString>

namespace karvo::stmtmodel {

class FieldHooks
{
public:
    enum class Leave {
        None,
        Totals,
        PriceChange,
        Line202,
        Commission,
        OriginationFee,
        Discount,
        Interest,
        Hazard,
        Mortgage,
        CityTax,
        CountyTax,
        Assessments,
        Line1006,
        RecordingFees,
        CityCountyStamps,
        StateTaxStamps,
        RoundRobin,
    };
    enum class Change {
        None,
        EnableLine1203,  // Line1203EnableCheckbox
        Copy303To603,    // line303a gives line603a its option
        Copy603To303,
    };
    enum class Click {
        None,
        AutoManual,      // line1203CalcOption
        TransferValues,  // line1203CalcBtn
    };

    struct Hook {
        Leave leave = Leave::None;
        QString trigger;           // as the leave hook writes it
        bool numberCheck = false;  // the change hook colours the box
        bool remembersOnFocus = false;
        Change change = Change::None;
        Click click = Click::None;
    };

    // The hooks of a field by its exact name; null for a field with none.
    static const Hook *find(const QString &name);
};

} // namespace karvo::stmtmodel
