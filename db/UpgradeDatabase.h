// Bringing a database file made by an earlier version up to the current schema, only when asked to
// (the demo tool's --upgrade): the program and the checks never change a user's database.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

struct TUpgradeDatabase {
  bool Upgraded = false;  // the file was rewritten to the current schema
  // Why the file was left as it was; empty when it was upgraded or already current.
  String Problem;
  // What the upgrade dropped: rows that would have gone with their owner ("<n> rows of <table>
  // naming a missing <parent>").
  std::vector<String> Dropped;
};

// Rebuilds an SQLite database's tables with the references the database now guards, keeping every
// row and key. Synonyms and print-list rows of a card or value already deleted are dropped (they
// would have gone with it); any other row naming a missing one stops the upgrade, which then
// changes nothing and says which rows they are.
TUpgradeDatabase UpgradeDatabase(const String& fileName);
