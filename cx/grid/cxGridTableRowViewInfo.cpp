// Records, rows and their cells laid out by the table view.
#include "cx/grid/cxGridTableRowViewInfo.h"

#include <algorithm>

#include "cx/editors/cxTextEditViewInfo.h"
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridPreviewViewInfo.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableHitTests.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTablePainters.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewPartStyles.h"

// Lays out one record of the table view: its height, cells, footers, preview, separator and expand
// button, and then answers hit tests and invalidation from the resulting rectangles.
// cxGridCreateRowViewInfo picks the row class, and Calculate places the row at a left and top,
// taking the height from the view's cache where it is stored there. Data cells take their left
// edge and width from the header view info, so the header's layout has to be current first.
// Selection flags, cells and footers are built on demand and kept, and Calculate and Recalculate
// drop them when they may be stale.
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridRecordViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridTableCellViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridTableDataCellViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridCellViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridDataCellViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridDataRowCellsAreaViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridGroupCellViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridRowViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridDataRowViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridGroupRowViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridNewItemRowViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridRecordCellHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridPreviewHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridExpandButtonHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridRowIndicatorHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridRowLevelIndentHitTest)

std::unique_ptr<TcxCustomGridRecordViewInfo> cxGridCreateRowViewInfo(TcxCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                                      TcxCustomGridRecord* ARecord) {
  // The class test comes before IsData, so a master row gets its own view info even though it may
  // count as a data record as well. Whatever is neither becomes a group row.
  if (dynamic_cast<TcxGridMasterDataRow*>(ARecord))
    return std::make_unique<TcxGridMasterDataRowViewInfo>(ARecordsViewInfo, ARecord);
  if (ARecord->IsData()) return std::make_unique<TcxGridDataRowViewInfo>(ARecordsViewInfo, ARecord);
  return std::make_unique<TcxGridGroupRowViewInfo>(ARecordsViewInfo, ARecord);
}

// --- TcxCustomGridRecordViewInfo ---

TcxCustomGridRecordViewInfo::TcxCustomGridRecordViewInfo(TcxCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                         TcxCustomGridRecord* ARecord)
    : TcxCustomGridViewCellViewInfo(ARecordsViewInfo->GridViewInfo()), recordsViewInfo_(ARecordsViewInfo), record_(ARecord) {}

// Searches by object identity, so the cost grows with the number of records. The result is -1 when
// the list does not hold this object.
int TcxCustomGridRecordViewInfo::Index() const {
  for (int i = 0; i < recordsViewInfo_->Count(); ++i)
    if (recordsViewInfo_->Items(i) == this) return i;
  return -1;
}

bool TcxCustomGridRecordViewInfo::Expanded() const { return record_->Expanded(); }

// selected_ has three states: -1 for not asked yet, 0 and 1 for the answer. The answer is kept
// until Calculate sets -1 again, so a change of selection shows up after the next layout.
bool TcxCustomGridRecordViewInfo::Selected() {
  if (selected_ == -1) selected_ = CalculateSelected() ? 1 : 0;
  return selected_ == 1;
}

bool TcxCustomGridRecordViewInfo::CalculateSelected() { return TableView()->IsRecordDrawnSelected(record_); }

// A record with a negative index has no cache item and is measured on every call. For the others
// the first measurement is stored, and CalculateHeight does not run again while the item's height
// stays assigned, even if the record's content has changed.
int TcxCustomGridRecordViewInfo::Height() {
  auto* item = dynamic_cast<TcxCustomGridTableViewInfoCacheItem*>(
      record_->Index() >= 0 ? TableView()->ViewInfoCache()->GetItem(record_->Index()) : nullptr);
  if (item && item->IsHeightAssigned()) return item->Height();
  const int height = CalculateHeight();
  if (item) item->SetHeight(height);
  return height;
}

bool TcxCustomGridRecordViewInfo::GetVisible() { return Index() < recordsViewInfo_->VisibleCount(); }

bool TcxCustomGridRecordViewInfo::IsClickHitTest(TcxCustomGridHitTest* AHitTest) {
  const int code = AHitTest->HitTestCode();
  return code == htRecord || code == htRecordCell;
}

RECT TcxCustomGridRecordViewInfo::GetBoundsForInvalidate(TcxCustomGridTableItem* AItem) {
  return AItem ? GetBoundsForItem(AItem) : Bounds;
}

void TcxCustomGridRecordViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) {
  inherited::InitHitTest(AHitTest);
  // Hit tests of other classes carry no record and pass through unchanged.
  if (auto* recordHitTest = dynamic_cast<TcxGridRecordHitTest*>(AHitTest)) recordHitTest->SetGridRecord(record_);
}

TcxCustomGridHitTest* TcxCustomGridRecordViewInfo::GetHitTest(POINT P) {
  // The expand button lies inside the record's bounds, so it is tested first; otherwise the
  // inherited test would report a plain record hit for it.
  if (record_->Expandable()) {
    RECT area;
    GetExpandButtonAreaBounds(area);
    if (PtInRect(&area, P)) {
      TcxCustomGridHitTest* hitTest = GetGridHitTest<TcxGridExpandButtonHitTest>(P);
      InitHitTest(hitTest);
      return hitTest;
    }
  }
  return inherited::GetHitTest(P);
}

void TcxCustomGridRecordViewInfo::CalculateExpandButtonBounds(RECT& ABounds) {
  // ABounds comes in as the area reserved for the button and goes out as the button's own square,
  // centred vertically. With an area from top 10 to bottom 30 and a size of 9, top becomes (10 +
  // 30 - 9) / 2 = 15 and bottom 24. A record with empty bounds gets an empty button.
  if (IsRectEmpty(&Bounds)) {
    ABounds = RECT{0, 0, 0, 0};
    return;
  }
  const int size = TableView()->LookAndFeelPainter()->GetExpandButtonSize();
  ABounds.left += RecordsViewInfo()->GridViewInfo()->ExpandButtonIndent();
  ABounds.right = ABounds.left + size;
  ABounds.top = (ABounds.top + ABounds.bottom - size) / 2;
  ABounds.bottom = ABounds.top + size;
}

// The width and height passed in are ignored: GetWidth and Height decide. The selection flag is
// cleared before Height is called, because measuring can ask for styles that depend on it.
void TcxCustomGridRecordViewInfo::Calculate(int ALeft, int ATop, int, int) {
  selected_ = -1;
  inherited::Calculate(ALeft, ATop, GetWidth(), Height());
  // Follows the inherited call because CalculateExpandButtonBounds returns an empty rectangle
  // while Bounds is empty.
  if (record_->Expandable()) {
    RECT area;
    GetExpandButtonAreaBounds(area);
    CalculateExpandButtonBounds(area);
    ExpandButtonBounds = area;
  }
  calculated_ = true;
}

// Lays the record out again at its present corner. Row classes override this to throw away their
// cells first, so pointers to cells must not be kept across the call.
void TcxCustomGridRecordViewInfo::Recalculate() {
  BeforeRecalculation();
  Calculate(Bounds.left, Bounds.top);
}

// --- TcxGridTableCellViewInfo ---

TcxGridTableCellViewInfo::TcxGridTableCellViewInfo(TcxCustomGridRecordViewInfo* ARecordViewInfo)
    : TcxCustomGridViewCellViewInfo(ARecordViewInfo->GridViewInfo()), recordViewInfo_(ARecordViewInfo) {}

// Caches the answer as the record does, with -1 for not asked yet, but separately: a cell can be
// unselected inside a selected record.
bool TcxGridTableCellViewInfo::Selected() {
  if (selected_ == -1) selected_ = CalculateSelected() ? 1 : 0;
  return selected_ == 1;
}

bool TcxGridTableCellViewInfo::CalculateSelected() { return CalculateSelectedFor(nullptr); }

// A cell is drawn selected when it allows that, its record is drawn selected and the view includes
// AItem in the selection. The cheap tests run first, and the null item passed by CalculateSelected
// stands for no particular column.
bool TcxGridTableCellViewInfo::CalculateSelectedFor(TcxCustomGridTableItem* AItem) {
  return CanDrawSelected() && recordViewInfo_->Selected() &&
         TableView()->IsCellOfDrawnSelectedRecordSelected(GridRecord(), AItem);
}

// Unselected cells take the content style of the record and item. Selected ones take vsSelection
// if their record is the active focused one and vsInactive if not, so the two kinds can be told
// apart on screen.
void TcxGridTableCellViewInfo::GetRecordParams(TcxCustomGridTableItem* AItem, TcxStyleParams& AParams) {
  TcxCustomGridTableViewStyles* styles = TableView()->Styles();
  if (!Selected()) {
    styles->GetRecordContentParams(GridRecord(), AItem, AParams);
    return;
  }
  TcxGridContentPlace place{GridRecord(), AItem};
  const bool active = TableView()->IsRecordFocusedActive(GridRecord());
  styles->GetViewParams(active ? vsSelection : vsInactive, &place, nullptr, AParams);
}

void TcxGridTableCellViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) {
  inherited::InitHitTest(AHitTest);
  if (auto* recordHitTest = dynamic_cast<TcxGridRecordHitTest*>(AHitTest)) recordHitTest->SetGridRecord(GridRecord());
}

void TcxGridTableCellViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  // Cleared before the inherited layout, so that any style asked for during it sees the present
  // selection.
  selected_ = -1;
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
}

// --- TcxGridTableDataCellViewInfo ---

TcxGridTableDataCellViewInfo::TcxGridTableDataCellViewInfo(TcxCustomGridRecordViewInfo* ARecordViewInfo,
                                                           TcxCustomGridTableItem* AItem, bool AWithEditor)
    : TcxGridTableCellViewInfo(ARecordViewInfo), item_(AItem),
      properties_(AItem->GetRecordProperties(ARecordViewInfo->GridRecord())) {
  // The editor view info and its style are created together or not at all. An item without
  // properties for this record leaves both null, and the cell then shows plain display text.
  if (properties_ && AWithEditor) {
    editViewInfo_.reset(dynamic_cast<TcxCustomEditViewInfo*>(properties_->GetViewInfoClass()->NewInstance()));
    editStyle_.reset(properties_->GetStyleClass()(nullptr, true));
    // Buttons and borders in the cell look as the grid does.
    if (TcxControl* grid = AItem->GridView() ? AItem->GridView()->Control() : nullptr)
      editStyle_->LookAndFeel()->SetMasterLookAndFeel(grid->LookAndFeel());
  }
}

TcxGridTableDataCellViewInfo::~TcxGridTableDataCellViewInfo() = default;

// Insets the content by one pixel and cuts it at the right and bottom edges of the scrollable
// area, so the editor of a partly visible cell stays inside the view. Content from 10 to 110 with
// the area ending at 80 gives 11 to 80.
RECT TcxGridTableDataCellViewInfo::GetEditBounds() {
  RECT r = ContentBounds();
  InflateRect(&r, -1, -1);
  auto* viewInfo = static_cast<TcxCustomGridTableViewInfo*>(GridViewInfo());
  const RECT area = viewInfo->GetScrollableAreaBounds();
  r.right = std::min(r.right, area.right);
  r.bottom = std::min(r.bottom, area.bottom);
  return r;
}

int TcxGridTableDataCellViewInfo::GetMaxLineCount() { return TableView()->OptionsView()->CellTextMaxLineCount(); }

bool TcxGridTableDataCellViewInfo::GetShowEndEllipsis() { return TableView()->OptionsView()->CellEndEllipsis(); }

// Editors whose value source is not evsValue are given the display text; the others, and cells
// without properties, get the raw value. Measuring and painting both use this method, so they work
// on the same content.
Variant TcxGridTableDataCellViewInfo::GetDisplayValue() {
  if (properties_ && properties_->GetEditValueSource(false) != evsValue)
    return GridRecord()->DisplayTexts(item_->Index());
  return GridRecord()->Values(item_->Index());
}

// Empty when there is an editor view info, because CalculateEditViewInfo has already handed the
// value to it; returning the text here as well would supply it twice.
String TcxGridTableDataCellViewInfo::GetText() {
  return editViewInfo_ ? String() : GridRecord()->DisplayTexts(item_->Index());
}

// True in the focused record for the item being searched incrementally. The controller state can
// be null, in which case nothing is highlighted.
bool TcxGridTableDataCellViewInfo::IsTextSelected() {
  IcxGridTableControllerState* state =
      static_cast<TcxCustomGridTableViewInfo*>(GridViewInfo())->ControllerState();
  return state && state->GetIncSearchingItem() == item_ && TableView()->IsRecordFocused(GridRecord());
}

TClass TcxGridTableDataCellViewInfo::GetHitTestClass() { return TcxGridRecordCellHitTest::StaticClass(); }

void TcxGridTableDataCellViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) {
  inherited::InitHitTest(AHitTest);
  if (auto* cellHitTest = dynamic_cast<TcxGridRecordCellHitTest*>(AHitTest)) cellHitTest->Item = item_;
}

// Copies the current colors, font and button state into the edit style. Both measuring and layout
// call it before they create view data, since selection and focus may have changed since the last
// use. A null font leaves the style's own font in place.
void TcxGridTableDataCellViewInfo::InitStyle() {
  if (!editStyle_) return;
  TcxStyleParams& params = Params();
  editStyle_->SetColor(params.Color);
  if (params.Font) editStyle_->SetFont(params.Font);
  editStyle_->TextColor = params.TextColor;
  editStyle_->SetButtonTransparency(item_->ShowButtons(GridRecord()->Focused()) ? ebtNone : ebtHideInactive);
  editStyle_->SetHotTrack(true);
}

// Highlights the part of the text that matches the incremental search. The selection is first
// reset to nothing; a search text of three characters then selects from 0 with length 3. View data
// of editors that are not text editors is left alone.
void TcxGridTableDataCellViewInfo::InitTextSelection(TcxCustomEditViewData* AViewData) {
  auto* textData = dynamic_cast<TcxCustomTextEditViewData*>(AViewData);
  if (!textData) return;
  textData->SelStart = 0;
  textData->SelLength = 0;
  if (!IsTextSelected()) return;
  IcxGridTableControllerState* state =
      static_cast<TcxCustomGridTableViewInfo*>(GridViewInfo())->ControllerState();
  textData->SelLength = static_cast<int>(state->GetIncSearchingText().size());
  TcxStyleParams params;
  TableView()->Styles()->GetViewParams(vsIncSearch, nullptr, nullptr, params);
  textData->SelTextColor = params.TextColor;
  textData->SelBackgroundColor = params.Color;
}

// Fills AEditViewInfo for painting. The style must be ready before the view data is created from
// it, and the options, selection and colors must be set before Calculate reads them. The value is
// put in last, into a view info that already has its bounds.
void TcxGridTableDataCellViewInfo::CalculateEditViewInfo(TcxCustomEditViewInfo* AEditViewInfo, POINT AMousePos) {
  if (!properties_ || !AEditViewInfo) return;
  InitStyle();
  auto viewData = properties_->CreateViewData(editStyle_.get(), true);
  if (IsAutoHeight()) {
    viewData->PaintOptions.Include(epoAutoHeight);
    viewData->MaxLineCount = GetMaxLineCount();
  }
  if (GetShowEndEllipsis()) viewData->PaintOptions.Include(epoShowEndEllipsis);
  viewData->Selected = Selected();
  viewData->ContentColor = Params().Color;
  viewData->ContentTextColor = Params().TextColor;
  InitTextSelection(viewData.get());
  TcxCanvas* canvas = GetCanvas();
  viewData->Calculate(canvas, GetEditViewInfoBounds(), AMousePos, 0, TShiftState{}, AEditViewInfo, false);
  viewData->PrepareViewInfoValue(canvas, GetDisplayValue(), AEditViewInfo);
}

// The row measures its cells before it lays them out: without bounds the width is the column's.
int TcxGridTableDataCellViewInfo::TextAreaWidth() {
  // Laid-out cells use their real text area. Otherwise the column width is reduced by the text
  // offset on both sides and by the vertical borders present: a width of 100 with an offset of 2
  // and a one-pixel right border gives 95.
  if (!IsRectEmpty(&Bounds)) {
    const RECT text = GetTextAreaBounds();
    return text.right - text.left;
  }
  const TcxBorders borders = Borders();
  int width = CalculateWidth() - 2 * cxGridCellTextOffset;
  if (borders.Contains(bLeft)) width -= GetBorderWidth(bLeft);
  if (borders.Contains(bRight)) width -= GetBorderWidth(bRight);
  return width;
}

// Without properties the height is that of one line of text. Otherwise the editor is measured at
// the text width plus 2, and 2 is added to its height, so 17 becomes 19. A height of 0 stays 0, so
// that an empty result adds nothing to the row.
int TcxGridTableDataCellViewInfo::CalculateHeight() {
  TcxCanvas* canvas = GetCanvas();
  if (!properties_) return IncCellTextSize(canvas->FontHeight(Params().Font));
  InitStyle();
  auto viewData = properties_->CreateViewData(editStyle_.get(), true);
  TcxEditSizeProperties sizeProperties;
  sizeProperties.MaxLineCount = GetMaxLineCount();
  sizeProperties.Width = TextAreaWidth() + 2;
  const int height = viewData->GetEditSize(canvas, GetDisplayValue(), sizeProperties).cy;
  return height == 0 ? 0 : height + 2;
}

bool TcxGridTableDataCellViewInfo::ShowsHint() { return TableView()->OptionsBehavior()->CellHints(); }

// Asks the editor view info whether a hint is needed; cells without one give none. The text bounds
// are cut to the row's cells area, since the text of a cell may reach beyond it.
bool TcxGridTableDataCellViewInfo::GetHintInfo(POINT P, String& AText, RECT& ATextBounds, bool& AMultiLine) {
  AText.clear();
  if (!editViewInfo_ || !editViewInfo_->NeedShowHint(GetCanvas(), P, ATextBounds, AMultiLine, AText)) return false;
  const RECT cells = RecordViewInfo()->GetCellsAreaBounds();
  IntersectRect(&ATextBounds, &ATextBounds, &cells);
  return true;
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridTableDataCellViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridTableDataCellPainter>(ACanvas, this);
}

// The editor is laid out after the cell, from whose bounds its own are derived. Passing the
// current mouse position lets hot parts such as buttons be right at once.
void TcxGridTableDataCellViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
  CalculateEditViewInfo(editViewInfo_.get(), GridViewInfo()->MousePos);
}

// --- TcxGridCellViewInfo ---

TcxGridTableViewInfo* TcxGridCellViewInfo::TableViewInfo() const {
  return static_cast<TcxGridTableViewInfo*>(GridViewInfo());
}

TColor TcxGridCellViewInfo::GetBorderColor(TcxBorder) { return TableViewInfo()->GridLineColor(); }

int TcxGridCellViewInfo::GetBorderWidth(TcxBorder) { return TableViewInfo()->GetGridLineWidth(); }

// --- TcxGridDataCellViewInfo ---

TcxGridDataCellViewInfo::TcxGridDataCellViewInfo(TcxGridDataRowViewInfo* ARowViewInfo, TcxCustomGridTableItem* AItem,
                                                 int AVisibleIndex, bool AWithEditor)
    : TcxGridTableDataCellViewInfo(ARowViewInfo, AItem, AWithEditor), visibleIndex_(AVisibleIndex) {}

TcxGridDataRowViewInfo* TcxGridDataCellViewInfo::RowViewInfo() const {
  return static_cast<TcxGridDataRowViewInfo*>(RecordViewInfo());
}

TcxGridTableViewInfo* TcxGridDataCellViewInfo::TableViewInfo() const {
  return static_cast<TcxGridTableViewInfo*>(GridViewInfo());
}

// Column indexes start at 0, so with four visible columns index 3 is the right one. GetBorders
// uses this to choose the borders of the row's last cell.
bool TcxGridDataCellViewInfo::IsRight() const {
  return visibleIndex_ == TableViewInfo()->HeaderViewInfo()->VisibleColumnCount() - 1;
}

// Goes through the row rather than straight to the header, so that a row class can supply its own
// widths, as the new item row does.
int TcxGridDataCellViewInfo::CalculateWidth() { return RowViewInfo()->GetCellWidth(visibleIndex_); }

TcxBorders TcxGridDataCellViewInfo::GetBorders() { return TableViewInfo()->GetCellBorders(IsRight(), true); }

TColor TcxGridDataCellViewInfo::GetBorderColor(TcxBorder) { return TableViewInfo()->GridLineColor(); }

int TcxGridDataCellViewInfo::GetBorderWidth(TcxBorder) { return TableViewInfo()->GetGridLineWidth(); }

// Text wraps just when rows size themselves to their content; at a fixed row height extra lines
// would have no room.
bool TcxGridDataCellViewInfo::GetMultiLine() { return RowViewInfo()->GetAutoHeight(); }

std::unique_ptr<TcxCustomGridCellPainter> TcxGridDataCellViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridDataCellPainter>(ACanvas, this);
}

// --- TcxGridDataRowCellsAreaViewInfo ---

bool TcxGridDataRowCellsAreaViewInfo::GetVisible() {
  // This area stands in for the cells when no column is visible; otherwise the cells cover the
  // space themselves.
  return TableViewInfo()->HeaderViewInfo()->VisibleColumnCount() == 0;
}

TcxBorders TcxGridDataRowCellsAreaViewInfo::GetBorders() { return TableViewInfo()->GetCellBorders(true, true); }

// --- TcxGridGroupCellViewInfo ---

TcxCustomGridRowViewInfo* TcxGridGroupCellViewInfo::RowViewInfo() const {
  return static_cast<TcxCustomGridRowViewInfo*>(RecordViewInfo());
}

String TcxGridGroupCellViewInfo::GetText() {
  auto* group = dynamic_cast<TcxGridGroupRow*>(GridRecord());
  return group ? group->DisplayText() : String();
}

// The text starts one level indent inside the content, which leaves the strip that
// GetExpandButtonAreaBounds of the group row gives to the button. With an indent of 18, an offset
// of 2 and content starting at 36, the button area is 36 to 54 and the text starts at 56.
RECT TcxGridGroupCellViewInfo::GetTextAreaBounds() {
  RECT r = ContentBounds();
  InflateRect(&r, -cxGridCellTextOffset, -cxGridCellTextOffset);
  r.left += TableViewInfo()->LevelIndent();
  return r;
}

TcxBorders TcxGridGroupCellViewInfo::GetBorders() { return TableViewInfo()->GetCellBorders(true, true); }

RECT TcxGridGroupCellViewInfo::GetBorderBounds(TcxBorder ASide) {
  RECT r = inherited::GetBorderBounds(ASide);
  // An expanded group's bottom line starts at its own level's indent line.
  if (ASide == bBottom && GridRecord()->Expanded()) r.left += TableViewInfo()->LevelIndent() - GetBorderWidth(ASide);
  return r;
}

// A selected group row shares the selection styles of data cells; otherwise the group styles apply
// in place of the record content styles.
void TcxGridGroupCellViewInfo::GetViewParams(TcxStyleParams& AParams) {
  if (Selected()) {
    GetRecordParams(nullptr, AParams);
    return;
  }
  static_cast<TcxGridTableViewStyles*>(TableView()->Styles())->GetGroupParams(GridRecord(), 0, AParams);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridGroupCellViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridGroupCellPainter>(ACanvas, this);
}

// --- TcxCustomGridRowViewInfo ---

TcxCustomGridRowViewInfo::TcxCustomGridRowViewInfo(TcxCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                   TcxCustomGridRecord* ARecord)
    : TcxCustomGridRecordViewInfo(ARecordsViewInfo, ARecord) {}

TcxCustomGridRowViewInfo::~TcxCustomGridRowViewInfo() = default;

// Created on first use, often while the height is being measured, because the footers are part of
// it. Calculate discards the object, so callers should not hold on to the pointer.
TcxGridRowFootersViewInfo* TcxCustomGridRowViewInfo::FootersViewInfo() {
  if (!footers_) footers_ = std::make_unique<TcxGridRowFootersViewInfo>(this);
  return footers_.get();
}

// A footer belongs below this row if the row is the last one in the group concerned. In
// gfAlwaysVisible mode the levels are shifted by one: in a row of level 2, footers 1 and 2 stand
// for parents 0 and 1, and footer 0 is left to the group row's override. In the other visible
// modes footers 0 and 1 stand for those parents.
bool TcxCustomGridRowViewInfo::HasFooter(int ALevel) {
  const TcxGridGroupFootersMode mode = GridTableView()->OptionsView()->GroupFooters();
  if (mode == gfInvisible) return false;
  if (mode == gfAlwaysVisible) --ALevel;
  return ALevel >= 0 && ALevel < Level() && GridRecord()->IsParentRecordLast(ALevel);
}

// Old footers go first, because the inherited call may measure the height and that builds them
// anew. They are placed last, at the top of the bottom part: a row at 100 with height 60 and a
// bottom part of 22 puts them at 138.
void TcxCustomGridRowViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  footers_.reset();
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
  FootersViewInfo()->Calculate(GetContentLeft(), Bounds.top + Height() - GetBottomPartHeight());
}

TcxGridTableViewInfo* TcxCustomGridRowViewInfo::TableViewInfo() const {
  return static_cast<TcxGridTableViewInfo*>(GridViewInfo());
}

TcxGridTableView* TcxCustomGridRowViewInfo::GridTableView() const {
  return static_cast<TcxGridTableView*>(TableView());
}

int TcxCustomGridRowViewInfo::Level() const { return GridRecord()->Level(); }

int TcxCustomGridRowViewInfo::LevelIndentWidth() const { return Level() * TableViewInfo()->LevelIndent(); }

int TcxCustomGridRowViewInfo::GetWidth() { return RowsViewInfo()->DataWidth(); }

bool TcxCustomGridRowViewInfo::GetVisible() { return Index() < RowsViewInfo()->RowCount(); }

// Zero when there is no separator, so callers can add or subtract the width without a test of
// their own.
int TcxCustomGridRowViewInfo::GetSeparatorWidth() {
  return HasSeparator() ? GridTableView()->OptionsView()->RowSeparatorWidth() : 0;
}

TColor TcxCustomGridRowViewInfo::GetSeparatorColor() { return GridTableView()->OptionsView()->GetRowSeparatorColor(); }

// With vertical grid lines alone, the last record gets a closing line at its bottom, unless a
// separator already occupies that place. GetBottomPartHeight reserves the room for it.
bool TcxCustomGridRowViewInfo::HasLastHorzGridLine() {
  return TableViewInfo()->GridLines() == glVertical && GridRecord()->IsLast() && GetSeparatorWidth() == 0;
}

RECT TcxCustomGridRowViewInfo::GetLastHorzGridLineBounds() {
  RECT r = Bounds;
  r.top = r.bottom - TableViewInfo()->GetGridLineWidth();
  return r;
}

// Everything below the content: footers first, then either the separator or the closing grid line.
// Those two never occur together, which is why both can be measured up from Bounds.bottom.
int TcxCustomGridRowViewInfo::GetBottomPartHeight() {
  return FootersViewInfo()->Height() + GetSeparatorWidth() +
         (HasLastHorzGridLine() ? TableViewInfo()->GetGridLineWidth() : 0);
}

// The part cells may paint in, without the grid lines. Any line mode other than glNone takes a
// line width off the right, while the bottom loses one only in the modes with horizontal lines.
RECT TcxCustomGridRowViewInfo::GetCellsAreaBounds() {
  RECT r = Bounds;
  r.left = GetCellsAreaLeft();
  const TcxGridLines lines = TableViewInfo()->GridLines();
  const int lineWidth = TableViewInfo()->GetGridLineWidth();
  if (lines != glNone) r.right -= lineWidth;
  r.bottom = r.top + GetContentHeight();
  if (lines == glBoth || lines == glHorizontal) r.bottom -= lineWidth;
  return r;
}

// Parent 0 is the nearest group, and the loop stops at the first group that goes on below this
// row. With level 2, an indent of 18 and content at 36, closing both groups moves the left edge to
// 0, closing just the inner one moves it to 18.
RECT TcxCustomGridRowViewInfo::GetSeparatorBounds() {
  RECT r;
  r.left = GetContentLeft();
  r.right = r.left + GetContentWidth();
  // The separator of a row that closes groups runs under their indents.
  for (int i = 0; i < Level() && GridRecord()->IsParentRecordLast(i); ++i) r.left -= TableViewInfo()->LevelIndent();
  r.bottom = Bounds.bottom;
  r.top = r.bottom - GetSeparatorWidth();
  return r;
}

// Splits the indent at the left of the row into a background and the lines beside and below it.
// ALevel counts from the outermost group at 0, and -1 means the whole indent strip as one piece.
// With an indent of 18 in a row starting at 0, level 1 covers 18 to 36, and a line width of 1
// leaves the background 18 to 35.
void TcxCustomGridRowViewInfo::GetLevelIndentBounds(int ALevel, RECT& ABackground, RECT& AVertLine, RECT& AHorzLine) {
  const int indent = TableViewInfo()->LevelIndent();
  const int lineWidth = TableViewInfo()->GetGridLineWidth();
  const TcxGridLines lines = TableViewInfo()->GridLines();
  const bool horizontal = lines == glBoth || lines == glHorizontal;
  RECT r = Bounds;
  bool footerBelow = false;
  if (ALevel == -1) {
    r.right = GetContentLeft();
  } else {
    r.left = Bounds.left + ALevel * indent;
    r.right = r.left + indent;
    // The footer of the group this indent belongs to runs under it from its top on.
    if (TcxGridRowFooterViewInfo* footer = FootersViewInfo()->GetFooter(Level() - ALevel)) {
      r.bottom = footer->Bounds.top;
      footerBelow = true;
    }
  }
  ABackground = r;
  if (horizontal) ABackground.right -= lineWidth;
  // Indents count from the outside and parents from the inside, so the index is turned round: in a
  // row of level 2, indent 1 asks about parent 0 and indent 0 about parent 1.
  const bool closesGroup = ALevel >= 0 && GridRecord()->IsParentRecordLast(Level() - ALevel - 1);
  if (closesGroup) {
    if (horizontal) ABackground.bottom -= lineWidth;
    // The separator runs below the footer, so an indent ending on a footer leaves no room for it.
    if (!footerBelow) ABackground.bottom -= GetSeparatorWidth();
  }
  // Without horizontal lines the background reaches the full width and this rectangle is empty.
  // The horizontal line follows directly under the background: a row ending at 50 with a separator
  // of 2 and a line of 1 has background down to 47, the line from 47 to 48, and the separator
  // below.
  AVertLine = RECT{ABackground.right, r.top, r.right, ABackground.bottom};
  AHorzLine = closesGroup && horizontal ? RECT{r.left, ABackground.bottom, r.right, ABackground.bottom + lineWidth}
                                        : RECT{0, 0, 0, 0};
}

// Redrawing a whole row takes its indicator cell along by moving the left edge out to it.
// Redrawing a single item leaves the indicator alone.
RECT TcxCustomGridRowViewInfo::GetBoundsForInvalidate(TcxCustomGridTableItem* AItem) {
  RECT r = inherited::GetBoundsForInvalidate(AItem);
  if (!AItem) {
    const RECT indicator = TableViewInfo()->IndicatorViewInfo()->GetRowItemBounds(GridRecord());
    if (!IsRectEmpty(&indicator)) r.left = indicator.left;
  }
  return r;
}

bool TcxCustomGridRowViewInfo::IsClickHitTest(TcxCustomGridHitTest* AHitTest) {
  return inherited::IsClickHitTest(AHitTest) || AHitTest->HitTestCode() == htRowIndicator;
}

// Footers are asked first, as they lie within the row's bounds and would otherwise count as the
// record. A plain record hit left of the content is then turned into an indent hit; more specific
// hits, such as the expand button, are returned as they are.
TcxCustomGridHitTest* TcxCustomGridRowViewInfo::GetHitTest(POINT P) {
  if (TcxCustomGridHitTest* footerHitTest = FootersViewInfo()->GetHitTest(P)) return footerHitTest;
  TcxCustomGridHitTest* hitTest = inherited::GetHitTest(P);
  if (!hitTest || hitTest->HitTestCode() != htRecord) return hitTest;
  RECT indent = Bounds;
  indent.right = GetContentLeft();
  if (!PtInRect(&indent, P)) return hitTest;
  TcxCustomGridHitTest* indentHitTest = GetGridHitTest<TcxGridRowLevelIndentHitTest>(P);
  InitHitTest(indentHitTest);
  return indentHitTest;
}

// --- TcxGridDataRowViewInfo ---

TcxGridDataRowViewInfo::TcxGridDataRowViewInfo(TcxCustomGridRecordsViewInfo* ARecordsViewInfo,
                                               TcxCustomGridRecord* ARecord)
    : TcxCustomGridRowViewInfo(ARecordsViewInfo, ARecord) {
  // One empty slot per visible column. Cells() fills a slot when it is first asked for, so columns
  // out of view need no cell until something measures or looks them up.
  cells_.resize(static_cast<size_t>(TableViewInfo()->HeaderViewInfo()->VisibleColumnCount()));
  cellsArea_ = std::make_unique<TcxGridDataRowCellsAreaViewInfo>(this);
}

TcxGridDataRowViewInfo::~TcxGridDataRowViewInfo() = default;

TcxGridDataCellViewInfo* TcxGridDataRowViewInfo::Cells(int AIndex) {
  // at() throws for an index outside the slots, so callers working from header positions compare
  // with CellCount() first.
  auto& cell = cells_.at(static_cast<size_t>(AIndex));
  if (!cell)
    cell = std::make_unique<TcxGridDataCellViewInfo>(this, TableViewInfo()->HeaderViewInfo()->VisibleColumns(AIndex), AIndex);
  return cell.get();
}

int TcxGridDataRowViewInfo::GetCellLeft(int AIndex) {
  return TableViewInfo()->HeaderViewInfo()->Items(AIndex)->RealBoundsLeft();
}

int TcxGridDataRowViewInfo::GetCellWidth(int AIndex) {
  return TableViewInfo()->HeaderViewInfo()->Items(AIndex)->RealWidth();
}

bool TcxGridDataRowViewInfo::GetAutoHeight() { return RowsViewInfo()->GetAutoRecordHeight(); }

// With automatic height the cells share what the preview leaves of the content; with fixed height
// they get the standard data row height.
int TcxGridDataRowViewInfo::GetCellsHeight() {
  return GetAutoHeight() ? GetContentHeight() - PreviewHeight() : RowsViewInfo()->DataRowHeight();
}

// Takes the preview's strip off the content. A row at 100 with a content height of 50 and a
// preview of 15 gives cells 115 to 150 when the preview is on top, and 100 to 135 when it is
// below.
RECT TcxGridDataRowViewInfo::GetDataCellsAreaBounds() {
  RECT r;
  r.left = GetCellsAreaLeft();
  r.right = r.left + GetCellsAreaWidth();
  r.top = Bounds.top;
  r.bottom = r.top + GetContentHeight();
  if (HasPreview()) {
    if (GridTableView()->Preview()->Place() == ppTop)
      r.top += PreviewHeight();
    else
      r.bottom -= PreviewHeight();
  }
  return r;
}

bool TcxGridDataRowViewInfo::HasPreview() { return GridTableView()->Preview()->Active(); }

// Null as long as the preview is inactive and none has been created. Once created, the cell is
// kept until Recalculate drops it, so callers must test the result and not hold it.
TcxGridPreviewCellViewInfo* TcxGridDataRowViewInfo::Preview() {
  if (!preview_ && HasPreview())
    preview_ = std::make_unique<TcxGridPreviewCellViewInfo>(this, GridTableView()->Preview()->Column());
  return preview_.get();
}

int TcxGridDataRowViewInfo::PreviewHeight() { return Preview() ? Preview()->CachedHeight() : 0; }

// Automatic height measures the cells of all columns, including those scrolled out of view, so the
// row does not change height on horizontal scrolling. The standard row height is the minimum: if
// it is 20 and the tallest cell needs 45 after GetRecordHeight, the cells get 45, and the preview
// and bottom part are added to that.
int TcxGridDataRowViewInfo::CalculateHeight() {
  int height = RowsViewInfo()->DataRowHeight();
  if (GetAutoHeight()) {
    int cellsHeight = 0;
    for (int i = 0; i < CellCount(); ++i) cellsHeight = std::max(cellsHeight, Cells(i)->CalculateHeight());
    height = std::max(RowsViewInfo()->GetRecordHeight(cellsHeight), height);
  }
  return height + PreviewHeight() + GetBottomPartHeight();
}

// The preview is compared first, because its column need not be among the header's visible ones.
// An item that is shown nowhere in the row gives an empty rectangle, so invalidating it touches
// nothing.
RECT TcxGridDataRowViewInfo::GetBoundsForItem(TcxCustomGridTableItem* AItem) {
  if (Preview() && AItem == Preview()->Item()) return Preview()->Bounds;
  const int index = TableViewInfo()->HeaderViewInfo()->VisibleIndexOf(AItem);
  return index >= 0 && index < CellCount() ? Cells(index)->Bounds : RECT{0, 0, 0, 0};
}

// Follows the same order as GetBoundsForItem but returns null for an item that is not shown. The
// cell may be created by this call and then has no layout yet.
TcxCustomGridCellViewInfo* TcxGridDataRowViewInfo::GetCellViewInfoByItem(TcxCustomGridTableItem* AItem) {
  if (Preview() && AItem == Preview()->Item()) return Preview();
  const int index = TableViewInfo()->HeaderViewInfo()->VisibleIndexOf(AItem);
  return index >= 0 && index < CellCount() ? Cells(index) : nullptr;
}

TcxCustomGridHitTest* TcxGridDataRowViewInfo::GetHitTest(POINT P) {
  TcxCustomGridHitTest* hitTest = inherited::GetHitTest(P);
  if (!hitTest || hitTest->HitTestCode() != htRecord) return hitTest;
  // Walks the slots directly instead of calling Cells(), so a mouse move does not create cells for
  // columns that were never laid out.
  for (auto& cell : cells_)
    if (cell)
      if (TcxCustomGridHitTest* cellHitTest = cell->GetHitTest(P)) return cellHitTest;
  if (preview_)
    if (TcxCustomGridHitTest* previewHitTest = preview_->GetHitTest(P)) return previewHitTest;
  // The registry's instance was reused by the cells' tests: ask the row again.
  return inherited::GetHitTest(P);
}

bool TcxGridDataRowViewInfo::IsClickHitTest(TcxCustomGridHitTest* AHitTest) {
  return inherited::IsClickHitTest(AHitTest) || AHitTest->HitTestCode() == htPreview;
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridDataRowViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridDataRowPainter>(ACanvas, this);
}

// The inherited call sets Bounds and the footers, from which the areas below are computed, so it
// has to come first.
void TcxGridDataRowViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
  const RECT area = GetDataCellsAreaBounds();
  const int cellsHeight = GetCellsHeight();
  TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
  // Only columns in the header's visible range are laid out. The bounds guard both ends: a first
  // position of -1 starts at 0, and a last position past the slots stops at CellCount().
  for (int i = std::max(header->FirstVisiblePos(), 0); i <= header->LastVisiblePos() && i < CellCount(); ++i) {
    TcxGridDataCellViewInfo* cell = Cells(i);
    cell->Calculate(GetCellLeft(i), area.top + TableViewInfo()->GetCellTopOffset(i, cellsHeight), cell->CalculateWidth(),
                    TableViewInfo()->GetCellHeight(i, cellsHeight));
  }
  if (cellsArea_->GetVisible()) cellsArea_->CalculateFromRect(area);
  // GetDataCellsAreaBounds has already kept the preview's height free, so the preview fits either
  // from the row's top or from where the cells end.
  if (Preview()) {
    const bool above = GridTableView()->Preview()->Place() == ppTop;
    preview_->Calculate(GetCellsAreaLeft(), above ? Bounds.top : area.bottom, -1, PreviewHeight());
  }
}

// New cells read their editor properties from the record again, which laying out the old ones
// would not do. They are dropped before the inherited call, whose layout creates the visible ones
// anew; the number of slots stays the same.
void TcxGridDataRowViewInfo::Recalculate() {
  for (auto& cell : cells_) cell.reset();
  preview_.reset();
  inherited::Recalculate();
}

// --- TcxGridNewItemRowViewInfo ---

int TcxGridNewItemRowViewInfo::GetCellLeft(int AIndex) {
  // Uses the header item's own bounds where data rows use its real bounds, and GetCellWidth
  // differs in the same way. Both overrides have to change together, or the cells would no longer
  // line up side by side.
  return TableViewInfo()->HeaderViewInfo()->Items(AIndex)->Bounds.left;
}

int TcxGridNewItemRowViewInfo::GetCellWidth(int AIndex) {
  return TableViewInfo()->HeaderViewInfo()->Items(AIndex)->CalculateWidth();
}

TColor TcxGridNewItemRowViewInfo::GetSeparatorColor() {
  return GridTableView()->OptionsView()->GetNewItemRowSeparatorColor();
}

// The strip at the bottom that CalculateHeight adds and GetCellsAreaBounds takes away again. With
// cells of 20 and a separator of 6 the row is 26 high, and the separator runs from 20 to 26.
RECT TcxGridNewItemRowViewInfo::GetNewItemRowSeparatorBounds() {
  RECT r = Bounds;
  r.top = r.bottom - GridTableView()->OptionsView()->NewItemRowSeparatorWidth();
  return r;
}

RECT TcxGridNewItemRowViewInfo::GetCellsAreaBounds() {
  RECT r = inherited::GetCellsAreaBounds();
  r.bottom -= GridTableView()->OptionsView()->NewItemRowSeparatorWidth();
  return r;
}

// Computed once: the row has no cache item.
int TcxGridNewItemRowViewInfo::CalculateHeight() {
  // A height_ of -1 means not measured yet. The separator is added inside this test, so repeated
  // calls do not add it twice.
  if (height_ == -1) height_ = inherited::CalculateHeight() + GridTableView()->OptionsView()->NewItemRowSeparatorWidth();
  return height_;
}

// Asks the record itself instead of the view's IsRecordDrawnSelected, which the base class uses.
bool TcxGridNewItemRowViewInfo::CalculateSelected() { return GridRecord()->Selected(); }

std::unique_ptr<TcxCustomGridCellPainter> TcxGridNewItemRowViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridNewItemRowPainter>(ACanvas, this);
}

// --- TcxGridGroupRowViewInfo ---

TcxGridGroupRowViewInfo::TcxGridGroupRowViewInfo(TcxCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                 TcxCustomGridRecord* ARecord)
    : TcxCustomGridRowViewInfo(ARecordsViewInfo, ARecord),
      groupCell_(std::make_unique<TcxGridGroupCellViewInfo>(this)) {}

TcxGridGroupRowViewInfo::~TcxGridGroupRowViewInfo() = default;

// With automatic height the row is sized from the group cell's style, so a larger group font makes
// it taller; otherwise the fixed group row height applies. The bottom part is added in both cases.
int TcxGridGroupRowViewInfo::CalculateHeight() {
  int height = RowsViewInfo()->GroupRowHeight();
  if (RowsViewInfo()->GetAutoRecordHeight()) height = RowsViewInfo()->GetRowHeight(groupCell_->Params());
  return height + GetBottomPartHeight();
}

// An expanded group's separator starts no further left than one indent inside the content: with
// content at 18 and an indent of 18 it starts at 36, even if the inherited loop moved it to 0.
RECT TcxGridGroupRowViewInfo::GetSeparatorBounds() {
  RECT r = inherited::GetSeparatorBounds();
  if (GridRecord()->Expanded()) r.left = std::max(r.left, GetContentLeft() + TableViewInfo()->LevelIndent());
  return r;
}

// A collapsed group shows its own footer too when footers are always visible.
bool TcxGridGroupRowViewInfo::HasFooter(int ALevel) {
  // Level 0 has to be answered here, because the base class lowers it to -1 in this mode and
  // returns false.
  if (ALevel == 0 && GridTableView()->OptionsView()->GroupFooters() == gfAlwaysVisible && !GridRecord()->Expanded())
    return true;
  return inherited::HasFooter(ALevel);
}

// Covers the gap that GetSeparatorBounds leaves at the left of an expanded group, from the
// content's left edge to the separator's start. Collapsed groups and rows without a separator have
// no gap and return an empty rectangle.
RECT TcxGridGroupRowViewInfo::GetSeparatorIndentBounds() {
  if (!GridRecord()->Expanded() || GetSeparatorWidth() == 0) return RECT{0, 0, 0, 0};
  const RECT separator = GetSeparatorBounds();
  return RECT{GetContentLeft(), separator.top, separator.left, separator.bottom};
}

// Takes the first indent of the group cell's content, the same strip its text leaves free. The
// group cell must have been laid out by then.
void TcxGridGroupRowViewInfo::GetExpandButtonAreaBounds(RECT& ABounds) {
  ABounds = groupCell_->ContentBounds();
  ABounds.right = ABounds.left + TableViewInfo()->LevelIndent();
}

void TcxGridGroupRowViewInfo::Recalculate() {
  // The fresh cell has no cached selection, style or bounds. It must be in place before the
  // inherited call, which lays it out through Calculate.
  groupCell_ = std::make_unique<TcxGridGroupCellViewInfo>(this);
  inherited::Recalculate();
}

TcxCustomGridHitTest* TcxGridGroupRowViewInfo::GetHitTest(POINT P) {
  TcxCustomGridHitTest* hitTest = inherited::GetHitTest(P);
  // Expand button, footer and indent hits are final. Only a plain record hit goes on to the group
  // cell, and if that misses, the row is asked again so that its own hit test is the one filled in
  // last.
  if (!hitTest || hitTest->HitTestCode() != htRecord) return hitTest;
  if (TcxCustomGridHitTest* cellHitTest = groupCell_->GetHitTest(P)) return cellHitTest;
  return inherited::GetHitTest(P);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridGroupRowViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridGroupRowPainter>(ACanvas, this);
}

// The cell starts after the indents of the outer groups and ends at the data width: at level 2
// with an indent of 18 and a data width of 400 it is shifted by 36 and 364 wide. Its height leaves
// out the footers and separator.
void TcxGridGroupRowViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  // The group cell is laid out before the expand button, whose place it gives.
  groupCell_->Calculate(ALeft + LevelIndentWidth(), ATop, RowsViewInfo()->DataWidth() - LevelIndentWidth(),
                        Height() - GetBottomPartHeight());
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
}
