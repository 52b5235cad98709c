// Layout of the table view's parts: the part base, the column header, the group-by box, the footer.
#include "cx/grid/cxGridTableHeaderViewInfo.h"

#include <algorithm>
#include <limits>

#include "cx/foundation/cxClasses.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderDrag.h"
#include "cx/grid/cxGridTablePainters.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewPartStyles.h"

// Places the cells of the strips around a table view's rows and answers which of them lies under a
// point. A layout pass enters through MainCalculate: the part settles its height, gets its
// rectangle from the view information and then places its cells, which the container makes on
// demand and owns. A column cell in turn hands out places to its button, mark and sizing edge, and
// what is left holds the caption. The footer reads its columns, visible range and cell edges from
// the header, so the header has to be laid out first.
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridPartViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnContainerZone)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnContainerViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderAreaViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderSortingMarkViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderHorzSizingEdgeViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderFilterButtonViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridHeaderViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridGroupByBoxColumnHeaderViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridGroupByBoxViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridFooterCellViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridFooterViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridGroupByBoxHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterActivateButtonHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterCloseButtonHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterCustomizeButtonHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridIndicatorHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridCustomozationFormHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridHeaderHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridFooterHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridGroupFooterHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridColumnHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderHorzSizingEdgeHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderFilterButtonHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridFooterCellHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridGroupFooterCellHitTest)

// How far a header's sizing edge reaches past the cell's right border (half its 8 pixels).
static constexpr int kSizingEdgeOverhang = 4;

namespace {

const Char* const kGroupByBoxHint = u"Drag a column header here to group by that column";

// The cast is unchecked: the view's Styles() must really be a TcxGridTableViewStyles.
TcxGridTableViewStyles* PartStyles(TcxGridTableView* AView) {
  return static_cast<TcxGridTableViewStyles*>(AView->Styles());
}

}  // namespace

// --- TcxCustomGridPartViewInfo ---

TcxCustomGridPartViewInfo::TcxCustomGridPartViewInfo(TcxGridTableViewInfo* AGridViewInfo)
    : TcxCustomGridViewCellViewInfo(AGridViewInfo) {
  // Runs before the derived constructor, so AddPart can keep the pointer but must not call the
  // part's virtual methods; IsPartVisible, for one, is still pure here.
  AGridViewInfo->AddPart(this);
}

// The derived part is already gone at this point, and the view information must still be alive to
// take the part off its list.
TcxCustomGridPartViewInfo::~TcxCustomGridPartViewInfo() { TableViewInfo()->RemovePart(this); }

void TcxCustomGridPartViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) { inherited::InitHitTest(AHitTest); }

// Visibility is asked anew on each pass, so a part that has been switched off gives up its height
// on the next one.
void TcxCustomGridPartViewInfo::MainCalculate() {
  if (IsPartVisible())
    CalculateVisible();
  else
    CalculateInvisible();
}

// The height is stored before PartBounds is asked, so that PartHeight() has an answer while the
// part has no bounds yet.
void TcxCustomGridPartViewInfo::CalculateVisible() {
  height_ = CalculateHeight();
  CalculateFromRect(TableViewInfo()->PartBounds(this));
}

// Leaves the part an empty rectangle at the origin. The header overrides this, because its cells
// are needed even when it is hidden.
void TcxCustomGridPartViewInfo::CalculateInvisible() {
  height_ = 0;
  CalculateFromRect(RECT{0, 0, 0, 0});
}

// --- TcxGridColumnContainerViewInfo ---

TcxGridColumnContainerViewInfo::~TcxGridColumnContainerViewInfo() = default;

// The cell list is resized to the current count before use, and cells already made stay at their
// index. An index outside the count throws from at(). The container keeps ownership, so the
// returned pointer is good only until the cell is dropped.
TcxGridColumnHeaderViewInfo* TcxGridColumnContainerViewInfo::Items(int AIndex) {
  if (items_.size() != static_cast<size_t>(GetCount())) items_.resize(static_cast<size_t>(GetCount()));
  auto& item = items_.at(static_cast<size_t>(AIndex));
  if (!item) item = CreateItem(GetColumn(AIndex));
  return item.get();
}

// Asks without making the cell, unlike Items. A negative index turns into a huge size_t and so
// gives false.
bool TcxGridColumnContainerViewInfo::IsItemCreated(int AIndex) const {
  return static_cast<size_t>(AIndex) < items_.size() && items_[static_cast<size_t>(AIndex)];
}

std::unique_ptr<TcxGridColumnHeaderViewInfo> TcxGridColumnContainerViewInfo::CreateItem(TcxGridColumn* AColumn) {
  return std::make_unique<TcxGridColumnHeaderViewInfo>(this, AColumn);
}

// The height is worked out once and kept; -1 means not yet. A cell's height may depend on its
// width, so widths have to be final before the first call.
int TcxGridColumnContainerViewInfo::ItemHeight() {
  if (itemHeight_ == -1) itemHeight_ = CalculateItemHeight();
  return itemHeight_;
}

// One line of text in the part's own font, with the header border above and below it.
int TcxGridColumnContainerViewInfo::CalculateItemHeight() {
  TcxStyleParams params;
  GetViewParams(params);
  const int textHeight = GetCanvas()->FontHeight(params.Font);
  return IncCellTextSize(textHeight) + 2 * TableView()->LookAndFeelPainter()->GetHeaderBorderSize();
}

// Only the first visible column is widened, and only in the header and the footer, to cover the
// indent of the group and detail levels. Two grouping columns plus detail levels make 3 levels; at
// a level indent of 20 that is 60 pixels. Other columns get 0.
int TcxGridColumnContainerViewInfo::GroupIndent(TcxGridColumn* AColumn) {
  if (GetKind() != ccHeader && GetKind() != ccFooter) return 0;
  TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
  if (header->VisibleColumnCount() == 0 || header->VisibleColumns(0) != AColumn) return 0;
  const int levels = TableView()->DataController()->Groups()->GetGroupingItemCount() + (TableView()->HasDetailLevels() ? 1 : 0);
  return levels * TableViewInfo()->LevelIndent();
}

// The indent is part of the cell's width here and in the minimum below; both must include it, or
// the first column could be sized into its own indent.
int TcxGridColumnContainerViewInfo::GetColumnWidth(TcxGridColumn* AColumn) {
  return GroupIndent(AColumn) + AColumn->Width();
}

int TcxGridColumnContainerViewInfo::GetColumnMinWidth(TcxGridColumn* AColumn) {
  return GroupIndent(AColumn) + AColumn->MinWidth();
}

// Stretched to the client's right edge, so that a drop in the empty space past the last column
// still finds a zone.
RECT TcxGridColumnContainerViewInfo::GetZonesAreaBounds() {
  RECT r = Bounds;
  r.right = TableViewInfo()->GetClientBounds().right;
  return r;
}

// Zones change at the middle of each cell, not at its borders. With cells 0..100 and 100..200 and
// the area ending at 500, x = 40 gives zone 0, x = 120 gives zone 1 and x = 180 gives zone 2,
// after the last. With no cells the whole area is zone 0.
std::unique_ptr<TcxGridColumnContainerZone> TcxGridColumnContainerViewInfo::GetZone(POINT P) {
  const RECT area = GetZonesAreaBounds();
  if (!IsPartVisible() || !PtInRect(&area, P)) return nullptr;
  int left = area.left;
  for (int i = 0; i <= Count(); ++i) {
    const int right = i < Count() ? (Items(i)->Bounds.left + Items(i)->Bounds.right) / 2 : area.right;
    if (P.x >= left && P.x < right) return std::make_unique<TcxGridColumnContainerZone>(i);
    left = right;
  }
  return nullptr;
}

TcxCustomGridHitTest* TcxGridColumnContainerViewInfo::GetHitTest(POINT P) {
  // The last header's sizing edge straddles the container's right edge: its outer half must still
  // be found, or the last column could only be sized from inside its cell.
  RECT reach = Bounds;
  reach.right += kSizingEdgeOverhang;
  if (!PtInRect(&reach, P)) return nullptr;
  // Cells are asked from left to right, so where a sizing edge overlaps the first pixels of the
  // next cell, the left cell wins. For a border at 100, x from 96 to 103 sizes the column that
  // ends there.
  for (int i = 0; i < Count(); ++i)
    if (TcxCustomGridHitTest* hitTest = Items(i)->GetHitTest(P)) return hitTest;
  // In the extra strip only a cell may answer; the container itself claims nothing outside its own
  // bounds.
  if (!PtInRect(&Bounds, P)) return nullptr;
  return inherited::GetHitTest(P);
}

// --- Areas of a column header ---

TcxGridColumnHeaderAreaViewInfo::TcxGridColumnHeaderAreaViewInfo(TcxGridColumnHeaderViewInfo* AColumnHeaderViewInfo)
    : TcxCustomGridViewCellViewInfo(AColumnHeaderViewInfo->GridViewInfo()), header_(AColumnHeaderViewInfo) {}

TcxGridColumn* TcxGridColumnHeaderAreaViewInfo::Column() const { return header_->Column(); }

// The header goes first and fills in the column, the container kind and the drag class. The base
// then runs for the area, so what it sets refers to the area and not to the header cell.
void TcxGridColumnHeaderAreaViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) {
  header_->InitHitTest(AHitTest);
  inherited::InitHitTest(AHitTest);
}

// Takes the right end of the text area and centres the area vertically in it. With a text area of
// 4..96 by 4..20 and a size of 12 by 8, the area lands at 84..96 by 8..16 and the text now ends at
// 84. The next area is placed left of that.
void TcxGridColumnHeaderAreaViewInfo::CalculateArea(const RECT& ACellBounds, RECT& ATextAreaBounds) {
  const SIZE size = GetAreaSize(ACellBounds);
  RECT r = ATextAreaBounds;
  r.left = r.right - size.cx;
  r.top = (ATextAreaBounds.top + ATextAreaBounds.bottom - size.cy) / 2;
  r.bottom = r.top + size.cy;
  CalculateFromRect(r);
  if (ResidesInContent()) ATextAreaBounds.right = r.left;
}

bool TcxGridColumnHeaderSortingMarkViewInfo::SortAscending() const { return Column()->SortOrder() == soAscending; }

SIZE TcxGridColumnHeaderSortingMarkViewInfo::GetAreaSize(const RECT&) {
  return GridView()->LookAndFeelPainter()->GetSortingMarkAreaSize();
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridColumnHeaderSortingMarkViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridColumnHeaderSortingMarkPainter>(ACanvas, this);
}

SIZE TcxGridColumnHeaderHorzSizingEdgeViewInfo::GetAreaSize(const RECT& ACellBounds) {
  return SIZE{8, ACellBounds.bottom - ACellBounds.top};
}

// It straddles the cell's right border: 4 pixels inside, 4 outside.
void TcxGridColumnHeaderHorzSizingEdgeViewInfo::CalculateArea(const RECT& ACellBounds, RECT&) {
  const SIZE size = GetAreaSize(ACellBounds);
  CalculateFromRect(RECT{ACellBounds.right - size.cx + kSizingEdgeOverhang, ACellBounds.top,
                         ACellBounds.right + kSizingEdgeOverhang, ACellBounds.bottom});
}

bool TcxGridColumnHeaderFilterButtonViewInfo::Active() const { return Column()->DataBinding()->Filtered(); }

SIZE TcxGridColumnHeaderFilterButtonViewInfo::GetAreaSize(const RECT& ACellBounds) {
  SIZE size = GridView()->LookAndFeelPainter()->GetDropDownButtonSize();
  // A zero height from the painter stands for the full height of the cell. TextAreaShare passes a
  // cell of no height, which is fine since it uses only the width.
  if (size.cy == 0) size.cy = ACellBounds.bottom - ACellBounds.top;
  return size;
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridColumnHeaderFilterButtonViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridColumnHeaderFilterButtonPainter>(ACanvas, this);
}

// --- TcxGridColumnHeaderViewInfo ---

TcxGridColumnHeaderViewInfo::TcxGridColumnHeaderViewInfo(TcxGridColumnContainerViewInfo* AContainer,
                                                         TcxGridColumn* AColumn)
    : TcxCustomGridViewCellViewInfo(AContainer->GridViewInfo()), container_(AContainer), column_(AColumn) {
  // The order of the areas counts twice. Hit tests ask them in this order, so the sizing edge wins
  // over the button it overlaps; and places are handed out from the right, so the filter button
  // sits at the right end with the sorting mark to its left.
  if (HasHorzSizingEdge()) areas_.push_back(std::make_unique<TcxGridColumnHeaderHorzSizingEdgeViewInfo>(this));
  if (HasFilterButton()) areas_.push_back(std::make_unique<TcxGridColumnHeaderFilterButtonViewInfo>(this));
  if (HasSortingMark()) areas_.push_back(std::make_unique<TcxGridColumnHeaderSortingMarkViewInfo>(this));
}

// A layout pass may free the cell while it holds the mouse, as when a dragged header scrolls the
// view. Let go here: once the base destructor runs the cell no longer reaches its site, and the view
// may be half freed, so the site comes from this cell's own view information.
TcxGridColumnHeaderViewInfo::~TcxGridColumnHeaderViewInfo() {
  // Set first, so that a state change during destruction stops early in StateChanged and does not
  // touch the mouse capture.
  MarkDestroying();
  // StateChanged lets the capture go on the way back to gcsNone, so only a cell in another state
  // has something to check.
  if (State() == gcsNone) return;
  TcxGridSite* site = GridViewInfo()->Site();
  // Another object may have taken the mouse since; its capture is left alone.
  if (site->MouseCaptureObject() == this) site->SetMouseCaptureObject(nullptr);
}

bool TcxGridColumnHeaderViewInfo::HasHorzSizingEdge() {
  return container_->GetKind() == ccHeader && column_->CanHorzSize();
}

bool TcxGridColumnHeaderViewInfo::HasFilterButton() { return column_->CanFilter(true); }

bool TcxGridColumnHeaderViewInfo::HasSortingMark() { return column_->SortOrder() != soNone; }

bool TcxGridColumnHeaderViewInfo::MouseDown(TcxCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) {
  // The base's answer is kept in a local, so that nothing of this cell has to be read after the
  // click handlers have run.
  const bool result = inherited::MouseDown(AHitTest, AButton, AShift);
  // The second press of a double click presses nothing, so the double click sorts once.
  if (AButton != mbLeft || !CanPress() || AShift.Contains(ssDouble)) return result;
  // A view whose controller is of another kind simply records no pressed column.
  if (auto* controller = dynamic_cast<TcxGridTableController*>(GridView()->Controller()))
    controller->SetPressedColumn(column_);
  // Last: the handlers may change the view and so lay this cell out anew.
  column_->DoHeaderClick();
  return result;
}

// Footer cells are never pressed, nor drawn as headers.
bool TcxGridColumnHeaderViewInfo::HotTrack() {
  return CanPress() && container_->TableView()->LookAndFeelPainter()->IsHeaderNative();
}

// Ties the mouse capture to the pressed state: taken on gcsPressed, released on gcsNone, and left
// as it is in the other states. While the cell is being destroyed, the destructor handles the
// capture itself.
void TcxGridColumnHeaderViewInfo::StateChanged() {
  inherited::StateChanged();
  if (IsDestroying()) return;
  if (State() == gcsPressed)
    SetMouseCapture(true);
  else if (State() == gcsNone)
    SetMouseCapture(false);
}

// Also while the controller holds the column pressed: header cells take no pressed state of their
// own unless they hot-track.
bool TcxGridColumnHeaderViewInfo::IsPressed() {
  if (!CanPress()) return false;
  auto* controller = dynamic_cast<TcxGridTableController*>(GridView()->Controller());
  return State() == gcsPressed || (controller && controller->PressedColumn() == column_);
}

// Null when the column was not sorted at the time the cell was made. Areas are chosen once, in the
// constructor, so a mark appears or goes only with a new cell.
TcxGridColumnHeaderSortingMarkViewInfo* TcxGridColumnHeaderViewInfo::SortingMark() const {
  for (auto& area : areas_)
    if (auto* mark = dynamic_cast<TcxGridColumnHeaderSortingMarkViewInfo*>(area.get())) return mark;
  return nullptr;
}

TcxGridColumnHeaderFilterButtonViewInfo* TcxGridColumnHeaderViewInfo::FilterButton() const {
  for (auto& area : areas_)
    if (auto* button = dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(area.get())) return button;
  return nullptr;
}

// A caption that may wrap makes the cell as tall as its lines, never lower than one line.
int TcxGridColumnHeaderViewInfo::CalculateHeight() {
  // WrappedTextHeight gives 0 for a caption kept on one line, and the first value then decides.
  const int textHeight = std::max(TextHeightWithOffset(), IncCellTextSize(WrappedTextHeight()));
  return textHeight + 2 * container_->TableView()->LookAndFeelPainter()->GetHeaderBorderSize();
}

// Measures the caption at the width the cell leaves for it. A cell 100 wide with a border of 1, a
// text offset of 2 and a button of 16 leaves 100 - 2 - 4 - 16 = 78. The sum has to match what
// CalculateAreas takes away, or the caption would be measured at one width and drawn at another.
int TcxGridColumnHeaderViewInfo::WrappedTextHeight() {
  if (!MultiLine() || Text().empty()) return 0;
  const int cellWidth = CalculateWidth();
  int width = cellWidth - 2 * GetBorderWidth(bLeft) - 2 * cxGridCellTextOffset;
  for (auto& area : areas_) width -= area->TextAreaShare(cellWidth);
  // At least one pixel wide, so that a very narrow cell does not hand over an empty or inverted
  // rectangle. CalcTextRect moves the bottom down to fit the wrapped lines.
  RECT r{0, 0, std::max(width, 1), 0};
  TcxCanvas* canvas = GetCanvas();
  if (Params().Font) canvas->SetFont(Params().Font);
  canvas->CalcTextRect(Text(), r, cxtfLeft | cxtfTop | cxtfWordBreak);
  return r.bottom - r.top;
}

// A width given out by the automatic layout wins; -1 means none was given, and the column's own
// width, with any group indent, applies.
int TcxGridColumnHeaderViewInfo::CalculateWidth() {
  return calculatedWidth_ != -1 ? calculatedWidth_ : container_->GetColumnWidth(column_);
}

// In a client width of 500, take three cells 150, 200 and 150 wide, each with a minimum of 50. The
// middle one may grow to 500 - 150 - 50 = 300, as the cell on its left keeps its width. The last
// one may grow to 500 - 50 - 50 = 400, as there is nothing on its right to give way.
int TcxGridColumnHeaderViewInfo::GetMaxWidth() {
  auto* header = dynamic_cast<TcxGridHeaderViewInfo*>(container_);
  if (!header || !header->IsAutoWidth()) return std::numeric_limits<int>::max();
  const RECT client = TableViewInfo()->GetClientBounds();
  const int index = header->VisibleIndexOf(column_);
  const bool isLast = index == header->Count() - 1;
  int width = client.right - client.left;
  for (int i = 0; i < header->Count(); ++i) {
    if (i == index) continue;
    TcxGridColumnHeaderViewInfo* cell = header->Items(i);
    width -= i < index && !isLast ? cell->CalculateWidth() : cell->GetMinWidth();
  }
  // When the others leave too little room, the minimum still holds, so the maximum is never below
  // it and CheckWidth has a valid range to clamp to.
  return std::max(width, GetMinWidth());
}

void TcxGridColumnHeaderViewInfo::CheckWidth(int& AWidth) {
  AWidth = std::min(std::max(AWidth, GetMinWidth()), GetMaxWidth());
}

// Also refreshes neighbors_, so Neighbors() is up to date only after the borders have been asked
// for.
TcxBorders TcxGridColumnHeaderViewInfo::GetBorders() {
  neighbors_ = container_->GetColumnNeighbors(column_);
  return container_->TableView()->LookAndFeelPainter()->GetHeaderBorders(neighbors_);
}

int TcxGridColumnHeaderViewInfo::GetBorderWidth(TcxBorder) {
  return container_->TableView()->LookAndFeelPainter()->GetHeaderBorderSize();
}

String TcxGridColumnHeaderViewInfo::GetText() { return column_->Caption(); }

TAlignment TcxGridColumnHeaderViewInfo::GetAlignmentHorz() { return column_->HeaderAlignmentHorz(); }

TcxAlignmentVert TcxGridColumnHeaderViewInfo::GetAlignmentVert() { return column_->HeaderAlignmentVert(); }

bool TcxGridColumnHeaderViewInfo::GetShowEndEllipsis() {
  return container_->TableView()->OptionsView()->HeaderEndEllipsis();
}

void TcxGridColumnHeaderViewInfo::GetViewParams(TcxStyleParams& AParams) {
  column_->Styles()->GetHeaderParams(AParams);
}

// The same hit test may match several of the casts below, and each fills in only the fields of its
// type. Areas call this too, which is how a hit on the sizing edge gets its column and its drag
// class.
void TcxGridColumnHeaderViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) {
  inherited::InitHitTest(AHitTest);
  if (auto* columnHitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(AHitTest)) {
    columnHitTest->Column = column_;
    columnHitTest->ColumnContainerKind = container_->GetKind();
  }
  if (auto* headerHitTest = dynamic_cast<TcxGridColumnHeaderHitTest*>(AHitTest)) {
    // Cleared first, so that a column that may not be moved keeps no drag class from an earlier
    // use of the same hit test. Both the view and the column must allow moving.
    headerHitTest->DragClass = nullptr;
    if (container_->TableView()->OptionsCustomize()->ColumnMoving() && column_->Options()->Moving())
      headerHitTest->DragClass = [](TcxControl* AControl) { return new TcxGridColumnHeaderMovingObject(AControl); };
  }
  if (auto* edgeHitTest = dynamic_cast<TcxGridColumnHeaderHorzSizingEdgeHitTest*>(AHitTest))
    edgeHitTest->DragClass = [](TcxControl* AControl) { return new TcxGridColumnHorzSizingObject(AControl); };
}

TcxCustomGridHitTest* TcxGridColumnHeaderViewInfo::GetHitTest(POINT P) {
  // The sizing edge reaches past the cell's right border.
  for (auto& area : areas_)
    if (TcxCustomGridHitTest* hitTest = area->GetHitTest(P)) return hitTest;
  return inherited::GetHitTest(P);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridColumnHeaderViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridColumnHeaderPainter>(ACanvas, this);
}

// A width of -1 asks for the cell's own width. The base has to set the bounds before the areas are
// placed, since they are measured from them.
void TcxGridColumnHeaderViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  if (AWidth == -1) AWidth = CalculateWidth();
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
  const RECT client = TableViewInfo()->GetClientBounds();
  // Cells wholly outside the client width skip their areas, and their TextAreaBounds stays as it
  // was. Touching is not enough: with a client of 0..500, a cell starting at 500 or ending at 0 is
  // outside.
  if (ALeft < client.right && client.left < ALeft + AWidth) CalculateAreas();
}

// The text area starts as the content less the text offset, and each area in turn may cut it from
// the right, so it has its final value only after the loop.
void TcxGridColumnHeaderViewInfo::CalculateAreas() {
  TextAreaBounds = ContentBounds();
  InflateRect(&TextAreaBounds, -cxGridCellTextOffset, -cxGridCellTextOffset);
  for (auto& area : areas_) area->CalculateArea(Bounds, TextAreaBounds);
}

// --- TcxGridHeaderViewInfo ---

TcxGridHeaderViewInfo::TcxGridHeaderViewInfo(TcxGridTableViewInfo* AGridViewInfo)
    : TcxGridColumnContainerViewInfo(AGridViewInfo) {
  // The visible columns are copied once, in the view's order, and not owned. A change of
  // visibility or order is seen only by a new header.
  TcxGridTableView* view = AGridViewInfo->TableView();
  for (int i = 0; i < view->ColumnCount(); ++i)
    if (view->Columns(i)->Visible()) columns_.push_back(view->Columns(i));
}

int TcxGridHeaderViewInfo::VisibleIndexOf(const TcxCustomGridTableItem* AItem) const {
  auto it = std::find(columns_.begin(), columns_.end(), AItem);
  return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

// Includes the columns outside the client area and makes any cell that does not exist yet.
int TcxGridHeaderViewInfo::HeaderWidth() {
  int width = 0;
  for (int i = 0; i < Count(); ++i) width += Items(i)->CalculateWidth();
  return width;
}

bool TcxGridHeaderViewInfo::AutoHeight() { return TableView()->OptionsView()->HeaderAutoHeight(); }

bool TcxGridHeaderViewInfo::IsPartVisible() { return TableView()->OptionsView()->Header(); }

bool TcxGridHeaderViewInfo::IsAutoWidth() { return TableView()->OptionsView()->ColumnAutoWidth(); }

// Of three columns the first has a neighbor on the right, the middle one on both sides and the
// last on the left. A lone column has none.
TcxNeighbors TcxGridHeaderViewInfo::GetColumnNeighbors(TcxGridColumn* AColumn) {
  TcxNeighbors neighbors;
  const int index = VisibleIndexOf(AColumn);
  if (index > 0) neighbors.Include(bLeft);
  if (index < VisibleColumnCount() - 1) neighbors.Include(bRight);
  return neighbors;
}

RECT TcxGridHeaderViewInfo::GetZonesAreaBounds() {
  RECT r = inherited::GetZonesAreaBounds();
  // A drop up to 15 pixels above or below the header still counts as one on it.
  InflateRect(&r, 0, 15);
  return r;
}

void TcxGridHeaderViewInfo::GetViewParams(TcxStyleParams& AParams) {
  PartStyles(TableView())->GetHeaderParams(nullptr, AParams);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridHeaderViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridHeaderPainter>(ACanvas, this);
}

// The tallest cell sets the height for all, including cells scrolled out of sight, so the header
// does not change height while scrolling. Without columns it falls back to one line of text.
int TcxGridHeaderViewInfo::CalculateItemHeight() {
  int height = 0;
  for (int i = 0; i < Count(); ++i) height = std::max(height, Items(i)->CalculateHeight());
  return height != 0 ? height : inherited::CalculateItemHeight();
}

// Widths proportional to the columns' own, never below their minimum, filling the client width.
// A fixed column keeps its own width: one whose width is being forced or that may not be sized, and
// while a column is sized, that column and those left of it, so that only the columns right of it
// give or take the change.
void TcxGridHeaderViewInfo::CalculateColumnAutoWidths() {
  TcxGridTableController* controller = TableView()->Controller();
  const RECT client = TableViewInfo()->GetClientBounds();
  TcxAutoWidthObject widths(Count());
  widths.AvailableWidth = client.right - client.left;
  for (int i = 0; i < Count(); ++i) {
    TcxGridColumn* column = GetColumn(i);
    TcxAutoWidthItem* item = widths.AddItem();
    // Both widths include the group indent, so the widths handed back are full cell widths.
    item->MinWidth = Items(i)->GetMinWidth();
    item->Width = GetColumnWidth(column);
    item->Fixed = column->IsWidthFixed() || (controller && controller->IsColumnFixedDuringSizing(column));
  }
  widths.Calculate();
  // From here on CalculateWidth of each cell returns the assigned width, which the item height,
  // the header width and the layout all build on.
  for (int i = 0; i < Count(); ++i) Items(i)->SetCalculatedWidth(widths.Items(i)->AutoWidth);
}

// Places the cells side by side and notes which of them cross the client area. With a client of
// 0..300, a left edge at -120 and widths 100, 150, 200 and 100, the cells start at -120, -20, 130
// and 330, so the first visible one is 1 and the last is 2.
void TcxGridHeaderViewInfo::CalculateItems() {
  const RECT area = GetItemsAreaBounds();
  int x = area.left;
  firstVisible_ = -1;
  // With -1 and -2 a loop from first to last runs zero times, even when its start is raised to 0
  // as in the footer.
  lastVisible_ = -2;
  const RECT client = TableViewInfo()->GetClientBounds();
  for (int i = 0; i < Count(); ++i) {
    TcxGridColumnHeaderViewInfo* item = Items(i);
    const int width = item->CalculateWidth();
    item->Calculate(x, area.top, width, ItemHeight());
    if (x < client.right && client.left < x + width) {
      if (firstVisible_ == -1) firstVisible_ = i;
      lastVisible_ = i;
    }
    x += width;
  }
  if (firstVisible_ == -1) lastVisible_ = -2;
}

void TcxGridHeaderViewInfo::CalculateVisible() {
  // Must come before the base call, which asks for the item height: wrapped captions need the
  // final widths, and the height is worked out only once.
  if (IsAutoWidth()) CalculateColumnAutoWidths();
  inherited::CalculateVisible();
  CalculateItems();
}

// The rows line up under the cells even when the header is hidden.
void TcxGridHeaderViewInfo::CalculateInvisible() {
  if (IsAutoWidth()) CalculateColumnAutoWidths();
  // The part takes a real height just long enough for the cells to get full rectangles. Then its
  // height goes back to 0 and its bounds shrink onto their top edge, while the cells keep their
  // places for the footer and the rows to line up with.
  SetPartHeight(ItemHeight());
  CalculateFromRect(TableViewInfo()->PartBounds(this));
  CalculateItems();
  SetPartHeight(0);
  const RECT r = Bounds;
  CalculateFromRect(RECT{r.left, r.top, r.right, r.top});
}

// --- TcxGridGroupByBoxViewInfo ---

TcxGridGroupByBoxViewInfo::TcxGridGroupByBoxViewInfo(TcxGridTableViewInfo* AGridViewInfo)
    : TcxGridColumnContainerViewInfo(AGridViewInfo) {
  TcxGridTableView* view = AGridViewInfo->TableView();
  // The columns follow the grouping order, outermost first, whether or not they are visible in the
  // header. Like the header's list, this is a copy made once.
  TcxDataControllerGroups* groups = view->DataController()->Groups();
  for (int i = 0; i < groups->GetGroupingItemCount(); ++i)
    columns_.push_back(view->Columns(groups->GetGroupingItemIndex(i)));
}

bool TcxGridGroupByBoxViewInfo::IsPartVisible() { return TableView()->OptionsView()->GroupByBox(); }

std::unique_ptr<TcxGridColumnHeaderViewInfo> TcxGridGroupByBoxViewInfo::CreateItem(TcxGridColumn* AColumn) {
  return std::make_unique<TcxGridGroupByBoxColumnHeaderViewInfo>(this, AColumn);
}

int TcxGridGroupByBoxViewInfo::CalculateHeight() {
  // With no grouping columns the box is one line of text high, with room for the hint and its
  // margins.
  if (GetCount() == 0) return IncCellTextSize(TextHeightWithOffset() - 2 * cxGridCellTextOffset) + 2 + 16;
  const int itemHeight = ItemHeight();
  // Each cell sits half a cell lower than the one before, with 8 pixels above the first and below
  // the last. Two cells 21 high give 10 * 3 + 1 + 16 = 47: the second starts at 8 + 10 = 18 and
  // ends at 39, which leaves 8. The remainder makes up for the halving of odd heights.
  return itemHeight / 2 * (GetCount() + 1) + itemHeight % 2 + 16;
}

int TcxGridGroupByBoxViewInfo::CalculateWidth() {
  const RECT client = TableViewInfo()->GetClientBounds();
  return client.right - client.left;
}

String TcxGridGroupByBoxViewInfo::GetText() { return GetCount() == 0 ? String(kGroupByBoxHint) : String(); }

RECT TcxGridGroupByBoxViewInfo::GetTextAreaBounds() {
  RECT r = inherited::GetTextAreaBounds();
  // The hint starts where the first cell would.
  r.left += 6;
  return r;
}

void TcxGridGroupByBoxViewInfo::GetViewParams(TcxStyleParams& AParams) {
  TableView()->Styles()->GetViewParams(vsGroupByBox, nullptr, nullptr, AParams);
}

// The lines leave the bottom of the cell 8 pixels before its right edge, go down and turn right to
// the next cell, which starts 4 pixels past this one. For a cell ending at 106 by 29, the vertical
// line is at x = 98, the horizontal one at y = 32, and the next cell begins at 110. The last cell
// has no next one to link to.
void TcxGridGroupByBoxViewInfo::GetLinkLines(int AIndex, RECT& AVertLine, RECT& AHorzLine) {
  const RECT cell = Items(AIndex)->Bounds;
  AVertLine = RECT{cell.right - 8, cell.bottom, cell.right - 7, cell.bottom + 4};
  AHorzLine = RECT{cell.right - 8, cell.bottom + 3, cell.right + 4, cell.bottom + 4};
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridGroupByBoxViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridGroupByBoxPainter>(ACanvas, this);
}

void TcxGridGroupByBoxViewInfo::CalculateVisible() {
  inherited::CalculateVisible();
  int x = Bounds.left + 6;
  int y = Bounds.top + 8;
  for (int i = 0; i < GetCount(); ++i) {
    TcxGridColumnHeaderViewInfo* item = Items(i);
    item->Calculate(x, y, item->CalculateWidth(), ItemHeight());
    // Read after Calculate, which has just set the bounds. The gap of 4 has to agree with
    // GetLinkLines, or the lines would miss the next cell.
    x = item->Bounds.right + 4;
    y += ItemHeight() / 2;
  }
}

// --- TcxGridFooterCellViewInfo ---

TcxGridFooterCellViewInfo::TcxGridFooterCellViewInfo(TcxGridColumnContainerViewInfo* AContainer, TcxGridColumn* AColumn)
    : TcxGridColumnHeaderViewInfo(AContainer, AColumn) {
  // Without a summary object the index stays -1. The cell then counts as not visible and its text
  // is empty.
  if (TcxDataSummary* summary = AContainer->TableView()->DataController()->Summary())
    summaryItemIndex_ = summary->FooterSummaryItems()->IndexOfItemLink(AColumn);
}

TcxBorders TcxGridFooterCellViewInfo::GetBorders() { return cxBordersAll; }

int TcxGridFooterCellViewInfo::GetBorderWidth(TcxBorder) {
  return Container()->TableView()->LookAndFeelPainter()->GetFooterCellBorderSize();
}

String TcxGridFooterCellViewInfo::GetText() {
  return summaryItemIndex_ == -1 ? String()
                                 : Container()->TableView()->DataController()->Summary()->GetFooterSummaryText(summaryItemIndex_);
}

TAlignment TcxGridFooterCellViewInfo::GetAlignmentHorz() { return Column()->FooterAlignmentHorz(); }

// Taken straight from the content on each call, inset by the footer's own offset, rather than from
// TextAreaBounds. CalculateItemHeight of the footer adds the same offset above and below.
RECT TcxGridFooterCellViewInfo::GetTextAreaBounds() {
  RECT r = ContentBounds();
  const int offset = Container()->TableView()->LookAndFeelPainter()->GetFooterCellOffset();
  InflateRect(&r, -offset, -offset);
  return r;
}

void TcxGridFooterCellViewInfo::GetViewParams(TcxStyleParams& AParams) {
  Column()->Styles()->GetFooterParams(nullptr, AParams);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridFooterCellViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridFooterCellPainter>(ACanvas, this);
}

// --- TcxGridFooterViewInfo ---

TcxGridFooterViewInfo::TcxGridFooterViewInfo(TcxGridTableViewInfo* AGridViewInfo)
    : TcxGridColumnContainerViewInfo(AGridViewInfo) {}

// The footer keeps no column list of its own, so an index here means the same column as in the
// header.
int TcxGridFooterViewInfo::GetCount() { return Header()->VisibleColumnCount(); }

TcxGridColumn* TcxGridFooterViewInfo::GetColumn(int AIndex) { return Header()->VisibleColumns(AIndex); }

bool TcxGridFooterViewInfo::IsPartVisible() { return TableView()->OptionsView()->Footer(); }

TColor TcxGridFooterViewInfo::GetSeparatorColor() { return TableViewInfo()->GridLineColor(); }

// The separator is the top row of the footer; without one this rectangle has no height and the
// content starts at the top edge.
RECT TcxGridFooterViewInfo::GetSeparatorBounds() {
  return RECT{Bounds.left, Bounds.top, Bounds.right, Bounds.top + GetSeparatorWidth()};
}

RECT TcxGridFooterViewInfo::GetContentBounds() {
  RECT r = Bounds;
  r.top += GetSeparatorWidth();
  return r;
}

TcxBorders TcxGridFooterViewInfo::GetBorders() { return TableView()->LookAndFeelPainter()->GetFooterCellBorders(); }

int TcxGridFooterViewInfo::GetBorderWidth(TcxBorder) { return TableView()->LookAndFeelPainter()->GetFooterBorderSize(); }

RECT TcxGridFooterViewInfo::GetItemsAreaBounds() {
  RECT r = GetContentBounds();
  const int border = GetBorderWidth(bLeft);
  InflateRect(&r, -border, -border);
  return r;
}

int TcxGridFooterViewInfo::CalculateItemHeight() {
  return inherited::CalculateItemHeight() + 2 * TableView()->LookAndFeelPainter()->GetFooterCellOffset();
}

// Has to add up with GetItemsAreaBounds. With a border of 2, cells 20 high and a separator of 1
// the footer is 25 high; less 3 at the top and 2 at the bottom, exactly 20 remain for the cells.
int TcxGridFooterViewInfo::CalculateHeight() { return 2 * GetBorderWidth(bTop) + ItemHeight() + GetSeparatorWidth(); }

// As wide as all the header cells together, so both keep the same extent when the view scrolls.
int TcxGridFooterViewInfo::CalculateWidth() { return Header()->HeaderWidth(); }

void TcxGridFooterViewInfo::GetViewParams(TcxStyleParams& AParams) {
  PartStyles(TableView())->GetFooterParams(nullptr, nullptr, AParams);
}

std::unique_ptr<TcxGridColumnHeaderViewInfo> TcxGridFooterViewInfo::CreateItem(TcxGridColumn* AColumn) {
  return std::make_unique<TcxGridFooterCellViewInfo>(this, AColumn);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridFooterViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridFooterPainter>(ACanvas, this);
}

// The base sets the bounds that the cells are placed in. A hidden footer does not get here, so its
// cells are not laid out.
void TcxGridFooterViewInfo::CalculateVisible() {
  inherited::CalculateVisible();
  CalculateItems();
}

// Under its header cell; the first cell starts at the footer's own left edge.
void TcxGridFooterViewInfo::GetCellExtent(int AIndex, int& ALeft, int& AWidth) {
  // With header cells 0..120 and 120..200, a footer from 0 to 200 and a border of 2, the first
  // cell runs from 2 to 120 and the last from 120 to 198. Both keep off the footer's border, while
  // the inner edges match the header. A lone column is cut on both sides.
  const RECT area = GetItemsAreaBounds();
  const RECT headerCell = Header()->Items(AIndex)->Bounds;
  ALeft = AIndex == 0 ? area.left : headerCell.left;
  AWidth = headerCell.right - ALeft;
  if (AIndex == GetCount() - 1) AWidth -= GetBorderWidth(bRight);
}

void TcxGridFooterViewInfo::CalculateItems() {
  const RECT area = GetItemsAreaBounds();
  // Only the cells under visible header cells are made and placed; the others keep whatever bounds
  // they had. When the header has none in view, its last position is -2 and the loop does not run.
  for (int i = std::max(Header()->FirstVisiblePos(), 0); i <= Header()->LastVisiblePos(); ++i) {
    int left, width;
    GetCellExtent(i, left, width);
    Items(i)->Calculate(left, area.top, width, ItemHeight());
  }
}
