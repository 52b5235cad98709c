#include "db/MaintenanceConnection.h"

#include "platform/ado/SqliteDriver.h"

std::unique_ptr<TDbConnection> ConnectForMaintenance(const String& provider, const TDbConnectParams& params) {
  // The tools check and upgrade a database whose dates are still day numbers: they open it.
  TDbConnectParams own = params;
  own.Options.emplace_back(kEarlierDatesOption, kEarlierDatesRead);
  auto connection = CreateDbDriver(provider)->Connect(own);
  connection->SetCommandTimeout(0);
  return connection;
}
