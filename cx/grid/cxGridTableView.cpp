/*
 * Ties the table view together: it publishes the properties and events of the view, its columns
 * and its options, copies them between objects, and saves and restores a few of them by name.
 * Option setters compare first and then ask the view for a new layout or a repaint, so setting an
 * unchanged value costs nothing. The view also supplies its own view data, view info, painter,
 * styles and controller, and keeps the customization form in step with its columns. The registry
 * of view classes exists only between cxGridViewsInitialize and cxGridViewsFinalize.
 */
#include "cx/grid/cxGridTableView.h"

#include <algorithm>
#include <memory>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTablePainters.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/cxGridTableViewStyleSheet.h"
#include "cx/grid/cxGridViewGuard.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Colors.h"

// Properties with a Stored predicate let the column decide whether the value is saved, for cases a
// fixed default cannot express. The others with a Default are compared with that constant.
TRENVIK_PUBLISHED(TcxGridColumn) {
  P.Property("FooterAlignmentHorz", &TcxGridColumn::FooterAlignmentHorz, &TcxGridColumn::SetFooterAlignmentHorz)
      .Stored(&TcxGridColumn::IsFooterAlignmentHorzStored);
  P.Property("GroupIndex", &TcxGridColumn::GroupIndex, &TcxGridColumn::SetGroupIndex).Default(-1);
  P.Property("HeaderAlignmentHorz", &TcxGridColumn::HeaderAlignmentHorz, &TcxGridColumn::SetHeaderAlignmentHorz)
      .Stored(&TcxGridColumn::IsHeaderAlignmentHorzStored);
  P.Property("HeaderAlignmentVert", &TcxGridColumn::HeaderAlignmentVert, &TcxGridColumn::SetHeaderAlignmentVert)
      .Stored(&TcxGridColumn::IsHeaderAlignmentVertStored);
  P.Property("Hidden", &TcxGridColumn::Hidden, &TcxGridColumn::SetHidden).Stored(&TcxGridColumn::IsHiddenStored);
  P.Property("MinWidth", &TcxGridColumn::StoredMinWidth, &TcxGridColumn::SetMinWidth).Default(20);
  P.Property("Options", &TcxGridColumn::Options);
  P.Property("SortOrder", &TcxGridColumn::SortOrder, &TcxGridColumn::SetSortOrder).Default(soNone);
  P.Property("Styles", &TcxGridColumn::Styles, &TcxGridColumn::SetStyles);
  // Without a default, IsWidthStored alone decides whether the width is saved.
  P.Property("Width", &TcxGridColumn::Width, &TcxGridColumn::SetWidth)
      .NoDefault()
      .Stored(&TcxGridColumn::IsWidthStored);
  P.Event("OnCustomDrawFooterCell", &TcxGridColumn::OnCustomDrawFooterCell);
  P.Event("OnCustomDrawHeader", &TcxGridColumn::OnCustomDrawHeader);
  P.Event("OnGetFilterDisplayText", &TcxGridColumn::OnGetFilterDisplayText);
  P.Event("OnGetFilterValues", &TcxGridColumn::OnGetFilterValues);
  P.Event("OnHeaderClick", &TcxGridColumn::OnHeaderClick);
  P.Event("OnUserFiltering", &TcxGridColumn::OnUserFiltering);
}

// A default given here has to agree with the option's initial value. If the two differ, an option
// set to the published default could be skipped on saving and come back as the initial value.
TRENVIK_PUBLISHED(TcxGridTableOptionsBehavior) {
  using O = TcxGridTableOptionsBehavior;
  P.Property("AlwaysShowEditor", &O::AlwaysShowEditor, &O::SetAlwaysShowEditor).Default(false);
  P.Property("CellHints", &O::CellHints, &O::SetCellHints).Default(false);
  P.Property("DragFocusing", &O::DragFocusing, &O::SetDragFocusing).Default(dfNone);
  P.Property("DragHighlighting", &O::DragHighlighting, &O::SetDragHighlighting).Default(true);
  P.Property("DragOpening", &O::DragOpening, &O::SetDragOpening).Default(true);
  P.Property("DragScrolling", &O::DragScrolling, &O::SetDragScrolling).Default(true);
  P.Property("ExpandMasterRowOnDblClick", &O::ExpandMasterRowOnDblClick, &O::SetExpandMasterRowOnDblClick)
      .Default(true);
  P.Property("FocusCellOnCycle", &O::FocusCellOnCycle, &O::SetFocusCellOnCycle).Default(false);
  P.Property("FocusCellOnTab", &O::FocusCellOnTab, &O::SetFocusCellOnTab).Default(false);
  P.Property("FocusFirstCellOnNewRecord", &O::FocusFirstCellOnNewRecord, &O::SetFocusFirstCellOnNewRecord)
      .Default(false);
  P.Property("GoToNextCellOnEnter", &O::GoToNextCellOnEnter, &O::SetGoToNextCellOnEnter).Default(false);
  P.Property("ImmediateEditor", &O::ImmediateEditor, &O::SetImmediateEditor).Default(true);
  P.Property("IncSearch", &O::IncSearch, &O::SetIncSearch).Default(false);
  P.Property("IncSearchItem", &O::IncSearchItem, &O::SetIncSearchItem);
  P.Property("PullFocusing", &O::PullFocusing, &O::SetPullFocusing).Default(false);
}

TRENVIK_PUBLISHED(TcxGridTableOptionsCustomize) {
  using O = TcxGridTableOptionsCustomize;
  P.Property("ColumnFiltering", &O::ColumnFiltering, &O::SetColumnFiltering).Default(true);
  P.Property("ColumnGrouping", &O::ColumnGrouping, &O::SetColumnGrouping).Default(true);
  P.Property("ColumnHiding", &O::ColumnHiding, &O::SetColumnHiding).Default(false);
  P.Property("ColumnHorzSizing", &O::ColumnHorzSizing, &O::SetColumnHorzSizing).Default(true);
  P.Property("ColumnMoving", &O::ColumnMoving, &O::SetColumnMoving).Default(true);
  P.Property("ColumnSorting", &O::ColumnSorting, &O::SetColumnSorting).Default(true);
}

TRENVIK_PUBLISHED(TcxGridTableOptionsView) {
  using O = TcxGridTableOptionsView;
  P.Property("CellAutoHeight", &O::CellAutoHeight, &O::SetCellAutoHeight).Default(false);
  P.Property("CellEndEllipsis", &O::CellEndEllipsis, &O::SetCellEndEllipsis).Default(false);
  P.Property("CellTextMaxLineCount", &O::CellTextMaxLineCount, &O::SetCellTextMaxLineCount).Default(0);
  P.Property("ColumnAutoWidth", &O::ColumnAutoWidth, &O::SetColumnAutoWidth).Default(false);
  P.Property("Footer", &O::Footer, &O::SetFooter).Default(false);
  // The stored value is the raw color, so clDefault remains clDefault; Idents lets colors be
  // written and read by name.
  P.Property("GridLineColor", &O::GridLineColor, &O::SetGridLineColor)
      .Default(clDefault)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("GridLines", &O::GridLines, &O::SetGridLines).Default(glBoth);
  P.Property("GroupByBox", &O::GroupByBox, &O::SetGroupByBox).Default(true);
  P.Property("GroupFooters", &O::GroupFooters, &O::SetGroupFooters).Default(gfInvisible);
  P.Property("Header", &O::Header, &O::SetHeader).Default(true);
  P.Property("HeaderAutoHeight", &O::HeaderAutoHeight, &O::SetHeaderAutoHeight).Default(false);
  P.Property("HeaderEndEllipsis", &O::HeaderEndEllipsis, &O::SetHeaderEndEllipsis).Default(false);
  P.Property("Indicator", &O::Indicator, &O::SetIndicator).Default(false);
  P.Property("IndicatorWidth", &O::IndicatorWidth, &O::SetIndicatorWidth).Default(12);
  P.Property("NewItemRow", &O::NewItemRow, &O::SetNewItemRow).Default(false);
  P.Property("NewItemRowSeparatorColor", &O::NewItemRowSeparatorColor, &O::SetNewItemRowSeparatorColor)
      .Default(clDefault)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("NewItemRowSeparatorWidth", &O::NewItemRowSeparatorWidth, &O::SetNewItemRowSeparatorWidth)
      .Default(6);
  P.Property("RowSeparatorColor", &O::RowSeparatorColor, &O::SetRowSeparatorColor)
      .Default(clDefault)
      .Idents(IdentToColor, ColorToIdent);
  P.Property("RowSeparatorWidth", &O::RowSeparatorWidth, &O::SetRowSeparatorWidth).Default(0);
  P.Property("ShowEditButtons", &O::ShowEditButtons, &O::SetShowEditButtons).Default(gsebNever);
}

TRENVIK_PUBLISHED(TcxGridTableView) {
  P.Property("Filtering", &TcxGridTableView::Filtering, &TcxGridTableView::SetFiltering);
  P.Property("OptionsBehavior", &TcxGridTableView::OptionsBehavior, &TcxGridTableView::SetOptionsBehavior);
  P.Property("OptionsCustomize", &TcxGridTableView::OptionsCustomize, &TcxGridTableView::SetOptionsCustomize);
  P.Property("OptionsData", &TcxGridTableView::OptionsData, &TcxGridTableView::SetOptionsData);
  P.Property("OptionsSelection", &TcxGridTableView::OptionsSelection, &TcxGridTableView::SetOptionsSelection);
  P.Property("OptionsView", &TcxGridTableView::OptionsView, &TcxGridTableView::SetOptionsView);
  P.Property("Preview", &TcxGridTableView::Preview, &TcxGridTableView::SetPreview);
  using V = TcxGridTableView;
  P.Event("OnColumnHeaderClick", &V::OnColumnHeaderClick);
  P.Event("OnColumnPosChanged", &V::OnColumnPosChanged);
  P.Event("OnColumnSizeChanged", &V::OnColumnSizeChanged);
  P.Event("OnCustomDrawColumnHeader", &V::OnCustomDrawColumnHeader);
  P.Event("OnCustomDrawFooterCell", &V::OnCustomDrawFooterCell);
  P.Event("OnCustomDrawGroupCell", &V::OnCustomDrawGroupCell);
  P.Event("OnCustomDrawPartBackground", &V::OnCustomDrawPartBackground);
  P.Event("OnCustomization", &V::OnCustomization);
  P.Event("OnFilterControlDialogShow", &V::OnFilterControlDialogShow);
  P.Event("OnLeftPosChanged", &V::OnLeftPosChanged);
}

// Copies only the option this class handles itself. Inherited runs for any source, so options of
// another kind still pass on what the base class understands.
void TcxGridTableOptionsBehavior::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridTableOptionsBehavior*>(Source))
    ExpandMasterRowOnDblClick_ = source->ExpandMasterRowOnDblClick();
  inherited::Assign(Source);
}

void TcxGridTableOptionsCustomize::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridTableOptionsCustomize*>(Source)) {
    // Goes through the setter, unlike the two fields below, so whatever the setter does beyond
    // storing the value also happens on a copy.
    SetColumnFiltering(source->ColumnFiltering());
    ColumnHiding_ = source->ColumnHiding();
    ColumnHorzSizing_ = source->ColumnHorzSizing();
  }
  inherited::Assign(Source);
}

// Uses the setters so that layout and the new item row follow the copied values. The colors are
// read raw: a source left at clDefault stays tied to the look and feel instead of freezing the
// color resolved there.
void TcxGridTableOptionsView::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridTableOptionsView*>(Source)) {
    SetColumnAutoWidth(source->ColumnAutoWidth());
    SetFooter(source->Footer());
    SetGridLineColor(source->GridLineColor());
    SetGridLines(source->GridLines());
    SetGroupByBox(source->GroupByBox());
    SetGroupFooters(source->GroupFooters());
    SetHeader(source->Header());
    SetIndicator(source->Indicator());
    SetIndicatorWidth(source->IndicatorWidth());
    SetNewItemRow(source->NewItemRow());
    SetNewItemRowSeparatorColor(source->NewItemRowSeparatorColor());
    SetNewItemRowSeparatorWidth(source->NewItemRowSeparatorWidth());
    SetRowSeparatorColor(source->RowSeparatorColor());
    SetRowSeparatorWidth(source->RowSeparatorWidth());
  }
  inherited::Assign(Source);
}

// AField is the member to change. Callers limit AValue beforehand, so the comparison is with the
// value that would really be stored: with an indicator width of 0, setting -5 becomes 0 and causes
// no new layout.
void TcxGridTableOptionsView::SetSizeValue(int& AField, int AValue) {
  if (AField == AValue) return;
  AField = AValue;
  GridView()->SizeChanged(false, false);
}

// A color moves nothing, so this reports Changed instead of asking for a new layout as
// SetSizeValue does.
void TcxGridTableOptionsView::SetColor(TColor& AField, TColor AValue) {
  if (AField == AValue) return;
  AField = AValue;
  Changed();
}

void TcxGridTableOptionsView::SetGridLines(TcxGridLines Value) {
  if (gridLines_ == Value) return;
  gridLines_ = Value;
  GridView()->SizeChanged(false, false);
}

void TcxGridTableOptionsView::SetGroupFooters(TcxGridGroupFootersMode Value) {
  if (groupFooters_ == Value) return;
  groupFooters_ = Value;
  GridView()->SizeChanged(false, false);
}

void TcxGridTableOptionsView::SetIndicatorWidth(int Value) {
  SetSizeValue(indicatorWidth_, std::max(Value, 0));
}

// The separator is never narrower than 2: setting 0 stores 2. The other two widths may go down to
// 0.
void TcxGridTableOptionsView::SetNewItemRowSeparatorWidth(int Value) {
  SetSizeValue(newItemRowSeparatorWidth_, std::max(Value, 2));
}

void TcxGridTableOptionsView::SetRowSeparatorWidth(int Value) {
  SetSizeValue(rowSeparatorWidth_, std::max(Value, 0));
}

// Resolves clDefault at each read, so the result follows the current painter. Drawing code needs
// this one; GridLineColor gives the stored value for saving and copying.
TColor TcxGridTableOptionsView::GetGridLineColor() const {
  return gridLineColor_ != clDefault ? gridLineColor_ : LookAndFeelPainter()->GetDefaultGridLineColor();
}

// Falls back to the header color, not to a separator color as GetRowSeparatorColor does.
TColor TcxGridTableOptionsView::GetNewItemRowSeparatorColor() const {
  return newItemRowSeparatorColor_ != clDefault ? newItemRowSeparatorColor_
                                                : LookAndFeelPainter()->GetDefaultHeaderColor();
}

TColor TcxGridTableOptionsView::GetRowSeparatorColor() const {
  return rowSeparatorColor_ != clDefault ? rowSeparatorColor_
                                         : LookAndFeelPainter()->GetDefaultRowSeparatorColor();
}

// Brings the option, the data controller, the view's records and the layout into step, in that
// order. Turning the row off while it is focused needs the extra steps around the change.
void TcxGridTableOptionsView::SetNewItemRow(bool Value) {
  if (newItemRow_ == Value) return;
  // The cast is unchecked, so these options may only belong to a TcxGridTableView.
  auto* view = static_cast<TcxGridTableView*>(GridView());
  TcxCustomDataController* data = view->DataController();
  // The row goes away under its user: an editor open in it closes unposted (the data controller
  // cancels the row's insert) and the row gives up the focus, so nothing is left to post into it.
  const bool leaving = !Value && data->NewItemRowFocused();
  if (leaving) {
    // Closing the editor can run code that frees the view. In that case the method must leave
    // before it touches the option, the data controller or the view again.
    TcxGridViewGuard guard(view);
    view->Controller()->EditingController()->HideEditor(false);
    if (!guard.Alive()) return;
  }
  newItemRow_ = Value;
  data->SetNewItemRowEnabled(Value);
  // Follows the disabling of the row in the data controller, and uses the answer taken at the
  // start because the state may have changed since.
  if (leaving) data->LeaveNewItemRow();
  // The record for the new item row has to match the option before sizes are worked out from the
  // records.
  view->ViewData()->CheckNewItemRecord();
  view->SizeChanged(false, false);
}

// Each name added here needs a branch in both GetStoredPropertyValue and SetStoredPropertyValue
// below, or it would be passed to the base class. The answer returned is the base class's own.
bool TcxGridTableView::GetStoredPropertyNames(TStrings* AProperties) {
  AProperties->Add(u"GroupByBox");
  AProperties->Add(u"NewItemRow");
  return inherited::GetStoredPropertyNames(AProperties);
}

void TcxGridTableView::GetStoredPropertyValue(const String& AName, Variant& AValue) {
  if (AName == u"GroupByBox")
    AValue = OptionsView()->GroupByBox();
  else if (AName == u"NewItemRow")
    AValue = OptionsView()->NewItemRow();
  else
    inherited::GetStoredPropertyValue(AName, AValue);
}

// Restores through the setters, so a loaded layout has the same effects as a change at run time,
// including giving up a focused new item row.
void TcxGridTableView::SetStoredPropertyValue(const String& AName, const Variant& AValue) {
  if (AName == u"GroupByBox")
    OptionsView()->SetGroupByBox(AValue.AsBoolean());
  else if (AName == u"NewItemRow")
    OptionsView()->SetNewItemRow(AValue.AsBoolean());
  else
    inherited::SetStoredPropertyValue(AName, AValue);
}

// This and the next four methods choose the table's classes for the parts of a view. Each returns
// a new object that the caller owns.
std::unique_ptr<TcxCustomGridViewData> TcxGridTableView::CreateViewData() {
  return std::make_unique<TcxGridViewData>(this);
}

std::unique_ptr<TcxCustomGridViewInfo> TcxGridTableView::CreateViewInfo() {
  return std::make_unique<TcxGridTableViewInfo>(this);
}

std::unique_ptr<TcxCustomGridPainter> TcxGridTableView::CreatePainter() {
  return std::make_unique<TcxGridTablePainter>(this);
}

std::unique_ptr<TcxCustomGridViewInfoCache> TcxGridTableView::CreateViewInfoCache() {
  return std::make_unique<TcxGridTableViewInfoCache>(this);
}

std::unique_ptr<TcxCustomGridViewStyles> TcxGridTableView::CreateStyles() {
  return std::make_unique<TcxGridTableViewStyles>(this);
}

// Answers false when the view info is missing or of another kind, and ABounds is then left
// untouched.
bool TcxGridTableView::GetRecordRepaintBounds(int ARecordIndex, TcxCustomGridTableItem* AItem, RECT& ABounds) {
  auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(ViewInfo());
  return viewInfo && viewInfo->GetRecordRepaintBounds(ARecordIndex, AItem, ABounds);
}

// Created on first use, so the result is never null. The view keeps ownership.
TcxGridTableFiltering* TcxGridTableView::Filtering() {
  if (!filtering_) filtering_ = std::make_unique<TcxGridTableFiltering>(this);
  return filtering_.get();
}

// Also created on first use. Code that only wants to know whether a preview exists has to test
// preview_, as ItemRemoving does.
TcxGridPreview* TcxGridTableView::Preview() {
  if (!preview_) preview_ = std::make_unique<TcxGridPreview>(this);
  return preview_.get();
}

// A source of another view kind contributes only what the inherited method copies; the filtering,
// the events listed here and the preview need a table view.
void TcxGridTableView::AssignProperties(TcxCustomGridView* ASource) {
  auto* source = dynamic_cast<TcxGridTableView*>(ASource);
  if (source) {
    Filtering()->Assign(source->Filtering());
    OnColumnHeaderClick = source->OnColumnHeaderClick;
    OnColumnPosChanged = source->OnColumnPosChanged;
    OnColumnSizeChanged = source->OnColumnSizeChanged;
    OnCustomDrawColumnHeader = source->OnCustomDrawColumnHeader;
    OnCustomDrawFooterCell = source->OnCustomDrawFooterCell;
    OnCustomDrawGroupCell = source->OnCustomDrawGroupCell;
    OnCustomDrawPartBackground = source->OnCustomDrawPartBackground;
    OnCustomization = source->OnCustomization;
    OnFilterControlDialogShow = source->OnFilterControlDialogShow;
    OnLeftPosChanged = source->OnLeftPosChanged;
  }
  inherited::AssignProperties(ASource);
  // Last: the preview's column is found among the items just copied.
  if (source) Preview()->Assign(source->Preview());
}

// Lets the preview drop a column that is about to go. Testing the field avoids creating a preview
// just to tell it about a removal.
void TcxGridTableView::ItemRemoving(TcxCustomGridTableItem* AItem) {
  if (preview_) preview_->ColumnRemoved(AItem);
}

// False for a column that is in no table view. Asking creates the view's preview if there was
// none.
bool TcxGridColumn::IsPreview() const {
  auto* view = dynamic_cast<TcxGridTableView*>(GridView());
  return view && view->Preview()->Column() == this;
}

// The column holds no group index of its own: the data controller's groups keep it under the
// column's item index. Without a view the answer is -1, the same value as the published default.
int TcxGridColumn::GroupIndex() const {
  return GridView() ? GridView()->DataController()->Groups()->GetItemGroupIndex(Index()) : -1;
}

// Without a view there is nowhere to keep the value, so it is dropped.
void TcxGridColumn::SetGroupIndex(int Value) {
  if (GridView()) GridView()->DataController()->Groups()->ChangeGroupIndex(Index(), Value);
}

// Ignores the inherited answer and returns true, whereas the view's method passes the inherited
// answer on.
bool TcxGridColumn::GetStoredPropertyNames(TStrings* AProperties) {
  inherited::GetStoredPropertyNames(AProperties);
  AProperties->Add(u"GroupIndex");
  AProperties->Add(u"Width");
  return true;
}

void TcxGridColumn::GetStoredPropertyValue(const String& AName, Variant& AValue) {
  if (AName == u"GroupIndex")
    AValue = GroupIndex();
  else if (AName == u"Width")
    AValue = Width();
  else
    inherited::GetStoredPropertyValue(AName, AValue);
}

void TcxGridColumn::SetStoredPropertyValue(const String& AName, const Variant& AValue) {
  if (AName == u"GroupIndex")
    SetGroupIndex(AValue.AsInteger());
  else if (AName == u"Width") {
    // A stored width wider than any screen (the tree list's bound) comes from a damaged layout: the
    // column keeps its own.
    constexpr int kMaxStoredWidth = 16384;
    const int width = AValue.AsInteger();
    // Both ends are allowed: 0, 120 and 16384 reach SetWidth, while -1 and 20000 are ignored
    // without an error and the rest of the layout goes on loading.
    if (width >= 0 && width <= kMaxStoredWidth) SetWidth(width);
  } else
    inherited::SetStoredPropertyValue(AName, AValue);
}

namespace {

// Empty until cxGridViewsInitialize runs and again after cxGridViewsFinalize.
std::unique_ptr<TcxRegisteredClasses> g_views;

}  // namespace

// Null outside the span between initialization and finalization. The registry stays owned here, so
// callers must not delete it or keep it past finalization.
TcxRegisteredClasses* cxGridRegisteredViews() { return g_views.get(); }

// Creates the registry before adding the table view to it. A second call replaces the registry, so
// entries added by others in the meantime would be lost.
void cxGridViewsInitialize() {
  g_views = std::make_unique<TcxRegisteredClasses>(true);
  g_views->Register(TcxGridTableView::StaticClass(), S("Table"));
  // The column and style sheet classes go into the general class registry, not into the list of
  // views.
  RegisterClasses({TcxGridColumn::StaticClass(), TcxGridTableViewStyleSheet::StaticClass()});
}

void cxGridViewsFinalize() { g_views.reset(); }

// --- Controller and customization form ---

TcxGridTableView::~TcxGridTableView() {
  // Runs while this is still a table view. From a base class destructor, virtual calls would no
  // longer reach the overrides of this class.
  BeforeDestruction();
  // Ends customization before the base class is destroyed, while the controller can still be used.
  // HasHandlers is asked first so that Controller is not called on a view without handlers.
  if (HasHandlers()) Controller()->SetCustomization(false);
}

std::unique_ptr<TcxCustomGridTableController> TcxGridTableView::CreateTableController() {
  return std::make_unique<TcxGridTableController>(this);
}

// The unchecked cast relies on CreateTableController. A descendant that overrides it must still
// return a TcxGridTableController or a class derived from it.
TcxGridTableController* TcxGridTableView::Controller() {
  return static_cast<TcxGridTableController*>(TcxCustomGridTableView::Controller());
}

// Showing a column takes it off the customization form's list and hiding it can put it there, so
// the list is rebuilt after the inherited handling.
void TcxGridTableView::ItemVisibilityChanged(TcxCustomGridTableItem* AItem, bool AVisible) {
  inherited::ItemVisibilityChanged(AItem, AVisible);
  RefreshCustomizationForm();
}

void TcxGridTableView::GridDestroyed() {
  inherited::GridDestroyed();
  // Ended once the grid is forgotten, so that nothing is sent to it.
  if (HasHandlers() && !IsDestroying()) Controller()->SetCustomization(false);
}

// May be called at any time: it does nothing for a view without handlers, during destruction or
// while no customization form exists.
void TcxGridTableView::RefreshCustomizationForm() {
  if (!HasHandlers() || IsDestroying()) return;
  if (TcxGridTableCustomizationForm* form = Controller()->CustomizationForm()) form->RefreshList();
}

// Copies the column's own settings first, then the inherited ones, and the grouping last. A source
// that is not a grid column gets only the inherited part.
void TcxGridColumn::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridColumn*>(Source)) {
    // Compares the alignment in effect before and after, not the stored fields, so a copy that
    // leaves the same alignment in effect reports no change.
    const TAlignment footerAlignment = FooterAlignmentHorz();
    footerAlignmentHorz_ = source->footerAlignmentHorz_;
    if (FooterAlignmentHorz() != footerAlignment) Changed(false);
    // The setter refreshes the customization form, and only if the value differs.
    SetHidden(source->hidden_);
    OnCustomDrawFooterCell = source->OnCustomDrawFooterCell;
    OnCustomDrawHeader = source->OnCustomDrawHeader;
    OnHeaderClick = source->OnHeaderClick;
    OnUserFiltering = source->OnUserFiltering;
  }
  inherited::Assign(Source);
  // The group index lives in the data controller, so it needs a call of its own. The comparison
  // avoids needless regrouping: from -1 to a source's 1 the column is grouped, while equal indexes
  // cause no call.
  if (auto* source = dynamic_cast<TcxGridColumn*>(Source); source && GroupIndex() != source->GroupIndex())
    SetGroupIndex(source->GroupIndex());
}

void TcxGridColumn::SetHidden(bool Value) {
  if (hidden_ == Value) return;
  hidden_ = Value;
  HiddenChanged();
}

void TcxGridColumn::CaptionChanged() {
  // The form lists only columns out of the header, sorted by caption.
  if (Visible()) return;
  // A column outside a table view has no form to refresh, and the cast then gives null.
  if (auto* view = dynamic_cast<TcxGridTableView*>(GridView())) view->RefreshCustomizationForm();
}

// Refreshes for visible columns too, unlike CaptionChanged.
void TcxGridColumn::HiddenChanged() {
  if (auto* view = dynamic_cast<TcxGridTableView*>(GridView())) view->RefreshCustomizationForm();
}
