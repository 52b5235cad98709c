// Test support: an SQLite database as earlier versions stored its dates, as day numbers (whole days
// as integers, a time of day as a fraction), without the mark of a database storing them as text.
#pragma once

class TDbConnection;

// Rewrites every date stored as text in the tables' date columns as its day number (dates from
// 1899-12-30 on: before it the day numbers count their time backwards) and takes the mark away.
void StoreDatesAsDayNumbers(TDbConnection& Connection);
