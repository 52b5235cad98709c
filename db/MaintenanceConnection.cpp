#include "db/MaintenanceConnection.h"

std::unique_ptr<TDbConnection> ConnectForMaintenance(const String& provider, const TDbConnectParams& params) {
  auto connection = CreateDbDriver(provider)->Connect(params);
  connection->SetCommandTimeout(0);
  return connection;
}
