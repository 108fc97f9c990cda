// One control of a page of the statement window, as the field table describes it.
#pragma once

namespace karvo::statement {

// The framework class a control is built from.
enum class FieldClass { Label, EditBox, OptionGroup, CommandButton, CheckBox };

struct StatementField {
    int page;                // 1 to 13
    int index;               // position in the page's control order, from 1
    const char *name;        // letter case exact; the key of a stored control
    FieldClass fieldClass;
    const char *className;   // "clabel", "ceditbox", ...
    const char *caption;     // side label ("" when hidden); a label's caption
    const char *face;        // a button's face text
    const char *options;     // an option group's options, separated by '|'
    bool stored;
    const char *defaultValue; // value in the blank statement (stored controls only)
    const char *help;
    const char *changeHook;
    const char *leaveHook;
    const char *focusHook;
    const char *rightClickRule;
    const char *clickHook;
    int tabIndex;            // within the page, from 1
    bool tabStop;
    bool multiLine;
    int row;                 // the row on the page; row 90 is the page's foot
    const char *place;       // where in the page's column grid (StatementGrid::place)
    const char *style;       // the look: "heading", "subheading", "columnhead", "total", "amount",
                             // "pagenumber"; option groups "horizontal" or "buttons"; or ""
};

} // namespace karvo::statement
