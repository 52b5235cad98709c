// What both grid data controllers (unbound and dataset) show in form files.
#pragma once

#include "cx/data/cxCustomData.h"
#include "platform/classes/Published.h"

// Adds the settings and events of the common controller base to the publisher of T, so each grid
// controller needs a single call for them; Options is compared with a default set of three flags.
template <class T>
void PublishGridDataControllerSettings(TPublisher<T>& P) {
  using C = TcxCustomDataController;
  P.Property("Filter", &C::Filter, &C::SetFilter);
  P.Property("Options", &C::GetOptions, &C::SetOptions)
      .Default(TcxDataControllerOptions{dcoAssignGroupingValues, dcoAssignMasterDetailKeys, dcoSaveExpanding});
  P.Property("Summary", &C::Summary, &C::SetSummary);
  P.Event("OnCompare", &C::OnCompare);
  P.Event("OnDataChanged", &C::OnDataChanged);
  P.Event("OnGroupingChanged", &C::OnGroupingChanged);
  P.Event("OnSortingChanged", &C::OnSortingChanged);
}
