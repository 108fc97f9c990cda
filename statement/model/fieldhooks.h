// What each statement field's hooks start in the calculation model: the routine its leaving runs
// (with the trigger name the hook passes), whether it is number-checked while typed, whether gaining
// the focus remembers its text, and what a change or a click of it runs. Read from the hook texts
// of the statement field table, so the pages and the model cannot disagree.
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
        EnableLine1203, // line1203EnableCheckBoxClick
        CopyValue,      // the value goes to the field copyTo (the two cash directions)
    };
    enum class Click {
        None,
        AutoManual,     // line1203AutoManual
        TransferValues, // line1203TransferValuesClick
    };

    struct Hook {
        Leave leave = Leave::None;
        QString trigger;           // as the leave hook writes it
        bool numberCheck = false;  // the change hook colours the box
        bool remembersOnFocus = false;
        Change change = Change::None;
        QString copyTo;
        Click click = Click::None;
    };

    // The hook texts of one control, as the field table holds them.
    struct Texts {
        QString change, leave, focus, click;
    };
    // What the texts start in the model; texts of other forms (page turns, notes) start nothing.
    static Hook fromTexts(const Texts &texts);

    // The hooks of a field by its exact name; null for a field with none.
    static const Hook *find(const QString &name);
};

} // namespace karvo::stmtmodel
