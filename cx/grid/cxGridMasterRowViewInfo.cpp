/*
 * Lays out expanded rows and tracks which detail views they put on the master's site. A row owns
 * its strip, details site and closing area; its height is the data part plus the site's height,
 * which the site measures on first demand and keeps. Calculate places the strip, then the site and
 * area beside it, and reports the detail to the shown-details list. That list needs BeginLayout
 * before a layout and EndLayout after it, so that views no longer placed can be released. The last
 * method measures a view that is itself a detail.
 */
#include "cx/grid/cxGridMasterRowViewInfo.h"

#include <algorithm>

#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridMasterRowPainters.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableView.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridExpandButtonCellViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridDetailsAreaViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridDetailsSiteViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridMasterDataRowViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridShownDetails)

// --- TcxGridExpandButtonCellViewInfo ---

TcxGridExpandButtonCellViewInfo::TcxGridExpandButtonCellViewInfo(TcxGridMasterDataRowViewInfo* ARowViewInfo)
    : TcxGridCellViewInfo(ARowViewInfo) {}

TcxGridMasterDataRowViewInfo* TcxGridExpandButtonCellViewInfo::RowViewInfo() const {
  return static_cast<TcxGridMasterDataRowViewInfo*>(RecordViewInfo());
}

// The strip runs beside both cells and details: 20 of cells and 200 of details make 220.
int TcxGridExpandButtonCellViewInfo::CalculateHeight() {
  TcxGridMasterDataRowViewInfo* row = RowViewInfo();
  return row->GetContentHeight() + (row->DetailsSiteVisible() ? row->DetailsArea()->CalculateHeight() : 0);
}

// The right edge stays put when the rows scroll horizontally: the details under it keep their place.
int TcxGridExpandButtonCellViewInfo::CalculateWidth() {
  TcxGridMasterDataRowViewInfo* row = RowViewInfo();
  // With the client's left at 0, level 1 and an indent of 20, the right edge is 40. Scrolled so
  // that the content starts at -30, the strip becomes 70 wide and still ends at 40.
  const int right = TableViewInfo()->GetClientBounds().left + (row->Level() + 1) * TableViewInfo()->LevelIndent();
  return right - row->GetContentLeft();
}

TcxBorders TcxGridExpandButtonCellViewInfo::GetBorders() {
  TcxBorders borders = TableViewInfo()->GetCellBorders(false, true);
  // The right line is kept only for an expanded record whose strip also has a bottom line; a
  // collapsed one has no details to separate.
  if (GridRecord()->Expanded() && borders.Contains(bBottom))
    borders.Include(bRight);
  else
    borders.Exclude(bRight);
  return borders;
}

// The right line separates the strip from the details only: it starts under the cells.
RECT TcxGridExpandButtonCellViewInfo::GetBorderBounds(TcxBorder ASide) {
  RECT r = inherited::GetBorderBounds(ASide);
  if (ASide == bRight) {
    r.top = Bounds.top + RowViewInfo()->GetContentHeight();
    // Starting higher by the bottom line's width makes the two lines meet at the corner instead of
    // leaving a gap under the cells.
    if (Borders().Contains(bBottom)) r.top -= GetBorderWidth(bBottom);
  }
  return r;
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridExpandButtonCellViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridExpandButtonCellPainter>(ACanvas, this);
}

// --- TcxGridDetailsAreaViewInfo ---

TcxGridDetailsAreaViewInfo::TcxGridDetailsAreaViewInfo(TcxGridMasterDataRowViewInfo* ARowViewInfo)
    : TcxGridCellViewInfo(ARowViewInfo) {}

TcxGridMasterDataRowViewInfo* TcxGridDetailsAreaViewInfo::RowViewInfo() const {
  return static_cast<TcxGridMasterDataRowViewInfo*>(RecordViewInfo());
}

// Height and width are the site's own, and the row places both at the same corner, so the area
// covers the site and its bottom line is painted over the details' lower edge.
int TcxGridDetailsAreaViewInfo::CalculateHeight() { return RowViewInfo()->DetailsSite()->GetHeight(); }

int TcxGridDetailsAreaViewInfo::CalculateWidth() { return RowViewInfo()->DetailsSite()->GetWidth(); }

TcxBorders TcxGridDetailsAreaViewInfo::GetBorders() {
  const TcxGridLines lines = TableViewInfo()->GridLines();
  return lines == glBoth || lines == glHorizontal ? TcxBorders{bBottom} : TcxBorders{};
}

// --- TcxGridDetailsSiteViewInfo ---

TcxGridDetailsSiteViewInfo::TcxGridDetailsSiteViewInfo(TcxGridMasterDataRowViewInfo* AMasterDataRowViewInfo)
    : TcxCustomGridDetailsSiteViewInfo(AMasterDataRowViewInfo->TableView()->Level()), row_(AMasterDataRowViewInfo) {
  CreateTabs();
}

TcxGridDetailsSiteViewInfo::~TcxGridDetailsSiteViewInfo() = default;

TcxGridMasterDataRow* TcxGridDetailsSiteViewInfo::MasterGridRecord() const { return row_->MasterRecord(); }

bool TcxGridDetailsSiteViewInfo::GetVisible() {
  // -1 means not asked yet. The answer is then kept for the life of this object, so expanding or
  // collapsing the record later does not change it here.
  if (visible_ == -1) visible_ = MasterGridRecord()->Expanded() && inherited::GetVisible() ? 1 : 0;
  return visible_ == 1;
}

int TcxGridDetailsSiteViewInfo::GetHeight() {
  // The first call fixes the height, and the room available depends on the row's Bounds.top, so
  // the row must have its top before anyone asks.
  if (height_ == -1) height_ = CalculateHeight();
  return height_;
}

int TcxGridDetailsSiteViewInfo::GetWidth() {
  if (width_ == -1) width_ = CalculateWidth();
  return width_;
}

TcxCanvas* TcxGridDetailsSiteViewInfo::GetCanvas() { return row_->GridViewInfo()->Canvas(); }

TcxLookAndFeelPainterClass TcxGridDetailsSiteViewInfo::GetLookAndFeelPainter() {
  return row_->TableView()->LookAndFeelPainter();
}

int TcxGridDetailsSiteViewInfo::CapByLevel(int AHeight) {
  // A level limit of 0 means none: a height of 500 stays 500, while a limit of 300 cuts it to 300.
  const int levelMax = Level()->MaxDetailHeight();
  return levelMax != 0 ? std::min(AHeight, levelMax) : AHeight;
}

// Passes the data part's height because the row's Height would ask this site for the very height
// being worked out.
int TcxGridDetailsSiteViewInfo::GetMaxHeight() { return CapByLevel(row_->GetDetailsSiteMaxHeight(row_->DataPartHeight())); }

int TcxGridDetailsSiteViewInfo::GetMaxNormalHeight() { return CapByLevel(inherited::GetMaxNormalHeight()); }

int TcxGridDetailsSiteViewInfo::GetMaxWidth() {
  const RECT client = row_->TableViewInfo()->GetClientBounds();
  // What remains beside the row's level indents and the strip's own indent: a client 800 wide with
  // 20 for each leaves 760.
  return client.right - client.left - row_->LevelIndentWidth() - row_->TableViewInfo()->LevelIndent();
}

// A detail laid out for the master's internal measuring is an internal layout too.
TcxCustomGridView* TcxGridDetailsSiteViewInfo::GetActiveGridViewValue() {
  TcxGridMasterDataRow* record = MasterGridRecord();
  // While the master is being destroyed, the detail is asked for only if it already exists. A
  // detail that is itself being destroyed counts as none, so callers must accept null.
  if (!record->ActiveDetailGridViewExists() && row_->TableView()->IsDestroying()) return nullptr;
  TcxCustomGridView* view = record->ActiveDetailGridView();
  if (!view || view->IsDestroying()) return nullptr;
  view->ViewInfo()->SetInternalUse(row_->GridViewInfo()->IsInternalUse());
  return view;
}

TcxGridLevel* TcxGridDetailsSiteViewInfo::GetActiveLevel() { return MasterGridRecord()->ActiveDetailLevel(); }

void TcxGridDetailsSiteViewInfo::InitTabHitTest(TcxGridDetailsSiteTabHitTest* AHitTest) {
  AHitTest->Owner = MasterGridRecord();
}

// Switching the detail lays the master out anew, which frees this site: only locals are used after.
void TcxGridDetailsSiteViewInfo::ActivateLevel(TcxGridLevel* ALevel) {
  TcxGridMasterDataRow* record = MasterGridRecord();
  TcxCustomGrid* grid = row_->TableView()->Grid();
  // Choosing the tab that is already active stops here, so the grid hears only of real changes.
  if (record->ActiveDetailIndex() == ALevel->Index()) return;
  record->SetActiveDetailIndex(ALevel->Index());
  if (grid) grid->DoActiveTabChanged(ALevel);
}

// --- TcxGridMasterDataRowViewInfo ---

TcxGridMasterDataRowViewInfo::TcxGridMasterDataRowViewInfo(TcxCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                           TcxCustomGridRecord* ARecord)
    : TcxGridDataRowViewInfo(ARecordsViewInfo, ARecord) {
  detailsArea_ = std::make_unique<TcxGridDetailsAreaViewInfo>(this);
  detailsSite_ = std::make_unique<TcxGridDetailsSiteViewInfo>(this);
  expandButtonCell_ = std::make_unique<TcxGridExpandButtonCellViewInfo>(this);
}

TcxGridMasterDataRowViewInfo::~TcxGridMasterDataRowViewInfo() {
  // The parts hold pointers back to this row, so they go in reverse order of creation while the
  // row is still whole.
  expandButtonCell_.reset();
  detailsSite_.reset();
  detailsArea_.reset();
}

TcxGridMasterDataRow* TcxGridMasterDataRowViewInfo::MasterRecord() const {
  return static_cast<TcxGridMasterDataRow*>(GridRecord());
}

int TcxGridMasterDataRowViewInfo::GetDetailsSiteMaxHeight(int ADataHeight) {
  // Depends on Bounds.top: if 400 is allowed from there and the data part takes 20, the details
  // may have 380.
  return RowsViewInfo()->GetMaxRowHeight(Bounds.top) - ADataHeight;
}

int TcxGridMasterDataRowViewInfo::Height() {
  // DataPartHeight calls the base class's Height by name, which keeps the details out of the first
  // term; they are added once below.
  const int height = DataPartHeight();
  return DetailsSiteVisible() ? height + detailsSite_->GetHeight() : height;
}

// Details cut by the rows area's bottom still count at the height they need: the row is then not
// fully visible, and focusing it scrolls the rest into view.
int TcxGridMasterDataRowViewInfo::GetHeightInArea() {
  const int height = Height();
  if (!DetailsSiteVisible()) return height;
  // With 20 of data, details given 180 but needing 300 make 20 + 180 + 120 = 320. The lower bound
  // of 0 keeps the result from falling below Height.
  return height + std::max(detailsSite_->NormalHeight() - detailsSite_->GetHeight(), 0);
}

int TcxGridMasterDataRowViewInfo::GetContentHeight() {
  // Takes the details back out so that cells, button and separator line are sized by the data part
  // alone: 220 less 200 gives 20.
  const int height = inherited::GetContentHeight();
  return DetailsSiteVisible() ? height - detailsSite_->GetHeight() : height;
}

// Moves the cells right by one indent to make room for the strip. GetCellsAreaWidth takes off the
// same amount, so the cells' right edge does not move; change both together.
int TcxGridMasterDataRowViewInfo::GetCellsAreaLeft() { return inherited::GetCellsAreaLeft() + TableViewInfo()->LevelIndent(); }

int TcxGridMasterDataRowViewInfo::GetCellsAreaWidth() {
  return inherited::GetCellsAreaWidth() - TableViewInfo()->LevelIndent();
}

void TcxGridMasterDataRowViewInfo::GetExpandButtonAreaBounds(RECT& ABounds) {
  // Covers the strip beside the cells only, so the button does not move down when the details
  // open.
  ABounds = RECT{GetContentLeft(), Bounds.top, GetCellsAreaLeft(), Bounds.top + GetContentHeight()};
}

bool TcxGridMasterDataRowViewInfo::IsDetailVisible(TcxCustomGridView* AGridView) {
  // Compares levels, not views, so the caller must already have matched the master record, as the
  // table view's IsDetailVisible does.
  return DetailsSiteVisible() && detailsSite_->GetActiveLevel() == AGridView->Level();
}

TcxCustomGridHitTest* TcxGridMasterDataRowViewInfo::GetHitTest(POINT P) {
  // The site is asked first, so a point over the details never reaches the row's own cells.
  if (DetailsSiteVisible() && PtInRect(&detailsSite_->Bounds, P)) return detailsSite_->GetHitTest(P);
  return inherited::GetHitTest(P);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridMasterDataRowViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridMasterDataRowPainter>(ACanvas, this);
}

// The details are placed by the master's own layout passes only: a row recalculated for a repaint
// leaves them where they are, and an internal measuring layout never moves the detail's site.
void TcxGridMasterDataRowViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
  // Must come before the details are placed, since their left edge is the strip's right edge.
  expandButtonCell_->Calculate(GetContentLeft(), Bounds.top);
  if (!DetailsSiteVisible() || GridViewInfo()->IsInternalUse() || GridViewInfo()->IsMeasuring()) return;
  TcxCustomGridView* detail = detailsSite_->GetActiveGridView();
  // Outside a layout pass, only a detail whose site is parked is placed.
  if (!GridViewInfo()->IsCalculating() && !(detail && detail->Site()->IsParked())) return;
  const int left = expandButtonCell_->Bounds.right;
  const int top = Bounds.top + GetContentHeight();
  detailsSite_->Calculate(left, top);
  detailsArea_->Calculate(left, top);
  // A detail placed outside a pass is recorded as well, so the next BeginLayout carries it over
  // and EndLayout can release it.
  if (detail) TableViewInfo()->ShownDetails()->Shown(detail);
}

// --- TcxGridShownDetails ---

bool TcxGridShownDetails::Contains(const TViews& AViews, TcxCustomGridView* AView) {
  return std::any_of(AViews.begin(), AViews.end(), [AView](const auto& view) { return view.Get() == AView; });
}

void TcxGridShownDetails::Add(TViews& AViews, TcxCustomGridView* AView) {
  AViews.emplace_back(AView);
  // The callback keeps a reference to the list itself, so AViews must outlive its entries: pass a
  // member list, not a local one.
  AViews.back().SetOnFreed([&AViews] { std::erase_if(AViews, [](const auto& view) { return !view.Get(); }); });
}

void TcxGridShownDetails::BeginLayout() {
  // Adds to previous_ without emptying it, so a second BeginLayout with no EndLayout between them
  // forgets no view.
  for (const auto& view : current_)
    if (!Contains(previous_, view)) Add(previous_, view);
  current_.clear();
}

void TcxGridShownDetails::Shown(TcxCustomGridView* AView) {
  if (!Contains(current_, AView)) Add(current_, AView);
}

void TcxGridShownDetails::EndLayout() {
  // The views to release are gathered first and previous_ is emptied before any UpdateSite call,
  // so no member list is being walked while sites change. With A and B shown before and only B
  // now, A gives its site back.
  std::vector<TcxCustomGridView*> gone;
  for (const auto& view : previous_)
    if (!Contains(current_, view)) gone.push_back(view);
  previous_.clear();
  for (TcxCustomGridView* view : gone)
    if (!view->IsDestroying()) view->ViewInfo()->UpdateSite(false);
}

// --- The view's answer ---

bool TcxGridTableView::IsDetailVisible(TcxCustomGridView* AGridView) {
  auto* viewInfo = static_cast<TcxGridTableViewInfo*>(ViewInfo());
  TcxGridRowsViewInfo* rows = viewInfo->RowsViewInfo();
  if (!rows) return false;
  const int recordIndex = AGridView->MasterRecordIndex();
  for (int i = 0; i < rows->Count(); ++i) {
    // The cast skips rows of other kinds, and rows not yet calculated are passed over too. The
    // first row with the detail's master record decides the answer.
    auto* row = dynamic_cast<TcxGridMasterDataRowViewInfo*>(rows->Items(i));
    if (row && row->Calculated() && row->MasterRecord()->RecordIndex() == recordIndex) return row->IsDetailVisible(AGridView);
  }
  return false;
}

// --- The detail's measure ---

void TcxGridTableViewInfo::CalculateHeight(POINT AMaxSize, int& AHeight, bool& AFullyVisible) {
  // The trial layout is done at an out-of-sight horizontal position, with the top at 0 and the
  // largest allowed size as its bounds.
  Bounds = RECT{cxGridInvisibleCoordinate, 0, cxGridInvisibleCoordinate + AMaxSize.x, AMaxSize.y};
  Calculate();
  TcxGridRowsViewInfo* rows = RowsViewInfo();
  if (VisibleRecordCount() > 0) {
    // Ends up as the bottom of the last row that has a view info; a last row ending at 180 with 20
    // of parts below gives 200. With no visible records, the height of the other areas is used.
    int bottom = rows->ContentBounds.top;
    for (int i = 0; i < rows->RowCount(); ++i)
      if (TcxCustomGridRecordViewInfo* row = rows->Items(i)) bottom = row->Bounds.bottom;
    AHeight = bottom - Bounds.top + PartsBottomHeight();
  } else {
    AHeight = GetNonRecordsAreaHeight(false);
  }
  // True only if every record from the first shown one to the end is visible: 8 visible out of 10,
  // starting at 0, gives false.
  AFullyVisible = TableView()->ViewData()->RecordCount() - GetFirstRecordIndex() == VisibleRecordCount();
  // The site's bar is what its last layout needed: a detail measured before its first layout, or
  // after its columns changed, counts the bar that this layout calls for.
  const TScrollStyle bars = Site()->ScrollBars();
  const RECT client = GetClientBounds();
  if ((bars == ssHorizontal || bars == ssBoth) && DataWidth() > client.right - client.left)
    AHeight += GetSystemMetrics(SM_CYHSCROLL);
}
