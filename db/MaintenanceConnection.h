// A connection for the database tools' own work (building, checking and upgrading a database):
// such work takes as long as the database is large, so no statement time-out stops it halfway.
#pragma once

#include <memory>

#include "platform/ado/DbDriver.h"

std::unique_ptr<TDbConnection> ConnectForMaintenance(const String& provider, const TDbConnectParams& params);
