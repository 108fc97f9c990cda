// The arrays that the build generates from statement/fields.tsv, pages.tsv and template.tsv.
// Use StatementFields rather than these.
#pragma once

#include "statement/statementfield.h"
#include "statement/statementpage.h"
#include "statement/templaterecord.h"

namespace karvo::statement::generated {

extern const StatementField fieldRows[];
extern const int fieldRowCount;
extern const StatementPage pageRows[];
extern const int pageRowCount;
extern const TemplateRecord headRecords[];
extern const int headRecordCount;

} // namespace karvo::statement::generated
