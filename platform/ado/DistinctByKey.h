// SELECT DISTINCT over one table whose select list holds the table's key: the rows are distinct
// already, and on PostgreSQL the DISTINCT only keeps the server from reading them in an index's
// order (a million people sorted again instead). Such a DISTINCT is dropped; anything else (a
// join, a second table, a sub-select or a function in FROM, grouping, a set operation, no key in
// the list) stays as written.
#pragma once

#include <functional>
#include <vector>

#include "platform/ado/SqlTokens.h"

// isSoleKey(table, column): the column alone is the table's key and cannot be NULL.
void DropDistinctTheKeyGuarantees(
    std::vector<TSqlToken>& tokens,
    const std::function<bool(const String& table, const String& column)>& isSoleKey);
