// Bringing a database file made by an earlier version up to the current schema, only when asked to
// (the demo tool's --upgrade): the program and the checks never change a user's database.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

struct TUpgradeDatabase {
  bool Upgraded = false;  // the file was brought to the current schema
  // Why the file was left as it was; empty when it was upgraded or already current.
  String Problem;
  // What the upgrade dropped: rows that would have gone with their owner ("<n> rows of <table>
  // name a missing <parent> (<column>)") and empty columns the program does not have.
  std::vector<String> Dropped;
  // The dates the upgrade rewrote from an earlier version's day numbers, or from a text in another
  // form, into their ISO text.
  Int64 DatesRewritten = 0;
  // The values of the date columns the program cannot read as dates, left as they are: a line for
  // each column holding any (also when the file needed nothing else).
  std::vector<String> NotDates;
};

// Every path first examines the file as below and refuses tables, views, indexes or triggers that are
// not the program's, missing columns and columns the file computes (nothing of them is ever run;
// the upgrade's connection runs no trigger at all). Then it rebuilds an SQLite database's tables with the
// references the database now guards, keeping every row and key, in one transaction. Synonyms and print-list
// rows of a card or value already deleted are dropped (they would have gone with it), and so are columns the
// program does not have that hold no values. The upgrade changes nothing and says why when any other row
// names a missing one, a column of the program is missing, a column it does not have holds values, the file
// computes columns of its own, or it holds tables, views, indexes or triggers that are not the program's
// (none of which is ever run), or a course is stored more than once (the key that stores it once
// cannot be made: the doubles are listed, and none is merged); and whatever else stops it (a value the
// rebuilt tables refuse) leaves every byte of the file as it was and is said in Problem. Key sequences are
// kept as SQLite reads them, never lowered. A file that already guards its references only gets the program's
// indexes (and the course key) it lacks, refused as above while courses are stored more than once. Either way
// the dates an earlier version stored as day numbers, and the texts another tool wrote in another form that
// the program reads as dates, are rewritten as their ISO text in the same transaction (a number that stands
// for no day of the calendar refuses the upgrade), and the file is marked as storing dates so; a second
// upgrade finds nothing to do. What the program cannot read as a date is left as it is and named in NotDates.
TUpgradeDatabase UpgradeDatabase(const String& fileName);
