// A connection for the database tools' own work (building, checking and upgrading a database):
// such work takes as long as the database is large, so no statement time-out stops it halfway, and
// it opens an SQLite database still holding an earlier version's day numbers, which a program's
// connection refuses.
#pragma once

#include <memory>

#include "platform/ado/DbDriver.h"

std::unique_ptr<TDbConnection> ConnectForMaintenance(const String& provider, const TDbConnectParams& params);
