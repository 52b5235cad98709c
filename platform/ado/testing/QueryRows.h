// Test support: a query's whole result as one text, to compare with what a test expects.
#pragma once

#include <string>

#include "platform/rtl/Types.h"

class TDbConnection;

// Cells joined by "|", rows by ";", NULL as "NULL".
std::string QueryRows(TDbConnection& Connection, const String& Sql);

// Runs Terms SELECTs joined by UNION ALL, each answering 1: what they add up to.
Int64 SumOfCompoundSelect(TDbConnection& Connection, size_t Terms);
