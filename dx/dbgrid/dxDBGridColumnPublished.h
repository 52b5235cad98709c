// The grid column's grouping and summary settings, published by the grid's column classes and by
// every grid twin of a column kind.
#pragma once

#include "dx/dbgrid/dxDBColumn.h"
#include "platform/classes/TypInfo.h"

namespace dxdbgrid_published {

// DisableFilter too for the kinds that may filter; the memo, picture, blob and wrapper kinds keep
// it set and unpublished.
template <class Kind>
void PublishGridSettings(TPublisher<Kind>& P, bool WithDisableFilter = true) {
  if (WithDisableFilter) P.Property("DisableFilter", &Kind::DisableFilter, &Kind::SetDisableFilter).Default(false);
  P.Property("GroupIndex", &Kind::GroupIndex, &Kind::SetGroupIndex).Default(-1);
  P.Property("SummaryType", &Kind::SummaryType, &Kind::SetSummaryType).Default(cstNone);
  P.Property("SummaryField", &Kind::SummaryField, &Kind::SetSummaryField);
  P.Property("SummaryFormat", &Kind::SummaryFormat, &Kind::SetSummaryFormat);
  P.Property("SortBySummary", &Kind::SortBySummary, &Kind::SetSortBySummary).Default(false);
  P.Property("SummaryGroupName", &Kind::SummaryGroupName, &Kind::SetSummaryGroupName);
  P.Event("OnSummary", &Kind::OnSummary);
}

}  // namespace dxdbgrid_published
