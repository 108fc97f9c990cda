// One page of the statement window: its section tooltip, first field and status text.
#pragma once

namespace karvo::statement {

struct StatementPage {
    int page;               // 1 to 13
    const char *tooltip;    // the page button's tooltip
    const char *firstField; // gets the focus when the page becomes active
    const char *statusText; // status line while the pointer is over the page
};

} // namespace karvo::statement
