// A record of the blank statement that belongs to no control ("formcaption", "csupertimer1").
#pragma once

namespace karvo::statement {

struct TemplateRecord {
    const char *key;
    const char *value;
};

} // namespace karvo::statement
