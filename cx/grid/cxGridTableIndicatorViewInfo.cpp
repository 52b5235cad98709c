// Layout of the filter bar with its buttons and of the indicator column.
#include "cx/grid/cxGridTableIndicatorViewInfo.h"

#include <algorithm>

#include "cx/grid/cxGridTablePainters.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewPartStyles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

// Measures, places and hit-tests the filter bar's buttons, the indicator column and the footers
// below group rows. The filter bar asks its buttons for their size, narrows its caption by the
// same widths, and lays them out once its own bounds are known. The indicator column copies
// positions from the header, footer and rows, so those must be laid out before it, and it rebuilds
// its items on each calculation. Group footers are created per level of a row and stacked
// downwards. Hit tests go from the inner items outwards, and the first item that answers wins.
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridFilterButtonViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterCloseButtonViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterActivateButtonViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterCustomizeButtonViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterButtonsViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridFilterViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridIndicatorItemViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridIndicatorHeaderItemViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridIndicatorRowItemViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridIndicatorFooterItemViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridIndicatorViewInfo)

namespace {

// Stands in for the caption when the filter yields an empty one.
const Char* const kFilterIsEmpty = u"<Filter is Empty>";
const Char* const kFilterCustomize = u"Customize...";
// Used both for measuring in SideWidth and for placing in Calculate. The two must agree, or the
// caption would run under the buttons.
constexpr int kFilterButtonSpace = 4;

}  // namespace

// --- Filter bar buttons ---

TcxCustomGridFilterButtonViewInfo::TcxCustomGridFilterButtonViewInfo(TcxGridFilterButtonsViewInfo* AButtons)
    : TcxCustomGridViewCellViewInfo(AButtons->FilterViewInfo()->GridViewInfo()), buttons_(AButtons) {}

TcxGridFilterViewInfo* TcxCustomGridFilterButtonViewInfo::FilterViewInfo() const { return buttons_->FilterViewInfo(); }

// Fetched anew on each call by way of the bar and the data controller, so the button holds no
// filter pointer that could go stale.
TcxDataFilterCriteria* TcxCustomGridFilterButtonViewInfo::Filter() const { return FilterViewInfo()->Filter(); }

TcxCanvas* TcxCustomGridFilterButtonViewInfo::GetCanvas() { return FilterViewInfo()->GetCanvas(); }

// Pressing takes the mouse, releasing lets it go.
void TcxCustomGridFilterButtonViewInfo::StateChanged() {
  inherited::StateChanged();
  // During destruction the capture is left alone. Otherwise the state decides: pressed takes it,
  // and a change to another state gives it back.
  if (!IsDestroying()) SetMouseCapture(State() == gcsPressed);
}

// With an empty filter there is nothing to clear, so the button is hidden and takes no width in
// the bar.
bool TcxGridFilterCloseButtonViewInfo::IsButtonVisible() { return !Filter()->IsEmpty(); }
int TcxGridFilterCloseButtonViewInfo::CalculateHeight() { return GridView()->LookAndFeelPainter()->GetCloseButtonSize().cy; }
int TcxGridFilterCloseButtonViewInfo::CalculateWidth() { return GridView()->LookAndFeelPainter()->GetCloseButtonSize().cx; }
// Once the filter is empty, this button and the activate button report themselves invisible, and
// under fvNonEmpty the whole bar does too.
void TcxGridFilterCloseButtonViewInfo::Click() { Filter()->Clear(); }

std::unique_ptr<TcxCustomGridCellPainter> TcxGridFilterCloseButtonViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridFilterCloseButtonPainter>(ACanvas, this);
}

bool TcxGridFilterActivateButtonViewInfo::Checked() const { return Filter()->Active(); }
bool TcxGridFilterActivateButtonViewInfo::IsButtonVisible() { return !Filter()->IsEmpty(); }
int TcxGridFilterActivateButtonViewInfo::CalculateHeight() { return GridView()->LookAndFeelPainter()->GetCheckButtonSize().cy; }
int TcxGridFilterActivateButtonViewInfo::CalculateWidth() { return GridView()->LookAndFeelPainter()->GetCheckButtonSize().cx; }
// Flips the flag that Checked reads. Unlike the close button it does not call Clear.
void TcxGridFilterActivateButtonViewInfo::Click() { Filter()->SetActive(!Filter()->Active()); }

std::unique_ptr<TcxCustomGridCellPainter> TcxGridFilterActivateButtonViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridFilterActivateButtonPainter>(ACanvas, this);
}

// Depends on the filtering option and not on the filter's contents, so this button can show while
// the other two are hidden. The cast relies on the view being a table view.
bool TcxGridFilterCustomizeButtonViewInfo::IsButtonVisible() {
  return static_cast<TcxGridTableView*>(GridView())->Filtering()->CustomizeDialog();
}

void TcxGridFilterCustomizeButtonViewInfo::Click() {
  static_cast<TcxGridTableView*>(GridView())->Filtering()->RunFilterDialog(nullptr);
}

String TcxGridFilterCustomizeButtonViewInfo::GetText() { return kFilterCustomize; }

// Takes over the style of the bar, so the button's text is measured and drawn with the bar's
// parameters.
void TcxGridFilterCustomizeButtonViewInfo::GetViewParams(TcxStyleParams& AParams) {
  FilterViewInfo()->GetViewParams(AParams);
}

int TcxGridFilterCustomizeButtonViewInfo::CalculateHeight() {
  TcxLookAndFeelPainterClass painter = GridView()->LookAndFeelPainter();
  return 2 * painter->GetButtonBorderSize() + TextHeightWithOffset() + 2 * painter->GetButtonPressedTextOffsetX();
}

int TcxGridFilterCustomizeButtonViewInfo::CalculateWidth() {
  TcxLookAndFeelPainterClass painter = GridView()->LookAndFeelPainter();
  // The border and the shift of a pressed button's text are counted on both sides. With a border
  // of 2, text of 60 and an offset of 1 the width is 4 + 60 + 2 = 66.
  return 2 * painter->GetButtonBorderSize() + TextWidthWithOffset() + 2 * painter->GetButtonPressedTextOffsetX();
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridFilterCustomizeButtonViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridFilterCustomizeButtonPainter>(ACanvas, this);
}

TcxGridFilterButtonsViewInfo::TcxGridFilterButtonsViewInfo(TcxGridFilterViewInfo* AFilterViewInfo)
    : filter_(AFilterViewInfo) {
  // The order of creation is the order of layout and of hit testing. Among buttons on the same
  // side, the earlier one lies nearer the edge of the bar.
  items_.push_back(std::make_unique<TcxGridFilterCloseButtonViewInfo>(this));
  items_.push_back(std::make_unique<TcxGridFilterActivateButtonViewInfo>(this));
  items_.push_back(std::make_unique<TcxGridFilterCustomizeButtonViewInfo>(this));
}

TcxGridFilterButtonsViewInfo::~TcxGridFilterButtonsViewInfo() = default;

// The tallest visible button decides, and hidden ones do not count. Visible heights of 14, 13 and
// 21 give 21 + 8 = 29.
int TcxGridFilterButtonsViewInfo::Height() {
  int height = 0;
  bool any = false;
  for (auto& item : items_)
    if (item->IsButtonVisible()) {
      any = true;
      height = std::max(height, item->CalculateHeight());
    }
  // Without a visible button the result is 0 and not 8, which leaves the bar's height to its text.
  return any ? height + 8 : 0;
}

// Measures the strip that Calculate will use on one side. Two left buttons of 14 and 13 give 18 +
// 17 = 35, plus one more gap, 39. Calculate puts them at 4 to 18 and 22 to 35, and its left
// position then ends at 39 too.
int TcxGridFilterButtonsViewInfo::SideWidth(bool ARightAligned) {
  int width = 0;
  for (auto& item : items_)
    if (item->IsButtonVisible() && item->IsRightAligned() == ARightAligned)
      width += item->CalculateWidth() + kFilterButtonSpace;
  // A side without visible buttons takes no room, not even the outer gap.
  return width == 0 ? 0 : width + kFilterButtonSpace;
}

// Works inwards from both edges: left and right mark where the next button of that side may start.
// Nothing checks whether the two meet in a narrow bar.
void TcxGridFilterButtonsViewInfo::Calculate(const RECT& ABounds) {
  int left = ABounds.left + kFilterButtonSpace;
  int right = ABounds.right - kFilterButtonSpace;
  for (auto& item : items_) {
    // A hidden button moves neither position, so the next one on its side takes the place.
    if (!item->IsButtonVisible()) continue;
    const int width = item->CalculateWidth();
    const int height = item->CalculateHeight();
    const int x = item->IsRightAligned() ? right - width : left;
    // Centres the button vertically. MulDiv rounds to the nearest integer where plain division
    // would cut off: top 100, bottom 129 and height 14 give 215 / 2, which becomes 108 and not
    // 107.
    const int y = MulDiv(ABounds.top + ABounds.bottom - height, 1, 2);
    // Has to come before the positions are moved, because they are derived from the bounds it
    // sets.
    item->Calculate(x, y, width, height);
    if (item->IsRightAligned())
      right = item->Bounds.left - kFilterButtonSpace;
    else
      left = item->Bounds.right + kFilterButtonSpace;
  }
}

// Null means that no button claimed the point, and the bar then answers for itself.
TcxCustomGridHitTest* TcxGridFilterButtonsViewInfo::GetHitTest(POINT P) {
  for (auto& item : items_)
    if (TcxCustomGridHitTest* hitTest = item->GetHitTest(P)) return hitTest;
  return nullptr;
}

// --- TcxGridFilterViewInfo ---

TcxGridFilterViewInfo::TcxGridFilterViewInfo(TcxGridTableViewInfo* AGridViewInfo)
    : TcxCustomGridPartViewInfo(AGridViewInfo), buttons_(std::make_unique<TcxGridFilterButtonsViewInfo>(this)) {}

TcxGridFilterViewInfo::~TcxGridFilterViewInfo() = default;

TcxDataFilterCriteria* TcxGridFilterViewInfo::Filter() const { return TableView()->DataController()->Filter(); }

// Under fvNonEmpty the bar follows the filter and appears or goes with its first or last
// condition. A setting other than the two named hides it.
bool TcxGridFilterViewInfo::IsPartVisible() {
  switch (TableView()->Filtering()->Visible()) {
    case fvAlways:
      return true;
    case fvNonEmpty:
      return !Filter()->IsEmpty();
    default:
      return false;
  }
}

// The larger of text and buttons wins. Text of 17 gives 23, so buttons that need 29 set the
// height, and without visible buttons it stays 23.
int TcxGridFilterViewInfo::CalculateHeight() { return std::max(TextHeightWithOffset() + 6, buttons_->Height()); }

int TcxGridFilterViewInfo::CalculateWidth() {
  const RECT client = TableViewInfo()->GetClientBounds();
  return client.right - client.left;
}

String TcxGridFilterViewInfo::GetText() {
  const String text = Filter()->FilterCaption();
  return text.empty() ? String(kFilterIsEmpty) : text;
}

// Keeps the caption clear of the buttons. With side widths of 39 and 74 the text loses 42 on the
// left and 77 on the right, and a side without buttons loses only 3.
RECT TcxGridFilterViewInfo::GetTextAreaBounds() {
  RECT r = inherited::GetTextAreaBounds();
  r.left += buttons_->SideWidth(false) + 3;
  r.right -= buttons_->SideWidth(true) + 3;
  return r;
}

void TcxGridFilterViewInfo::GetViewParams(TcxStyleParams& AParams) {
  TableView()->Styles()->GetViewParams(vsFilterBox, nullptr, nullptr, AParams);
}

TcxCustomGridHitTest* TcxGridFilterViewInfo::GetHitTest(POINT P) {
  // The buttons lie inside the bar, so they must be asked first. The bar's own test would
  // otherwise claim their points.
  if (TcxCustomGridHitTest* hitTest = buttons_->GetHitTest(P)) return hitTest;
  return inherited::GetHitTest(P);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridFilterViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridFilterPainter>(ACanvas, this);
}

void TcxGridFilterViewInfo::CalculateVisible() {
  inherited::CalculateVisible();
  // Places the buttons inside the bar's bounds, so it depends on these being set by now.
  buttons_->Calculate(Bounds);
}

// --- Indicator ---

TcxCustomGridIndicatorItemViewInfo::TcxCustomGridIndicatorItemViewInfo(TcxGridIndicatorViewInfo* AIndicator)
    : TcxCustomGridViewCellViewInfo(AIndicator->GridViewInfo()), indicator_(AIndicator) {}

TcxGridTableViewInfo* TcxCustomGridIndicatorItemViewInfo::TableViewInfo() const { return indicator_->TableViewInfo(); }

void TcxCustomGridIndicatorItemViewInfo::GetViewParams(TcxStyleParams& AParams) {
  GridView()->Styles()->GetViewParams(vsIndicator, nullptr, nullptr, AParams);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridIndicatorHeaderItemViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridIndicatorHeaderItemPainter>(ACanvas, this);
}

// The row's view info is kept as a bare pointer and is not owned. The item is usable only as long
// as that row exists.
TcxGridIndicatorRowItemViewInfo::TcxGridIndicatorRowItemViewInfo(TcxGridIndicatorViewInfo* AIndicator,
                                                                 TcxCustomGridRecordViewInfo* ARowViewInfo)
    : TcxCustomGridIndicatorItemViewInfo(AIndicator), row_(ARowViewInfo) {}

TcxCustomGridRecord* TcxGridIndicatorRowItemViewInfo::GridRecord() const { return row_->GridRecord(); }

// The checks run in order of precedence. The new item row shows ikInsert whether focused or not,
// then focus decides, then the edit state, and selection only picks between the plain and the
// multi variant. A focused, selected row that is not being edited gets ikMultiArrow under
// multi-selection and ikArrow without it.
TcxIndicatorKind TcxGridIndicatorRowItemViewInfo::GetIndicatorKind() {
  TcxCustomGridRecord* record = GridRecord();
  if (record->IsNewItemRecord()) return ikInsert;
  auto* view = static_cast<TcxCustomGridTableView*>(GridView());
  // Selection counts only under multi-selection.
  const bool selected = view->OptionsSelection()->MultiSelect() && record->Selected();
  // Has to return before the edit state is read. That state belongs to the data controller and not
  // to a record, so other rows would show the focused row's editing mark.
  if (!record->Focused()) return selected ? ikMultiDot : ikNone;
  const int editState = view->DataController()->GetEditState();
  // Tested before dceEdit, so a state with both bits set shows as an insert.
  if (editState & dceInsert) return ikInsert;
  if (editState & dceEdit) return ikEdit;
  return selected ? ikMultiArrow : ikArrow;
}

void TcxGridIndicatorRowItemViewInfo::InitHitTest(TcxCustomGridHitTest* AHitTest) {
  inherited::InitHitTest(AHitTest);
  // A hit test of another kind has no record to fill and passes through with only the base's data.
  if (auto* recordHitTest = dynamic_cast<TcxGridRecordHitTest*>(AHitTest)) {
    recordHitTest->SetGridRecord(GridRecord());
    // Points to the row and not to this indicator cell, so the receiver can go on from the hit to
    // the row's own layout.
    recordHitTest->ViewInfo = row_;
  }
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridIndicatorRowItemViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridIndicatorRowItemPainter>(ACanvas, this);
}

TcxGridFooterViewInfo* TcxGridIndicatorFooterItemViewInfo::Footer() const { return TableViewInfo()->FooterViewInfo(); }

TcxBorders TcxGridIndicatorFooterItemViewInfo::GetBorders() {
  return GridView()->LookAndFeelPainter()->GetFooterCellBorders();
}

// The separator lies at the top of the footer, so only that side is widened. With a border of 1
// and a separator of 2, the top is 3 and the other sides are 1.
int TcxGridIndicatorFooterItemViewInfo::GetBorderWidth(TcxBorder ASide) {
  const int width = GridView()->LookAndFeelPainter()->GetFooterBorderSize();
  return ASide == bTop ? width + Footer()->GetSeparatorWidth() : width;
}

// Starts where GetSeparatorBounds ends, so the two share the item without overlap. For a top of
// 300 and a separator of 2 the strip is 300 to 302 and the content begins at 302.
RECT TcxGridIndicatorFooterItemViewInfo::GetContentBounds() {
  RECT r = Bounds;
  r.top += Footer()->GetSeparatorWidth();
  return r;
}

RECT TcxGridIndicatorFooterItemViewInfo::GetSeparatorBounds() {
  return RECT{Bounds.left, Bounds.top, Bounds.right, Bounds.top + Footer()->GetSeparatorWidth()};
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridIndicatorFooterItemViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridIndicatorFooterItemPainter>(ACanvas, this);
}

TcxGridIndicatorViewInfo::TcxGridIndicatorViewInfo(TcxGridTableViewInfo* AGridViewInfo)
    : TcxCustomGridViewCellViewInfo(AGridViewInfo) {}

TcxGridIndicatorViewInfo::~TcxGridIndicatorViewInfo() = default;

bool TcxGridIndicatorViewInfo::GetVisible() {
  return static_cast<TcxGridTableView*>(GridView())->OptionsView()->Indicator();
}

// A hidden indicator has width 0, whatever width the option holds.
int TcxGridIndicatorViewInfo::CalculateWidth() {
  return GetVisible() ? static_cast<TcxGridTableView*>(GridView())->OptionsView()->IndicatorWidth() : 0;
}

int TcxGridIndicatorViewInfo::CalculateHeight() {
  TcxGridTableViewInfo* viewInfo = TableViewInfo();
  const RECT client = viewInfo->GetClientBounds();
  // The column runs past the client area on both ends, beside the header and the footer. Heights
  // of 20, 300 and 22 give 342, or 320 when the footer is hidden.
  return viewInfo->HeaderViewInfo()->PartHeight() + (client.bottom - client.top) +
         (viewInfo->FooterViewInfo()->IsPartVisible() ? viewInfo->FooterViewInfo()->PartHeight() : 0);
}

// Sets the colour alone. The other fields keep what the caller passed in.
void TcxGridIndicatorViewInfo::GetViewParams(TcxStyleParams& AParams) { AParams.Color = GridViewInfo()->GetBackgroundColor(); }

// Searches the row items, the new item row's among them, and compares records by pointer. Header
// and footer items fail the cast and are skipped. A record that has no item gives an empty
// rectangle, which the caller must expect.
RECT TcxGridIndicatorViewInfo::GetRowItemBounds(const TcxCustomGridRecord* ARecord) {
  for (auto& item : items_)
    if (auto* row = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(item.get()))
      if (row->GridRecord() == ARecord) return row->Bounds;
  return RECT{0, 0, 0, 0};
}

TcxCustomGridHitTest* TcxGridIndicatorViewInfo::GetHitTest(POINT P) {
  // A hidden column must not claim a point, so neither the items nor the base are asked.
  if (!GetVisible()) return nullptr;
  for (auto& item : items_)
    if (TcxCustomGridHitTest* hitTest = item->GetHitTest(P)) return hitTest;
  return inherited::GetHitTest(P);
}

std::unique_ptr<TcxCustomGridCellPainter> TcxGridIndicatorViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxGridIndicatorPainter>(ACanvas, this);
}

void TcxGridIndicatorViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  // Comes before the visibility check, so hiding the indicator also drops its items. They hold
  // pointers to row view infos, and without the clearing a second calculation would add a second
  // set.
  items_.clear();
  inherited::Calculate(ALeft, ATop, AWidth, AHeight);
  if (!GetVisible()) return;
  TcxGridTableViewInfo* viewInfo = TableViewInfo();
  const int width = CalculateWidth();
  if (viewInfo->HeaderViewInfo()->IsPartVisible()) {
    auto item = std::make_unique<TcxGridIndicatorHeaderItemViewInfo>(this);
    // The header item hangs from the top of the column, the footer item below is measured up from
    // the bottom. With a bottom of 342 and a footer height of 22 that one covers 320 to 342.
    item->Calculate(ALeft, Bounds.top, width, viewInfo->HeaderViewInfo()->PartHeight());
    items_.push_back(std::move(item));
  }
  if (viewInfo->FooterViewInfo()->IsPartVisible()) {
    const int height = viewInfo->FooterViewInfo()->PartHeight();
    auto item = std::make_unique<TcxGridIndicatorFooterItemViewInfo>(this);
    item->Calculate(ALeft, Bounds.bottom - height, width, height);
    items_.push_back(std::move(item));
  }
  TcxGridRowsViewInfo* rows = viewInfo->RowsViewInfo();
  // The new item row is kept apart from the numbered rows. It may exist without having been
  // calculated, and its bounds would then say nothing about its place.
  if (rows->NewItemRow() && rows->NewItemRow()->Calculated()) {
    TcxCustomGridRecordViewInfo* row = rows->NewItemRow();
    auto item = std::make_unique<TcxGridIndicatorRowItemViewInfo>(this, row);
    item->Calculate(ALeft, row->Bounds.top, width, row->Bounds.bottom - row->Bounds.top);
    items_.push_back(std::move(item));
  }
  for (int i = 0; i < rows->RowCount(); ++i) {
    TcxCustomGridRecordViewInfo* row = rows->Items(i);
    // An index can have no view info, and such a row gets no indicator cell.
    if (!row) continue;
    auto item = std::make_unique<TcxGridIndicatorRowItemViewInfo>(this, row);
    // Top and height come from the row itself, which keeps the cell level with it even when rows
    // differ in height.
    item->Calculate(ALeft, row->Bounds.top, width, row->Bounds.bottom - row->Bounds.top);
    items_.push_back(std::move(item));
  }
}

// --- Group footers ---

TRENVIK_IMPLEMENT_CLASS(TcxGridRowFooterCellViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridRowFooterViewInfo)
TRENVIK_IMPLEMENT_CLASS(TcxGridRowFootersViewInfo)

TcxGridRowFooterCellViewInfo::TcxGridRowFooterCellViewInfo(TcxGridRowFooterViewInfo* AFooter, TcxGridColumn* AColumn)
    : TcxGridFooterCellViewInfo(AFooter, AColumn) {
  TcxDataSummary* summary = AFooter->TableView()->DataController()->Summary();
  // Looked up once, at construction. -1 stands for a column without a summary in this footer and
  // also for a data controller without a summary object.
  summaryItemIndex_ = summary ? summary->GetGroupFooterItemIndex(AFooter->SummaryLevel(), AColumn) : -1;
}

TcxGridRowFooterViewInfo* TcxGridRowFooterCellViewInfo::RowFooter() const {
  // Holds because these cells are created by TcxGridRowFooterViewInfo::CreateItem, which passes
  // itself as the container.
  return static_cast<TcxGridRowFooterViewInfo*>(Container());
}

String TcxGridRowFooterCellViewInfo::GetText() {
  String text;
  // Also protects the call below, since a missing summary object leaves the index at -1 and
  // Summary() is not dereferenced then.
  if (summaryItemIndex_ == -1) return text;
  TcxGridRowFooterViewInfo* footer = RowFooter();
  footer->TableView()->DataController()->Summary()->GetGroupFooterSummaryText(
      footer->RowViewInfo()->GridRecord()->Index(), footer->SummaryLevel(), text, summaryItemIndex_);
  return text;
}

void TcxGridRowFooterCellViewInfo::GetViewParams(TcxStyleParams& AParams) {
  Column()->Styles()->GetFooterParams(RowFooter()->RowViewInfo()->GridRecord(), AParams);
}

TcxGridRowFooterViewInfo::TcxGridRowFooterViewInfo(TcxGridRowFootersViewInfo* AFooters, int ALevelOffset)
    : TcxGridFooterViewInfo(AFooters->RowViewInfo()->TableViewInfo()), footers_(AFooters), levelOffset_(ALevelOffset) {}

TcxCustomGridRowViewInfo* TcxGridRowFooterViewInfo::RowViewInfo() const { return footers_->RowViewInfo(); }

// Turns the offset, counted outwards from the row, into the group level whose summary is shown. A
// row at level 2 with offset 1 gives 1, or 0 under gfVisibleWhenExpanded, where the footer belongs
// to the group one level further out.
int TcxGridRowFooterViewInfo::SummaryLevel() const {
  const int level = RowViewInfo()->Level() - levelOffset_;
  return TableView()->OptionsView()->GroupFooters() == gfVisibleWhenExpanded ? level - 1 : level;
}

int TcxGridRowFooterViewInfo::CalculateWidth() {
  // Uses the level before the shift made in SummaryLevel. With a header width of 500, an indent of
  // 20 and a row at level 2, offset 0 gives 460 and offset 1 gives 480.
  return Header()->HeaderWidth() - TableViewInfo()->LevelIndent() * (RowViewInfo()->Level() - levelOffset_);
}

void TcxGridRowFooterViewInfo::GetViewParams(TcxStyleParams& AParams) {
  TableView()->Styles()->GetFooterParams(RowViewInfo()->GridRecord(), nullptr, AParams);
}

std::unique_ptr<TcxGridColumnHeaderViewInfo> TcxGridRowFooterViewInfo::CreateItem(TcxGridColumn* AColumn) {
  return std::make_unique<TcxGridRowFooterCellViewInfo>(this, AColumn);
}

void TcxGridRowFooterViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  // The height is stored first, the bounds follow, and the cells come last because they are placed
  // within the footer.
  SetPartHeight(CalculateHeight());
  TcxGridFooterViewInfo::Calculate(ALeft, ATop, AWidth, AHeight);
  CalculateItems();
}

TcxGridRowFootersViewInfo::TcxGridRowFootersViewInfo(TcxCustomGridRowViewInfo* ARowViewInfo) : row_(ARowViewInfo) {
  // Runs from the row's own level out to level 0, both included, so a row at level 2 tries offsets
  // 0, 1 and 2. The innermost footer comes first and ends up on top.
  for (int offset = 0; offset <= row_->Level(); ++offset)
    if (row_->HasFooter(offset)) items_.push_back(std::make_unique<TcxGridRowFooterViewInfo>(this, offset));
}

TcxGridRowFootersViewInfo::~TcxGridRowFootersViewInfo() = default;

// Compares the offset and does not use it as an index, because offsets without a footer leave no
// gap in the list. With footers at 0 and 2 the second item has offset 2, and asking for 1 gives
// null.
TcxGridRowFooterViewInfo* TcxGridRowFootersViewInfo::GetFooter(int ALevelOffset) const {
  for (auto& item : items_)
    if (item->LevelOffset() == ALevelOffset) return item.get();
  return nullptr;
}

int TcxGridRowFootersViewInfo::Height() {
  // -1 marks a height that has not been added up yet. Zero cannot serve for that, as it is the
  // true height of a row without footers.
  if (height_ == -1) {
    height_ = 0;
    for (auto& item : items_) height_ += item->CalculateHeight();
  }
  return height_;
}

void TcxGridRowFootersViewInfo::Calculate(int ALeft, int ATop) {
  const int indent = row_->TableViewInfo()->LevelIndent();
  int top = ATop;
  for (auto& item : items_) {
    // ALeft is the edge for offset 0, and outer footers start further left by one indent per
    // level. CalculateWidth grows by the same amount, so the right edges line up: with an indent
    // of 20, offset 1 starts 20 earlier and is 20 wider.
    item->Calculate(ALeft - item->LevelOffset() * indent, top, item->CalculateWidth(), item->CalculateHeight());
    // The next footer begins where this one ends, so the bounds must already be calculated.
    top = item->Bounds.bottom;
  }
}

// The footers do not overlap vertically, so at most one of them contains the point. Null leaves it
// to the caller.
TcxCustomGridHitTest* TcxGridRowFootersViewInfo::GetHitTest(POINT P) {
  for (auto& item : items_)
    if (TcxCustomGridHitTest* hitTest = item->GetHitTest(P)) return hitTest;
  return nullptr;
}
