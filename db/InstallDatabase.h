// The database of an installation folder (as scripts/run prepares it): a demo database and the
// data-link file naming it are made only where no database exists; an existing file is checked
// without being changed, and one the program cannot use is kept as it is, with the reason.
#pragma once

#include "db/DemoData.h"
#include "platform/rtl/Types.h"

// What keeps the program from using an existing database file (it is no database, fails its
// integrity check, lacks some of the program's tables or columns, or was made before the database
// guarded its references); empty when it is usable. The file is opened read-only and left unchanged.
String DatabaseProblem(const String& fileName);

struct TInstallDatabase {
  bool Created = false;  // a new demo database was made
  String Problem;        // why the existing database was kept and not used; empty when ready
};

// Makes the folder when it does not exist, <folder>/edu.db with demo data when it does not exist
// (built as <folder>/edu.db.building and renamed once whole), and <folder>/Trenvik.udl naming it
// when that is missing. A Trenvik.udl naming a database server is left alone, and no file is made.
// One install holds the folder at a time (a lock on <folder>/edu.db.lock): another one started
// meanwhile is refused with the reason and changes nothing.
TInstallDatabase PrepareInstallDatabase(const String& folder, const TDemoDataOptions& options);
