// What both data-aware controls publish of their common base, besides the engine's own.
#pragma once

#include "dx/dbgrid/dxDBCtrl.h"
#include "dx/treelist/dxTLPublished.h"

namespace dxdb_published {

// Registers the key field, preview, indicator and event entries for a class T that has these
// members, then passes the same publisher on to the engine's properties and events.
template <class T>
void PublishDataAwareBase(TPublisher<T>& P) {
  P.Property("KeyField", &T::KeyField, &T::SetKeyField);
  P.Property("PreviewFieldName", &T::PreviewFieldName, &T::SetPreviewFieldName);
  // This default and the indicator's 12 must match the values a new control starts with, because a
  // form records only departures from them.
  P.Property("PreviewMaxLength", &T::PreviewMaxLength, &T::SetPreviewMaxLength).Default(0);
  P.Property("GrIndicatorWidth", &T::GrIndicatorWidth, &T::SetGrIndicatorWidth).Default(12);
  P.Event("OnGetEditColor", &T::OnGetEditColor);
  P.Event("OnChangeNodeEx", &T::OnChangeNodeEx);
  P.Event("OnRefreshNodeData", &T::OnRefreshNodeData);
  P.Event("OnBeforeCalcSummary", &T::OnBeforeCalcSummary);
  P.Event("OnCalcSummary", &T::OnCalcSummary);
  P.Event("OnGetPreviewText", &T::OnGetPreviewText);
  dxtl_published::PublishEngineProperties(P);
  dxtl_published::PublishEngineEvents(P);
}

}  // namespace dxdb_published
