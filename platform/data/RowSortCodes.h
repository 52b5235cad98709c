// A client sort without comparisons: each row's sort keys become unsigned integer codes (a text its
// collation rank, a number its offset from the column's least value, a null 0), packed into as few
// 64-bit words as the keys' widths allow, and the rows are put in order by a stable radix sort of
// those words. The order is the one a comparison of the cells gives, ties by row id.
#pragma once

#include <vector>

#include "platform/data/RecordStore.h"

struct TSortKey;

// Rows (live ids of Store) into ascending id order: the fetch order.
void SortRowIds(std::vector<TRecordId>& Rows, TRecordId IdCount);

// Puts Rows in the order of Keys, equal keys by ascending row id. False, with Rows untouched, when a
// key has no integer code (a bytes column, a float column holding NaN): then the cells are compared.
bool SortRowsByCodes(const TRecordStore& Store, const std::vector<TSortKey>& Keys, std::vector<TRecordId>& Rows);
