// The numbered error that a window shows for a failed statement search.
#pragma once

#include "core/errorlist.h"
#include "statement/model/statementsearch.h"

namespace karvo::stmtmodel {

// 0 for a search without failure.
inline int searchErrorNumber(SearchError error)
{
    switch (error) {
    case SearchError::None:
        return 0;
    case SearchError::NO_SEARCH_TERM:
        return errors::NO_SEARCH_TERM;
    case SearchError::UNSEARCHABLE_FORM:
        return errors::UNSEARCHABLE_FORM;
    case SearchError::SEARCH_TERM_NOT_FOUND:
        return errors::SEARCH_TERM_NOT_FOUND;
    case SearchError::MUST_START_SEARCH:
        return errors::MUST_START_SEARCH;
    case SearchError::NO_FURTHER_HITS:
        return errors::NO_FURTHER_HITS;
    }
    return errors::UNKNOWN_ERROR;
}

} // namespace karvo::stmtmodel
