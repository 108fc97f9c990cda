// The rows of the preferences dialog's automatic-calculation pages and of its Tax Rules page:
// one table each, from which the pages are built and the enable rule and Defaults run.
#pragma once

#include <span>

namespace karvo::preferences {

// One automatically calculated line: a row label, an Enabled box, a borrower-column and a
// seller-column percentage spinner and, except line 700, a Script button.
struct AutoCalcRow {
    int page;              // the page object's number: 1 (Auto Calc Pg 1) or 5 (Auto Calc Pg 2)
    const char *line;      // the line number the help texts name ("901", "1203" for both 1203 rows)
    const char *labelName;
    const char *labelCaption;
    const char *labelHelp;
    const char *enabledName;
    const char *borrowerName;
    int borrowerDefault;
    const char *sellerName;
    int sellerDefault;
    const char *scriptName;  // nullptr: no Script button
    const char *scriptKey;   // the field script the button opens; nullptr: the button does nothing
    const char *helpStem;    // the Enabled box's help text before " enabled" / " disabled"
    bool hasMethod;          // the line-1201 method option group belongs to the row
};

// The twelve rows, in the enable rule's order: 700, 901, 1001 to 1006, 1201, 1202, 1203 deed,
// 1203 mortgage.
std::span<const AutoCalcRow> autoCalcRows();

// The method option group of row 1201.
inline constexpr const char *methodName = "line1201optionBtn";

// One row of the Tax Rules page: a label and a Script button with its script key.
struct TaxRuleRow {
    const char *labelCaption;
    const char *labelHelp;
    const char *buttonName;
    const char *buttonHelp;
    const char *scriptKey;
};

std::span<const TaxRuleRow> taxRuleRows();

} // namespace karvo::preferences
