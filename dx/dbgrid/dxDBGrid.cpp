// The grid's life cycle, option sets and mode predicates.
#include "dx/dbgrid/dxDBGrid.h"

#include "dx/dbgrid/dxDBColumnDefaults.h"
#include "dx/dbgrid/dxDBCtrlPublished.h"
#include "dx/dbgrid/dxDBGridColumnPublished.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/SysColors.h"

TRENVIK_IMPLEMENT_CLASS(TdxDBGridNode)
TRENVIK_IMPLEMENT_CLASS(TCustomdxDBGrid)
TRENVIK_PUBLISHED(TdxDBGridColumn) { dxdbgrid_published::PublishGridSettings(P); }
TRENVIK_PUBLISHED(TdxDBGridMaskColumn) { dxdbgrid_published::PublishGridSettings(P); }

TRENVIK_PUBLISHED(TdxDBGrid) {
  P.Property("DataSource", &TdxDBGrid::DataSource, &TdxDBGrid::SetDataSource);
  P.Property("DefaultFields", &TdxDBGrid::DefaultFields, &TdxDBGrid::SetDefaultFields).Default(false);
  P.Property("Filter", &TdxDBGrid::Filter, &TdxDBGrid::SetFilter);
  P.Property("GroupPanelColor", &TdxDBGrid::GroupPanelColor, &TdxDBGrid::SetGroupPanelColor)
      .Default(clBtnShadow)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("GroupPanelFontColor", &TdxDBGrid::GroupPanelFontColor, &TdxDBGrid::SetGroupPanelFontColor)
      .Default(clBtnFace)
      .Idents(IdentToColor, ColorToIdent);
  // The legacy sets and the two flags are images of the master sets, which alone are stored.
  P.Property("Options", &TdxDBGrid::Options, &TdxDBGrid::SetOptions).Stored(false);
  P.Property("OptionsEx", &TdxDBGrid::OptionsEx, &TdxDBGrid::SetOptionsEx).Stored(false);
  P.Property("PartialLoad", &TdxDBGrid::PartialLoad, &TdxDBGrid::SetPartialLoad).Stored(false);
  P.Property("UseBookmarks", &TdxDBGrid::UseBookmarks, &TdxDBGrid::SetUseBookmarks).Stored(false);
  P.Property("OptionsBehavior", &TdxDBGrid::OptionsBehavior, &TdxDBGrid::SetOptionsBehavior)
      .Default(kDefaultOptionsBehavior);
  P.Property("OptionsCustomize", &TdxDBGrid::OptionsCustomize, &TdxDBGrid::SetOptionsCustomize)
      .Default(kDefaultOptionsCustomize);
  P.Property("OptionsDB", &TdxDBGrid::OptionsDB, &TdxDBGrid::SetOptionsDB).Default(kDefaultOptionsDB);
  P.Property("OptionsView", &TdxDBGrid::OptionsView, &TdxDBGrid::SetOptionsView).Default(kDefaultOptionsView);
  P.Property("PartialLoadBufferCount", &TdxDBGrid::PartialLoadBufferCount,
             &TdxDBGrid::SetPartialLoadBufferCount)
      .Default(100);
  P.Property("ShowGroupPanel", &TdxDBGrid::ShowGroupPanel, &TdxDBGrid::SetShowGroupPanel).Default(false);
  P.Property("ShowSummaryFooter", &TdxDBGrid::ShowSummaryFooter, &TdxDBGrid::SetShowSummaryFooter)
      .Default(false);
  P.Property("SummaryGroups", &TdxDBGrid::SummaryGroups, &TdxDBGrid::SetSummaryGroups);
  P.Property("SummarySeparator", &TdxDBGrid::SummarySeparator, &TdxDBGrid::SetSummarySeparator);
  dxdb_published::PublishDataAwareBase(P);
  // The grid's constructor draws grid lines and shows an unfocused selection in the focused colours:
  // a form records the departures from those.
  P.Property("ShowGrid", &TdxDBGrid::ShowGrid, &TdxDBGrid::SetShowGrid).Default(true);
  dxtl_published::Colour(P, "HideSelectionColor", &TdxDBGrid::HideSelectionColor, &TdxDBGrid::SetHideSelectionColor,
                         clHighlight);
  dxtl_published::Colour(P, "HideSelectionTextColor", &TdxDBGrid::HideSelectionTextColor,
                         &TdxDBGrid::SetHideSelectionTextColor, clHighlightText);
  P.Event("OnAddGroupColumn", &TdxDBGrid::OnAddGroupColumn);
  P.Event("OnBackgroundDrawEvent", &TdxDBGrid::OnBackgroundDrawEvent);
  P.Event("OnClearNodeData", &TdxDBGrid::OnClearNodeData);
  P.Event("OnColumnClick", &TdxDBGrid::OnColumnClick);
  P.Event("OnColumnSorting", &TdxDBGrid::OnColumnSorting);
  P.Event("OnCustomDraw", &TdxDBGrid::OnCustomDraw);
  P.Event("OnEndDragGroupColumn", &TdxDBGrid::OnEndDragGroupColumn);
  P.Event("OnEnumFilterValues", &TdxDBGrid::OnEnumFilterValues);
  P.Event("OnFilterChanged", &TdxDBGrid::OnFilterChanged);
  P.Event("OnHideColumn", &TdxDBGrid::OnHideColumn);
  P.Event("OnReloadGroupList", &TdxDBGrid::OnReloadGroupList);
  P.Event("OnShowColumn", &TdxDBGrid::OnShowColumn);
}

TCustomdxDBGrid::TCustomdxDBGrid(TComponent* AOwner)
    : TCustomdxDBTreeListControl(AOwner), dataLink_(NewDataLink()) {
  optionsBehavior_ = kDefaultOptionsBehavior;
  optionsCustomize_ = kDefaultOptionsCustomize;
  optionsDB_ = kDefaultOptionsDB;
  optionsView_ = kDefaultOptionsView;
  RecomputeLegacy();
  SetHideFocusRect(false);
  SetHideSelection(false);
  SetPaintStyle(psOutlook);
  // A double click opens or closes a group row.
  SetDblClkExpanding(true);
  SetShowGrid(true);
  // The engine words follow the master sets from the start.
  DWORD w0 = 0, w1 = 0;
  MapOptionsToEngine(BehaviorOptionMap(), optionsBehavior_.Bits(), w0, w1);
  MapOptionsToEngine(CustomizeOptionMap(), optionsCustomize_.Bits(), w0, w1);
  MapOptionsToEngine(ViewOptionMap(), optionsView_.Bits(), w0, w1);
  SetOptionFlags(w0);
  SetOptionFlagsEx(w1);
  SetHideSelectionColor(HighlightColor());
  SetHideSelectionTextColor(HighlightTextColor());
  RegisterDBTreeListControl(this);
  summaryGroups_ = std::make_unique<TdxDBGridSummaryGroups>(this);
}

TCustomdxDBGrid::~TCustomdxDBGrid() {
  filterDropDown_.reset();
  DetachAndHideEditor();
  dataLink_->SetDataSource(nullptr);
  // Written while the grid still is one, so that its own values (the group levels) go in too; with
  // no field bound, as their dataset may already have freed them.
  for (int i = 0; i < GetColumnCount(); ++i) GetDBColumn(i)->SetBoundField(nullptr);
  try {
    SaveStoredLayout();
  } catch (const Exception&) {
    // A layout that cannot be written is lost; the grid still goes.
  }
  UnregisterDBTreeListControl(this);
  ClearNodes();
}

void TCustomdxDBGrid::RecomputeLegacy() {
  MapOptionsToLegacy(BehaviorOptionMap(), optionsBehavior_.Bits(), options_, optionsEx_);
  MapOptionsToLegacy(CustomizeOptionMap(), optionsCustomize_.Bits(), options_, optionsEx_);
  MapOptionsToLegacy(DBOptionMap(), optionsDB_.Bits(), options_, optionsEx_);
  MapOptionsToLegacy(ViewOptionMap(), optionsView_.Bits(), options_, optionsEx_);
}

void TCustomdxDBGrid::ApplyEngineMap(std::span<const TdxGridOptionMapping> Map, UInt64 Master) {
  DWORD w0 = OptionFlags(), w1 = OptionFlagsEx();
  const bool wasMultiSelect = IsMultiSelect();
  MapOptionsToEngine(Map, Master, w0, w1);
  SetOptionFlags(w0);
  SetOptionFlagsEx(w1);
  // The engine selects the focused row on any change of its options. Turning multi-select on must
  // select nothing by itself: a row no one chose would stay selected while the focus moves on, and
  // Ctrl+Del would delete it instead of the focused one.
  if (!wasMultiSelect && IsMultiSelect() && !IsLoading()) ClearSelection();
}

void TCustomdxDBGrid::SetOptionsBehavior(TdxDBGridOptionsBehavior Value) {
  if (Value == optionsBehavior_) return;
  TdxTreeListUpdateScope update(this);
  ApplyEngineMap(BehaviorOptionMap(), Value.Bits());
  const TdxDBGridOptionsBehavior sortOptions = {edgoAutoSort, edgoMultiSort};
  if (!((Value * sortOptions) == (optionsBehavior_ * sortOptions))) ClearSortedColumns();
  optionsBehavior_ = Value;
  RecomputeLegacy();
}

void TCustomdxDBGrid::SetOptionsCustomize(TdxDBGridOptionsCustomize Value) {
  if (Value == optionsCustomize_) return;
  TdxTreeListUpdateScope update(this);
  ApplyEngineMap(CustomizeOptionMap(), Value.Bits());
  optionsCustomize_ = Value;
  RecomputeLegacy();
}

void TCustomdxDBGrid::SetOptionsView(TdxDBGridOptionsView Value) {
  if (Value == optionsView_) return;
  TdxTreeListUpdateScope update(this);
  SetShowIndicator(Value.Contains(edgoIndicator));
  // Inverted selection and row selection exclude each other; the inverted one wins.
  if (Value.Contains(edgoInvertSelect)) Value.Exclude(edgoRowSelect);
  ApplyEngineMap(ViewOptionMap(), Value.Bits());
  optionsView_ = Value;
  RecomputeLegacy();
}

void TCustomdxDBGrid::ClearAutoHeaderPanelHeight() {
  optionsView_.Exclude(edgoAutoHeaderPanelHeight);
  RecomputeLegacy();
  TCustomdxDBTreeListControl::ClearAutoHeaderPanelHeight();
}

void TCustomdxDBGrid::SetOptionsDB(TdxDBGridOptionsDB Value) {
  if (Value == optionsDB_) return;
  TdxTreeListUpdateScope update(this);
  if (Value.Contains(edgoLoadAllRecords)) Value.Exclude(edgoPartialLoad);
  const TdxDBGridOptionsDB old = optionsDB_;
  optionsDB_ = Value;
  RecomputeLegacy();
  const bool partialChanged = old.Contains(edgoPartialLoad) != Value.Contains(edgoPartialLoad);
  if (partialChanged && CanUseDataSetWindow()) {
    if (Value.Contains(edgoPartialLoad) && defaultFields_) SetDefaultFields(false);
    DoLinkActive(dataLink_->Active());
  }
  if (!old.Contains(edgoUseBookmarks) && Value.Contains(edgoUseBookmarks)) ClearSelection();
  if (Value.Contains(edgoLoadAllRecords) && defaultFields_) SetDefaultFields(false);
  // A grouped grid loads every record with or without the option: only an ungrouped one changes
  // its mode, and reloading a grouped one would only lose its groups' expanded states.
  if (old.Contains(edgoLoadAllRecords) != Value.Contains(edgoLoadAllRecords) && GroupCount() == 0) {
    DropRecordSortMarks();
    DoLinkActive(dataLink_->Active());
  }
  else if (old.Contains(edgoCanNavigation) != Value.Contains(edgoCanNavigation))
    RefreshDataLayout();
}

void TCustomdxDBGrid::SetOptions(TdxDBGridOptions Value) { SetLegacyOptions(0, Value.Bits()); }

void TCustomdxDBGrid::SetOptionsEx(TdxDBGridOptionsEx Value) { SetLegacyOptions(1, Value.Bits()); }

void TCustomdxDBGrid::SetLegacyOptions(int Legacy, UInt64 Bits) {
  TdxTreeListUpdateScope update(this);
  SetOptionsBehavior(TdxDBGridOptionsBehavior::FromBits(
      MapLegacyToOptions(BehaviorOptionMap(), optionsBehavior_.Bits(), Legacy, Bits)));
  SetOptionsCustomize(TdxDBGridOptionsCustomize::FromBits(
      MapLegacyToOptions(CustomizeOptionMap(), optionsCustomize_.Bits(), Legacy, Bits)));
  SetOptionsDB(
      TdxDBGridOptionsDB::FromBits(MapLegacyToOptions(DBOptionMap(), optionsDB_.Bits(), Legacy, Bits)));
  SetOptionsView(
      TdxDBGridOptionsView::FromBits(MapLegacyToOptions(ViewOptionMap(), optionsView_.Bits(), Legacy, Bits)));
}

void TCustomdxDBGrid::SetPartialLoad(bool Value) {
  TdxDBGridOptionsDB v = optionsDB_;
  Value ? v.Include(edgoPartialLoad) : v.Exclude(edgoPartialLoad);
  SetOptionsDB(v);
}

void TCustomdxDBGrid::SetUseBookmarks(bool Value) {
  TdxDBGridOptionsDB v = optionsDB_;
  Value ? v.Include(edgoUseBookmarks) : v.Exclude(edgoUseBookmarks);
  SetOptionsDB(v);
}

void TCustomdxDBGrid::SetDefaultFields(bool Value) {
  if (defaultFields_ == Value) return;
  TdxTreeListUpdateScope update(this);
  defaultFields_ = Value;
  SetOptions(Options() - TdxDBGridOptions{egoLoadAllRecords});
  DestroyColumns();
  SetDefaultLayout(true);
  // Columns made from the fields carry no conditions: the filter goes off with its criteria. (Turning
  // the filter on is what turns the default fields off, so only this direction touches it.)
  if (Value && filter_) filter_->SetActive(false);
  DoLinkActive(dataLink_->Active());
}

void TCustomdxDBGrid::Loaded() {
  // Without multi-column sorting the form keeps one sort mark; the stored layout, read by the
  // engine's step below, then brings back the marks it holds, as the user left them.
  KeepSingleSortColumn();
  {
    TValueScope<bool> loading(LoadingControlFlag(), true);
    TdxTreeListUpdateScope update(this);
    TCustomdxDBTreeListControl::Loaded();
  }
  // A filter read with the form or the stored layout applies from the first load on.
  nodeFilterActive_ = filter_ && !filter_->IsEmpty();
  bool formGrouped = false;
  for (int i = 0; i < GetColumnCount(); ++i) formGrouped = formGrouped || GetDBColumn(i)->GroupIndex() >= 0;
  if (!formGrouped) {
    DoLinkActive(dataLink_->Active());
  } else {
    // The form's grouping (and a stored layout's) is applied once, by the levels the columns hold.
    forceFullReload_ = true;
    Regroup();
    forceFullReload_ = false;
  }
  if (filter_) ApplyFilter();
}

void TCustomdxDBGrid::SetSummarySeparator(const String& Value) {
  if (summarySeparator_ == Value) return;
  summarySeparator_ = Value;
  if (HandleAllocated()) Invalidate();
}

bool TCustomdxDBGrid::CanUseDataSetWindow() {
  return !(Options().Contains(egoLoadAllRecords) || (dataLink_->Active() && GroupCount() > 0));
}


bool TCustomdxDBGrid::UseLocate() {
  return Options().Contains(egoUseLocate) || Options().Contains(egoSmartRefresh);
}

TClass TCustomdxDBGrid::GetColumnClassForField(TField* Field) const {
  return DBGridDefaultColumns().ClassFor(Field);
}

void TCustomdxDBGrid::SetDataSource(TDataSource* Value) {
  if (Value == dataLink_->DataSource()) return;
  ClearSelection();
  dataLink_->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
  if (IsDataSetWindowMode()) DoLinkActive(dataLink_->Active());
}

void TCustomdxDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomdxDBTreeListControl::Notification(AComponent, Operation);
  if (Operation == opRemove && dataLink_ && AComponent == dataLink_->DataSource()) SetDataSource(nullptr);
}

String TCustomdxDBGrid::GetFooterCellText(TdxTreeListNode* Node, int Column, int FooterIndex) {
  if (FooterIndex >= 0) return RowFooterCellText(Node, Column, FooterIndex);
  return TCustomdxDBTreeListControl::GetFooterCellText(Node, Column, FooterIndex);
}

TColor TCustomdxDBGrid::GetGridLineColor() {
  if (GridLineColor() != clNone || GroupCount() > 0) return TCustomdxDBTreeListControl::GetGridLineColor();
  // Lines in the colour of the cells around them would vanish.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return face == RGB(0, 0, 0) || face == RGB(255, 255, 255) ? clBtnShadow : clBtnFace;
}
