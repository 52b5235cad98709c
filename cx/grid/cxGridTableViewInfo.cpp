// The table view's layout: parts stacked around the rows, the rows area and the row-height cache.
#include "cx/grid/cxGridTableViewInfo.h"

#include <algorithm>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTablePainters.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/rtl/ScopeExit.h"

// Lays out a table view: the group-by box, header, filter bar and footer take height from the
// client area, the indicator takes width at its left, and the rows fill the rest.
// TcxGridTableViewInfo::Calculate places the parts, fixes the client bounds, then has the rows
// view info measure and place rows made on demand from the view data. The rows view info remembers
// the view data's generation, so that hit tests and repaints refuse outdated rows. The controller
// supplies the scroll position and is told when a layout that is not for internal use is done.
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridTableViewInfoCacheItem)
TRENVIK_IMPLEMENT_CLASS(TcxGridTableViewInfoCacheItem)
TRENVIK_IMPLEMENT_CLASS(TcxGridTableViewInfoCache)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridRecordsViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridRowsViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridTableViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridTableViewInfo)

// --- Cache ---

void TcxCustomGridTableViewInfoCacheItem::UnassignValues(bool AKeepMaster) {
  inherited::UnassignValues(AKeepMaster);
  // Dropped whatever AKeepMaster says: the flag matters to the inherited values, while a height
  // has to be measured again either way.
  heightAssigned_ = false;
}

void TcxGridTableViewInfoCacheItem::UnassignValues(bool AKeepMaster) {
  inherited::UnassignValues(AKeepMaster);
  previewHeightAssigned_ = false;
}

// The table view's cache items carry a preview height beside the row height, so the cache has to
// make this class for the preview flag to exist.
std::unique_ptr<TcxCustomGridViewInfoCacheItem> TcxGridTableViewInfoCache::CreateItem(int AIndex) {
  return std::make_unique<TcxGridTableViewInfoCacheItem>(this, AIndex);
}

// --- TcxCustomGridRecordsViewInfo ---

TcxCustomGridRecordsViewInfo::TcxCustomGridRecordsViewInfo(TcxCustomGridTableViewInfo* AGridViewInfo)
    : gridViewInfo_(AGridViewInfo), recordsGeneration_(GridView()->ViewData()->Generation()) {}

// The generation is taken once, in the constructor. When the view data moves to another one, the
// rows held here may stand for records that are gone, and this object has to be replaced rather
// than updated.
bool TcxCustomGridRecordsViewInfo::IsStale() const {
  return recordsGeneration_ != GridView()->ViewData()->Generation();
}

TcxCustomGridRecordsViewInfo::~TcxCustomGridRecordsViewInfo() = default;

TcxCustomGridTableView* TcxCustomGridRecordsViewInfo::GridView() const { return gridViewInfo_->TableView(); }

int TcxCustomGridRecordsViewInfo::FirstRecordIndex() const { return gridViewInfo_->GetFirstRecordIndex(); }

// Item 0 is the first record and the items run away from it in the layout's direction. With first
// record 10, item 3 is record 13 when calculating down and record 7 when calculating up.
int TcxCustomGridRecordsViewInfo::GetRecordIndex(int AItemIndex) const {
  return gridViewInfo_->CalculateDown ? FirstRecordIndex() + AItemIndex : FirstRecordIndex() - AItemIndex;
}

int TcxCustomGridRecordsViewInfo::GetItemIndex(int ARecordIndex) const {
  const int index = gridViewInfo_->CalculateDown ? ARecordIndex - FirstRecordIndex() : FirstRecordIndex() - ARecordIndex;
  // A record before the first one, or past the rows made so far, gives -1. The lookup therefore
  // does not make rows.
  return index >= -1 && index < Count() ? index : -1;
}

TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::Items(int AIndex) {
  // Rows are made in order up to AIndex, so asking for item 5 of an empty list makes six entries.
  // An index without a record leaves a null entry, which keeps positions and record indexes in
  // step; callers have to check for null. A negative index makes nothing and throws from at().
  while (AIndex >= Count()) {
    TcxCustomGridRecord* record = GridView()->ViewData()->GetRecordByIndex(GetRecordIndex(Count()));
    items_.push_back(record ? cxGridCreateRowViewInfo(this, record) : nullptr);
  }
  return items_.at(static_cast<size_t>(AIndex)).get();
}

TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::GetRealItem(TcxCustomGridRecord*, int ARecordIndex) {
  // Finds a row that already exists; a record without one gives null instead of having a row made
  // for it.
  const int index = GetItemIndex(ARecordIndex);
  return index >= 0 ? Items(index) : nullptr;
}

bool TcxCustomGridRecordsViewInfo::GetAutoRecordHeight() const { return GridView()->OptionsView()->CellAutoHeight(); }

TcxCustomGridHitTest* TcxCustomGridRecordsViewInfo::GetHitTest(POINT P) {
  // Outdated rows are not touched at all, since their records may no longer exist.
  if (IsStale()) return nullptr;
  // Rows that were made for measuring but not placed have no position to test, hence the
  // Calculated check.
  for (auto& item : items_)
    if (item && item->Calculated())
      if (TcxCustomGridHitTest* hitTest = item->GetHitTest(P)) return hitTest;
  return nullptr;
}

// The fixed order of a records layout: descendants put their work into the bounds step or into the
// hooks around it.
void TcxCustomGridRecordsViewInfo::Calculate() {
  BeforeCalculate();
  CalculateBounds();
  AfterCalculate();
}

RECT TcxCustomGridRecordsViewInfo::GetBounds() { return gridViewInfo_->GetClientBounds(); }

void TcxCustomGridRecordsViewInfo::BeforeCalculate() {}
void TcxCustomGridRecordsViewInfo::AfterCalculate() {}

std::unique_ptr<TcxCustomGridRecordsPainter> TcxCustomGridRecordsViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxCustomGridRecordsPainter>(ACanvas, this);
}

void TcxCustomGridRecordsViewInfo::Paint(TcxCanvas* ACanvas) { CreatePainter(ACanvas)->Paint(); }

// --- TcxGridRowsViewInfo ---

TcxGridRowsViewInfo::TcxGridRowsViewInfo(TcxCustomGridTableViewInfo* AGridViewInfo)
    : TcxCustomGridRecordsViewInfo(AGridViewInfo) {
  // The new-item row is kept apart from the list of rows, so it takes no item index and does not
  // shift the record arithmetic. Without a new-item record it stays null and its height counts as
  // 0.
  if (TcxCustomGridRecord* record = GridView()->ViewData()->NewItemRecord())
    newItemRow_ = std::make_unique<TcxGridNewItemRowViewInfo>(this, record);
}

TcxGridRowsViewInfo::~TcxGridRowsViewInfo() = default;

int TcxGridRowsViewInfo::NewItemRowHeight() { return newItemRow_ ? newItemRow_->Height() : 0; }

TcxCustomGridRecordViewInfo* TcxGridRowsViewInfo::GetRealItem(TcxCustomGridRecord* ARecord, int ARecordIndex) {
  // The new-item record has index -1, which the list lookup would take for a missing row, so it is
  // recognised by the record itself.
  if (ARecordIndex == -1 && ARecord && ARecord->IsNewItemRecord()) return newItemRow_.get();
  return inherited::GetRealItem(ARecord, ARecordIndex);
}

TcxCustomGridHitTest* TcxGridRowsViewInfo::GetHitTest(POINT P) {
  if (IsStale()) return nullptr;
  if (TcxCustomGridHitTest* hitTest = inherited::GetHitTest(P)) return hitTest;
  return newItemRow_ && newItemRow_->Calculated() ? newItemRow_->GetHitTest(P) : nullptr;
}

TcxGridTableView* TcxGridRowsViewInfo::TableView() const { return static_cast<TcxGridTableView*>(GridView()); }

std::unique_ptr<TcxCustomGridRecordsPainter> TcxGridRowsViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridRowsPainter>(ACanvas, this);
}

// The casts of GridViewInfo() in this class rely on the owner being a TcxGridTableViewInfo, whose
// CreateRecordsViewInfo makes this object. The constructor accepts the wider base class, so
// nothing checks this.
int TcxGridRowsViewInfo::DataWidth() { return static_cast<TcxGridTableViewInfo*>(GridViewInfo())->DataWidth(); }

bool TcxGridRowsViewInfo::IsScrollable() {
  return static_cast<TcxGridTableViewInfo*>(GridViewInfo())->HeaderViewInfo()->IsScrollable();
}

int TcxGridRowsViewInfo::GetMaxRowHeight(int ATop) const {
  // During a layout the answer is the space left below the row being measured, which
  // CalculateVisibleCount keeps in restHeight_; ATop counts outside a layout.
  return GridViewInfo()->IsCalculating() ? restHeight_ : GetRestHeight(ATop);
}

int TcxGridRowsViewInfo::GetRecordHeight(int AHeight) {
  const TcxGridLines lines = static_cast<TcxGridTableViewInfo*>(GridViewInfo())->GridLines();
  // A horizontal grid line takes one pixel of the row: a content height of 20 gives 21 with glBoth
  // or glHorizontal and stays 20 otherwise.
  return lines == glBoth || lines == glHorizontal ? AHeight + 1 : AHeight;
}

int TcxGridRowsViewInfo::GetRowHeight(const TcxStyleParams& AParams) {
  const int textHeight = GridViewInfo()->Canvas()->FontHeight(AParams.Font);
  // The row has to hold its expand button even in a small font: text of 7 with a button of 9
  // counts as 9 before the cell margins and the grid line are added.
  const int height = std::max(textHeight, GridView()->LookAndFeelPainter()->GetExpandButtonSize());
  return GetRecordHeight(IncCellTextSize(height));
}

void TcxGridRowsViewInfo::CalculateConstants() {
  dataRowHeight_ = CalculateDataRowHeight();
  groupRowHeight_ = CalculateGroupRowHeight();
}

int TcxGridRowsViewInfo::CalculateDataRowHeight() {
  TcxStyleParams params;
  GridView()->Styles()->GetContentParams(nullptr, nullptr, params);
  TcxCanvas* canvas = GridViewInfo()->Canvas();
  TcxGridHeaderViewInfo* header = static_cast<TcxGridTableViewInfo*>(GridViewInfo())->HeaderViewInfo();
  int height = 0;
  // Without visible columns there is no cell to measure, so the view's own content font decides
  // and the row keeps a usable height.
  if (header->VisibleColumnCount() == 0) {
    height = IncCellTextSize(canvas->FontHeight(params.Font));
  } else {
    for (int i = 0; i < header->VisibleColumnCount(); ++i) {
      // Each column measures in its own content font (its style over the view's).
      GridView()->Styles()->GetRecordContentParams(nullptr, header->VisibleColumns(i), params);
      TcxCustomEditProperties* properties = header->VisibleColumns(i)->GetProperties();
      int cellHeight = IncCellTextSize(canvas->FontHeight(params.Font));
      if (properties) {
        // The view data works with this style through a plain pointer. The style is declared
        // first, so it is destroyed after the view data.
        std::unique_ptr<TcxCustomEditStyle> style(properties->GetStyleClass()(nullptr, true));
        style->SetFont(params.Font);
        auto viewData = properties->CreateViewData(style.get(), true);
        TcxEditSizeProperties sizeProperties;
        const int editHeight = viewData->GetEditSize(canvas, Variant(), sizeProperties).cy;
        // A known editor height replaces the text height, even when it is smaller; 0 means the
        // editor gives none. With a text cell of 17 and an editor of 19 the cell becomes 21, and
        // the tallest column then sets the row height.
        if (editHeight != 0) cellHeight = editHeight + 2;
      }
      height = std::max(height, cellHeight);
    }
  }
  return GetRecordHeight(height);
}

int TcxGridRowsViewInfo::CalculateGroupRowHeight() {
  TcxStyleParams params;
  TableView()->Styles()->GetGroupParams(nullptr, 0, params);
  return GetRowHeight(params);
}

RECT TcxGridRowsViewInfo::GetBounds() {
  auto* viewInfo = static_cast<TcxGridTableViewInfo*>(GridViewInfo());
  RECT r = viewInfo->GetClientBounds();
  // Scrolled rows start left of the client area: with the client from 12 to 212, a left position
  // of 50 and a data width of 400, the rows run from -38 to 362.
  if (IsScrollable()) r.left -= viewInfo->LeftPos();
  r.right = r.left + DataWidth();
  return r;
}

void TcxGridRowsViewInfo::CalculateBounds() {
  // The row heights come first, because the rows measured further down may be based on them.
  CalculateConstants();
  Bounds = GetBounds();
  ContentBounds = Bounds;
  ContentBounds.top += NewItemRowHeight();
  // Placed before the check for records, so that a view without any still lays out its new-item
  // row.
  if (newItemRow_ && GridViewInfo()->CalculateDown) newItemRow_->Calculate(ContentBounds.left, Bounds.top);
  rowCount_ = 0;
  SetVisibleCount(0);
  // No first record means no records: both counts stay at the 0 just set.
  if (FirstRecordIndex() == -1) return;
  CalculateVisibleCount();
  // When calculating up, the rows are made and measured for their count alone and get no position.
  if (!GridViewInfo()->CalculateDown) return;
  int y = ContentBounds.top;
  // The loop runs over rowCount_, not the visible count, so that a last row cut off by the bottom
  // edge is placed too.
  for (int i = 0; i < rowCount_; ++i) {
    TcxCustomGridRecordViewInfo* row = Items(i);
    if (!row) continue;
    row->Calculate(ContentBounds.left, y);
    y += static_cast<TcxCustomGridRowViewInfo*>(row)->GetHeightInArea();
  }
}

void TcxGridRowsViewInfo::CalculateVisibleCount() {
  const int recordCount = GridView()->ViewData()->RecordCount();
  // The number of records from the first one to the end in the layout's direction. Of 50 records
  // with first record 45, 5 are available going down (45 to 49) and 46 going up (45 to 0).
  const int available = recordCount == 0 ? 0
                        : GridViewInfo()->CalculateDown ? recordCount - FirstRecordIndex()
                                                        : FirstRecordIndex() + 1;
  int y = ContentBounds.top;
  int visible = 0;
  for (int i = 0; i < available; ++i) {
    ++rowCount_;
    // Set before the row is made and measured, because GetMaxRowHeight answers with it during the
    // layout.
    restHeight_ = ContentBounds.bottom - y;
    auto* row = static_cast<TcxCustomGridRowViewInfo*>(Items(i));
    if (row) y += row->GetHeightInArea();
    // A row crossing the bottom edge is in rowCount_ but not in the visible count. In an area of
    // 100, rows of 30 give four rows with three visible; rows of 25 end exactly at the edge and
    // give four of both.
    if (y > ContentBounds.bottom) break;
    ++visible;
    if (y == ContentBounds.bottom) break;
  }
  // A row taller than the area still counts as visible.
  if (visible == 0 && available > 0) visible = 1;
  SetVisibleCount(visible);
}

// --- TcxCustomGridTableViewInfo ---

TcxCustomGridTableViewInfo::TcxCustomGridTableViewInfo(TcxCustomGridView* AGridView) : TcxCustomGridViewInfo(AGridView) {}

TcxCustomGridTableViewInfo::~TcxCustomGridTableViewInfo() { recordsViewInfo_.reset(); }

// Null when there is no controller or it does not offer this interface; callers check for that and
// fall back to an unscrolled position.
IcxGridTableControllerState* TcxCustomGridTableViewInfo::ControllerState() const {
  return dynamic_cast<IcxGridTableControllerState*>(GridView()->Controller());
}

int TcxCustomGridTableViewInfo::GetFirstRecordIndex() {
  // A first record set on the view info goes before the controller's top record, so a layout can
  // be tried from another record without scrolling the view. -1 stands for unset here and for no
  // records in the result.
  if (FirstRecordIndex != -1) return FirstRecordIndex;
  if (TableView()->ViewData()->RecordCount() == 0) return -1;
  IcxGridTableControllerState* position = ControllerState();
  // A controller that has not laid its view out yet (a detail measured before its first layout)
  // has no top record: its rows start at the first.
  return position ? std::max(position->GetTopRecordIndex(), 0) : 0;
}

int TcxCustomGridTableViewInfo::ScrollableAreaWidth() {
  const RECT r = GetScrollableAreaBounds();
  return r.right - r.left;
}

void TcxCustomGridTableViewInfo::CalculateExpandButtonParams() {
  // One group level is indented by the button and its margin on both sides: a button of 9 with a
  // margin of 5 gives 19.
  levelIndent_ = GridView()->LookAndFeelPainter()->GetExpandButtonSize() + 2 * ExpandButtonIndent();
}

void TcxCustomGridTableViewInfo::CreateViewInfos() {
  inherited::CreateViewInfos();
  recordsViewInfo_ = CreateRecordsViewInfo();
}

void TcxCustomGridTableViewInfo::DestroyViewInfos(bool AIsRecreating) {
  // The rows go before the inherited view infos, in the reverse order of their creation.
  recordsViewInfo_.reset();
  inherited::DestroyViewInfos(AIsRecreating);
}

void TcxCustomGridTableViewInfo::Calculate() {
  CalculateExpandButtonParams();
  recordsViewInfo_->Calculate();
  inherited::Calculate();
}

void TcxCustomGridTableViewInfo::AfterCalculating() {
  IcxGridTableControllerState* controller = ControllerState();
  // The controller checks its scroll position before the inherited step and hears of the finished
  // layout after it. Layouts for internal use are not reported, as they do not describe what is on
  // screen.
  if (controller && CanCheckCoordinates()) controller->CheckCoordinates();
  inherited::AfterCalculating();
  if (controller && !IsInternalUse()) controller->LayoutCalculated();
}

TcxCustomGridHitTest* TcxCustomGridTableViewInfo::GetHitTest(POINT P) {
  const RECT client = Bounds;
  if (recordsViewInfo_ && PtInRect(&client, P))
    if (TcxCustomGridHitTest* hitTest = recordsViewInfo_->GetHitTest(P)) return hitTest;
  return inherited::GetHitTest(P);
}

// --- TcxGridTableViewInfo ---

TcxGridTableViewInfo::TcxGridTableViewInfo(TcxCustomGridView* AGridView)
    : TcxCustomGridTableViewInfo(AGridView), shownDetails_(std::make_unique<TcxGridShownDetails>()) {}

// Called here because a call from a base destructor would no longer reach this class's override.
// The base destructor then finds the rows already released.
TcxGridTableViewInfo::~TcxGridTableViewInfo() { DestroyViewInfos(false); }

TcxGridTableView* TcxGridTableViewInfo::TableView() const { return static_cast<TcxGridTableView*>(GridView()); }

std::unique_ptr<TcxCustomGridRecordsViewInfo> TcxGridTableViewInfo::CreateRecordsViewInfo() {
  return std::make_unique<TcxGridRowsViewInfo>(this);
}

int TcxGridTableViewInfo::PartIndex(const TcxCustomGridPartViewInfo* APart) const {
  auto it = std::find(parts_.begin(), parts_.end(), APart);
  return it == parts_.end() ? -1 : static_cast<int>(it - parts_.begin());
}

void TcxGridTableViewInfo::RemovePart(TcxCustomGridPartViewInfo* APart) { std::erase(parts_, APart); }

void TcxGridTableViewInfo::CreateViewInfos() {
  groupByBox_ = std::make_unique<TcxGridGroupByBoxViewInfo>(this);
  header_ = std::make_unique<TcxGridHeaderViewInfo>(this);
  filter_ = std::make_unique<TcxGridFilterViewInfo>(this);
  footer_ = std::make_unique<TcxGridFooterViewInfo>(this);
  indicator_ = std::make_unique<TcxGridIndicatorViewInfo>(this);
  // The inherited call makes the rows view info, whose constructor may already make the new-item
  // row, so the parts exist by then.
  inherited::CreateViewInfos();
  // Both cached values belong to the previous layout: 0 makes DataWidth measure again, and the
  // cleared flag makes GetClientBounds work from the current parts.
  dataWidth_ = 0;
  clientBoundsFixed_ = false;
}

void TcxGridTableViewInfo::DestroyViewInfos(bool AIsRecreating) {
  inherited::DestroyViewInfos(AIsRecreating);
  indicator_.reset();
  footer_.reset();
  header_.reset();
  groupByBox_.reset();
  filter_.reset();
}

int TcxGridTableViewInfo::LeftPos() {
  IcxGridTableControllerState* position = ControllerState();
  return position ? position->GetLeftPos() : 0;
}

int TcxGridTableViewInfo::DataWidth() {
  // 0 doubles as the mark for not yet measured. With automatic widths and no header width, the
  // client width stands in, so that the rows still get an area.
  if (dataWidth_ == 0) {
    dataWidth_ = header_->HeaderWidth();
    if (dataWidth_ == 0 && TableView()->OptionsView()->ColumnAutoWidth()) {
      const RECT client = GetClientBounds();
      dataWidth_ = client.right - client.left;
    }
  }
  return dataWidth_;
}

int TcxGridTableViewInfo::PartsHeight(int AAlignment) {
  int height = 0;
  for (TcxCustomGridPartViewInfo* part : parts_)
    if (part->IsStacked() && part->GetAlignment() == AAlignment) height += part->PartHeight();
  return height;
}

RECT TcxGridTableViewInfo::GetClientBounds() {
  // Once the parts are placed, the rows and later callers get the same rectangle without the parts
  // being measured again.
  if (clientBoundsFixed_) return clientBounds_;
  RECT r = inherited::GetClientBounds();
  // The indicator is made last and released first among the parts, so the bounds can be asked for
  // while it is null.
  r.left += indicator_ ? indicator_->CalculateWidth() : 0;
  r.top += PartsTopHeight();
  r.bottom -= PartsBottomHeight();
  return r;
}

RECT TcxGridTableViewInfo::GetScrollableAreaBounds() {
  RECT r = GetClientBounds();
  // The header belongs to the scrollable area because it moves sideways with the columns. Adding
  // its height to the top relies on it lying directly above the rows.
  r.top -= header_->PartHeight();
  return r;
}

RECT TcxGridTableViewInfo::PartBounds(TcxCustomGridPartViewInfo* APart) {
  RECT r = GetClientBounds();
  if (APart->IsScrollable()) {
    r.left -= LeftPos();
  } else if (APart->IsFullWidth()) {
    r.left = Bounds.left;
    r.right = Bounds.right;
  }
  if (!APart->IsFullWidth()) r.right = r.left + APart->CalculateWidth();
  // Starting from the client area, the walk steps outwards over the later parts and the part
  // itself, so a later part lies nearer the rows. With a box of 30 and then a header of 20 at the
  // top, the client top is 50: the header gets 30 to 50 and the box 0 to 30.
  const int index = PartIndex(APart);
  for (int i = PartCount() - 1; i >= index && i >= 0; --i) {
    TcxCustomGridPartViewInfo* part = Parts(i);
    // A part that is not stacked takes no height from the client area, so stepping over it would
    // shift the others.
    if (!part->IsStacked()) continue;
    if (part->GetAlignment() == cxGridPartAlignTop)
      r.top -= part->PartHeight();
    else
      r.bottom += part->PartHeight();
  }
  if (APart->GetAlignment() == cxGridPartAlignTop)
    r.bottom = r.top + APart->PartHeight();
  else
    r.top = r.bottom - APart->PartHeight();
  return r;
}

TcxGridLines TcxGridTableViewInfo::GridLines() { return TableView()->OptionsView()->GridLines(); }

TColor TcxGridTableViewInfo::GridLineColor() { return TableView()->OptionsView()->GetGridLineColor(); }

TColor TcxGridTableViewInfo::LevelIndentColor(int ALevel) {
  TcxStyleParams params;
  TableView()->Styles()->GetGroupParams(nullptr, ALevel, params);
  return params.Color;
}

TcxBorders TcxGridTableViewInfo::GetCellBorders(bool AIsRight, bool) {
  switch (GridLines()) {
    case glBoth:
      return TcxBorders{bRight, bBottom};
    case glVertical:
      return TcxBorders{bRight};
    case glHorizontal:
      // Without vertical lines the last cell still draws its right edge, which closes the row at
      // the end of the data.
      return AIsRight ? TcxBorders{bRight, bBottom} : TcxBorders{bBottom};
    default:
      return {};
  }
}

int TcxGridTableViewInfo::GetNonRecordsAreaHeight(bool AContainsScrollBar) {
  int height = PartsTopHeight() + PartsBottomHeight() + (RowsViewInfo() ? RowsViewInfo()->NewItemRowHeight() : 0);
  if (AContainsScrollBar && Site()->HScrollBarVisible()) height += GetSystemMetrics(SM_CYHSCROLL);
  return height;
}

// Whole rows, each with the separator below it: what the rows area lays out, so that the top record
// leaves the last records reachable.
int TcxGridTableViewInfo::GetEqualHeightRecordCount() {
  const int rowHeight = RowsViewInfo()->DataRowHeight() + TableView()->OptionsView()->RowSeparatorWidth();
  // Guards the division below.
  if (rowHeight <= 0) return 0;
  // A height of 400 with 70 taken by other parts leaves 330: 15 rows of 21, or 14 when a separator
  // of 2 makes them 23.
  return (Bounds.bottom - Bounds.top - GetNonRecordsAreaHeight(false)) / rowHeight;
}

bool TcxGridTableViewInfo::GetRecordRepaintBounds(int ARecordIndex, TcxCustomGridTableItem* AItem, RECT& ABounds) {
  // During a layout, or after the view data has changed, the rows cannot give a usable rectangle,
  // and the result is false.
  if (!RowsViewInfo() || IsCalculating() || RowsViewInfo()->IsStale()) return false;
  TcxCustomGridRecordViewInfo* row = nullptr;
  if (ARecordIndex == -1) {
    // The new-item record's: its row stands above the rows and has no place in their list.
    row = RowsViewInfo()->NewItemRow();
  } else {
    const int index = RowsViewInfo()->GetItemIndex(ARecordIndex);
    // Items past RowCount are not part of the current layout, even if they have been made.
    if (index < 0 || index >= RowsViewInfo()->RowCount()) return false;
    row = RowsViewInfo()->Items(index);
  }
  if (!row || !row->Calculated()) return false;
  // The record's contents may have changed since the layout, so the row is brought up to date
  // before its bounds are read.
  row->Recalculate();
  ABounds = row->GetBoundsForInvalidate(AItem);
  return !IsRectEmpty(&ABounds);
}

int TcxGridTableViewInfo::GetNearestPopupHeight(int AHeight, bool AAdditionalRecord) {
  const int nonRecords = GetNonRecordsAreaHeight(true);
  const int rowHeight = std::max(RowsViewInfo()->DataRowHeight(), 1);
  const int maxRows = TableView()->ViewData()->RecordCount() + (AAdditionalRecord ? 1 : 0);
  // Rounds down to whole rows, at least one and at most the records there are. With 40 for the
  // other parts and rows of 21, a height of 200 gives 7 rows and 187; with 3 records and the
  // additional one it gives 4 rows and 124.
  const int rows = std::min(std::max((AHeight - nonRecords) / rowHeight, 1), std::max(maxRows, 1));
  return nonRecords + rows * rowHeight;
}

int TcxGridTableViewInfo::GetPopupHeightForRows(int ARowCount) {
  return GetNonRecordsAreaHeight(true) + ARowCount * RowsViewInfo()->DataRowHeight();
}

void TcxGridTableViewInfo::CalculateWidth(POINT AMaxSize, int& AWidth) {
  if (TableView()->OptionsView()->ColumnAutoWidth()) {
    // Automatic widths make the columns follow the site, so the site sets the width; otherwise the
    // columns and the indicator do.
    AWidth = Site()->ClientWidth();
  } else {
    AWidth = indicator_->CalculateWidth() + DataWidth();
  }
  inherited::CalculateWidth(AMaxSize, AWidth);
}

void TcxGridTableViewInfo::Calculate() {
  RecreateViewInfos();
  CalculateExpandButtonParams();
  const bool placesDetails = !IsInternalUse() && !IsMeasuring();
  // Internal and measuring layouts leave the shown details alone, since they do not decide which
  // details are on screen.
  if (placesDetails) shownDetails_->BeginLayout();
  // The guard runs when the function returns, after the client bounds below are fixed, so the rows
  // are laid out in their final area. The inner guard ends the details' layout once the rows are
  // done, even if laying them out throws.
  TScopeExit rows([this, placesDetails] {
    TScopeExit details([this, placesDetails] {
      if (placesDetails) shownDetails_->EndLayout();
    });
    inherited::Calculate();
    const RECT client = GetClientBounds();
    // Comes after the rows and starts level with the header's top, so that the indicator also
    // covers the corner beside the header.
    indicator_->Calculate(Bounds.left, client.top - header_->PartHeight());
  });
  groupByBox_->MainCalculate();
  header_->MainCalculate();
  filter_->MainCalculate();
  footer_->MainCalculate();
  // Taken before the flag is set, as GetClientBounds would otherwise return the old rectangle.
  clientBounds_ = GetClientBounds();
  clientBoundsFixed_ = true;
}

TcxCustomGridHitTest* TcxGridTableViewInfo::GetHitTest(POINT P) {
  // The customization form floats above the site: a point under it is the form's, so that a header
  // dragged there can be dropped into it.
  if (TcxGridTableCustomizationForm* form = TableView()->Controller()->CustomizationForm()) {
    const RECT formBounds = form->BoundsRect();
    // The form's bounds are in screen coordinates and P is in the site's, hence the conversion.
    if (form->Visible() && PtInRect(&formBounds, Site()->ClientToScreen(P))) {
      auto* hitTest = GetGridHitTest<TcxGridCustomozationFormHitTest>(P);
      hitTest->GridView = GridView();
      return hitTest;
    }
  }
  const RECT client = Bounds;
  if (PtInRect(&client, P)) {
    // Rows scrolled sideways can reach under the indicator, so the indicator and the parts are
    // asked before the inherited test gets to the rows.
    if (indicator_)
      if (TcxCustomGridHitTest* hitTest = indicator_->GetHitTest(P)) return hitTest;
    for (TcxCustomGridPartViewInfo* part : parts_)
      if (part->IsStacked() && part->GetVisible())
        if (TcxCustomGridHitTest* hitTest = part->GetHitTest(P)) return hitTest;
  }
  return inherited::GetHitTest(P);
}
