/*
 * Keeps docked toolbars in rows along one side of a form and works out where each bar sits.
 * Inserting, moving or removing a bar changes the rows, and UpdateDock then lays them out, sets
 * the dock's thickness from them and lets the bars adjust their size grips. The rows hold plain
 * pointers to bar windows they do not own, so both sides must let go before the dock dies. A flag
 * keeps the size changes made during an update from starting another one.
 */
#include "dx/bars/dxBarDockControl.h"

#include <algorithm>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxDockControl)

TRENVIK_MESSAGE_MAP(TdxDockControl) {
  M.On(WM_ERASEBKGND, &TdxDockControl::WMEraseBkgnd);
  M.On(WM_LBUTTONDBLCLK, &TdxDockControl::WMLButtonDblClk);
  M.On(WM_NCCALCSIZE, &TdxDockControl::WMNCCalcSize);
  M.On(WM_NCPAINT, &TdxDockControl::WMNCPaint);
  M.On(WM_MOUSEACTIVATE, &TdxDockControl::WMMouseActivate);
  M.On(WM_RBUTTONDOWN, &TdxDockControl::WMRButtonDown);
  M.On(WM_SIZE, &TdxDockControl::WMSize);
}

namespace {

// How far outside a dock a dragged bar is still taken in, and the band that means a new row.
constexpr int kDockZone = 23;
constexpr int kNewRowBand = 5;
// Length along the row set aside for a bar's mark, both in its least length and when it is
// measured with links hidden.
constexpr int kDockMarkLength = 11;

TAlign AlignOfSide(TdxBarDockingStyle Side) {
  switch (Side) {
    case dsLeft:
      return alLeft;
    case dsRight:
      return alRight;
    case dsBottom:
      return alBottom;
    default:
      return alTop;
  }
}

}  // namespace

// The dock starts with no thickness, so it takes no room on the form until a bar is laid out in
// it.
TdxDockControl::TdxDockControl(TdxBarManager* AManager, TdxBarDockingStyle ASide)
    : TCustomControl(AManager), manager_(AManager), side_(ASide) {
  TControlStyle style = ControlStyle();
  style.Include(csNoDesignVisible);
  style.Exclude(csCaptureMouse);
  SetControlStyle(style);
  SetParentColor(true);
  if (IsVertical())
    SetWidth(0);
  else
    SetHeight(0);
  SetAlign(AlignOfSide(ASide));
  if (TCustomForm* form = AManager->ParentForm()) SetParent(form);
}

// Without a manager the layout methods return at once; the side is a starting value.
TdxDockControl::TdxDockControl(TComponent* AOwner) : TCustomControl(AOwner), manager_(nullptr), side_(dsTop) {
  TControlStyle style = ControlStyle();
  style.Exclude(csCaptureMouse);
  SetControlStyle(style);
  SetParentColor(true);
  SetHeight(0);
}

TdxDockControl::~TdxDockControl() { ForgetRows(); }

void TdxDockControl::ForgetRows() {
  // The form may free its docks (and their bar windows with them) before the manager goes.
  for (auto& row : rows_)
    for (TdxDockCol& col : row->Cols) col.BarControl->ForgetDock();
  // Cleared only after the bars have let go, since the loop above reads the rows.
  rows_.clear();
  if (manager_ && manager_->Bars()) manager_->Bars()->ForgetDock(this);
}

void TdxDockControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (Visible()) Params.Style |= WS_VISIBLE;
  Params.ExStyle = 0;
  // Without CS_DBLCLKS Windows would send no WM_LBUTTONDBLCLK, and the double click into
  // customizing would not arrive.
  Params.WindowClass.style = CS_DBLCLKS;
}

void TdxDockControl::WMEraseBkgnd(TMessage& Message) {
  RECT r = ClientRect();
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(reinterpret_cast<HDC>(Message.WParam), &r, brush);
  DeleteObject(brush);
  // A nonzero result tells Windows that the background is already erased.
  Message.Result = 1;
}

void TdxDockControl::WMMouseActivate(TMessage& Message) {
  if (!manager_ || manager_->IsDesigning()) {
    inherited::Dispatch(Message);
    return;
  }
  // A click on the dock does not activate the form; the form is only raised to the top of the
  // window order, still without activation.
  Message.Result = MA_NOACTIVATE;
  if (TCustomForm* form = manager_->ParentForm(); form && form->HandleAllocated())
    SetWindowPos(form->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A double click on a dock is the quickest way into customizing.
void TdxDockControl::WMLButtonDblClk(TMessage& Message) {
  if (manager_ && manager_->CanCustomize() && !manager_->IsDesigning()) {
    manager_->SetCustomizing(true);
    return;
  }
  inherited::Dispatch(Message);
}

void TdxDockControl::WMNCCalcSize(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!SunkenBorder()) return;
  // With a nonzero WParam, LParam points to NCCALCSIZE_PARAMS, whose first rectangle is the one to
  // shrink; otherwise it points to a plain RECT.
  RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                           : reinterpret_cast<RECT*>(Message.LParam);
  InflateRect(r, -1, -1);
}

void TdxDockControl::WMNCPaint(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!SunkenBorder()) return;
  // A window DC is needed because the edge lies in the border that WMNCCalcSize took from the
  // client area.
  HDC dc = GetWindowDC(Handle());
  RECT r{0, 0, Width(), Height()};
  DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  ReleaseDC(Handle(), dc);
}

// The border takes a pixel on both sides: rows of 26 give 28. With no rows the size stays 0, so an
// empty dock does not show a bare border.
int TdxDockControl::GetDockSize() const {
  int rows = GetRowsSize();
  return rows > 0 && SunkenBorder() ? rows + 2 : rows;
}

void TdxDockControl::UpdateDockColor() {
  if (!manager_ || manager_->AutoDockColor())
    SetParentColor(true);
  else
    SetColor(manager_->DockColor());
}

// Returns -1 when the bar is in none of the rows.
int TdxDockControl::RowOf(const TdxBarControl* Control) const {
  for (int r = 0; r < RowCount(); ++r)
    for (const TdxDockCol& col : rows_[r]->Cols)
      if (col.BarControl == Control) return r;
  return -1;
}

namespace {

// The thickest bar decides; a row without bars counts as 0, so rows kept empty during loading add
// no size.
int RowThickness(const TdxDockRow& Row, bool Vertical) {
  int thickness = 0;
  for (const TdxDockCol& col : Row.Cols)
    thickness = std::max(thickness, Vertical ? col.BarControl->Width() : col.BarControl->Height());
  return thickness;
}

}  // namespace

int TdxDockControl::GetRowsSize() const {
  int size = 0;
  for (const auto& row : rows_) size += RowThickness(*row, IsVertical());
  return size;
}

// An index out of range gives an empty rectangle. The start is the sum of the rows before it: with
// rows of 26 and 30, row 1 covers 26 to 56 across the dock.
RECT TdxDockControl::GetRowRect(int Row) const {
  if (Row < 0 || Row >= RowCount()) return RECT{};
  RECT client = const_cast<TdxDockControl*>(this)->ClientRect();
  int start = 0;
  for (int r = 0; r < Row; ++r) start += RowThickness(*rows_[r], IsVertical());
  int thickness = RowThickness(*rows_[Row], IsVertical());
  return IsVertical() ? RECT{start, 0, start + thickness, client.bottom} : RECT{0, start, client.right, start + thickness};
}

RECT TdxDockControl::GetDockingZone() const {
  RECT r;
  GetWindowRect(const_cast<TdxDockControl*>(this)->Handle(), &r);
  // A vertical dock widens only to its left and right, a horizontal one on all four sides.
  InflateRect(&r, kDockZone, IsVertical() ? 0 : kDockZone);
  return r;
}

// Walks the zones across the dock: one before the first row, the rows themselves, and one after
// the last. Each zone is cut into a part that joins this row, a narrow band that means a new row,
// and a part that leads to the next row.
int TdxDockControl::FindRow(POINT ScreenPoint, bool& NewRow) const {
  NewRow = true;
  if (rows_.empty()) return 0;
  POINT p = const_cast<TdxDockControl*>(this)->ScreenToClient(ScreenPoint);
  int across = IsVertical() ? p.x : p.y;
  RECT client = const_cast<TdxDockControl*>(this)->ClientRect();
  int clientSize = IsVertical() ? client.right : client.bottom;
  int rowsSize = GetRowsSize();
  int count = RowCount();
  for (int r = -1; r <= count; ++r) {
    int start, end;
    if (r == -1) {
      start = IsLeading() ? -kDockZone : clientSize - rowsSize - kDockZone;
      end = start + kDockZone;
    } else if (r == count) {
      start = IsLeading() ? rowsSize : clientSize;
      end = start + kDockZone;
    } else {
      RECT row = GetRowRect(r);
      start = IsVertical() ? row.left : row.top;
      end = IsVertical() ? row.right : row.bottom;
    }
    // The band begins (23 - 5) / 2 = 9 pixels into the zone, counted from the far edge for right
    // and bottom docks. In a top dock with one row of 26, 5 across joins row 0, while 11 falls in
    // the band 9 to 14 and gives a new row 1.
    int bandStart = IsLeading() ? start + (kDockZone - kNewRowBand) / 2 : end - (kDockZone - kNewRowBand) / 2 - kNewRowBand;
    int bandEnd = bandStart + kNewRowBand;
    if (across >= start && across < bandStart) {
      NewRow = false;
      if (r < 0 || r >= count) break;
      return r;
    }
    if (across >= bandStart && across < bandEnd) {
      NewRow = true;
      return std::clamp(r + 1, 0, count);
    }
    if (across >= bandEnd && across < end) {
      // Past the last row's band the bar starts a new last row.
      NewRow = r + 1 >= count;
      return std::min(r + 1, count);
    }
  }
  // Reached from the outer part of the two edge zones and from points beyond every zone: the bar
  // gets a new first or last row.
  NewRow = true;
  return across < rowsSize ? 0 : count;
}

// Compares with the positions stored in the bars, not with their present bounds. A bar goes before
// the first one at or past the point: with bars at 0, 100 and 200, a point at 100 gives index 1.
int TdxDockControl::FindColumn(int Row, POINT ScreenPoint) const {
  POINT p = const_cast<TdxDockControl*>(this)->ScreenToClient(ScreenPoint);
  int along = IsVertical() ? p.y : p.x;
  const auto& cols = rows_[Row]->Cols;
  for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
    TdxBar* bar = cols[i].BarControl->Bar();
    if ((IsVertical() ? bar->DockedTop() : bar->DockedLeft()) >= along) return i;
  }
  return static_cast<int>(cols.size());
}

void TdxDockControl::InsertBar(TdxBarControl* Control, POINT ScreenPoint, bool Shown, bool Realign) {
  TdxBar* bar = Control->Bar();
  int row;
  bool newRow;
  if (Shown) {
    row = bar->Row();
    newRow = bar->OneOnRow();
  } else {
    row = FindRow(ScreenPoint, newRow);
  }
  // A bar that wants the whole row never joins others, whatever the point or the stored layout
  // says.
  if (bar->WholeRow()) newRow = true;
  // A stored layout shows its bars in the file's order, not their rows': the rows up to a bar's
  // stored number are kept empty for the bars still to come, and a bar coming for such a row takes
  // it (the rows left empty go at the next layout).
  // No more rows are kept than the manager has bars: the file may give any number.
  const bool loading = Shown && manager_ && manager_->Bars()->Loading();
  // With 6 bars, a stored row of 3 keeps rows 0 to 3, and a stored row of 1000 keeps only 6. A
  // negative row keeps none and is clamped to 0 below.
  const int rowsToKeep = loading ? std::min(row, manager_->Bars()->Count() - 1) + 1 : 0;
  while (RowCount() < rowsToKeep) rows_.push_back(std::make_unique<TdxDockRow>());
  row = std::clamp(row, 0, RowCount());
  if (row >= RowCount()) newRow = true;
  // An empty kept row already gives the bar a row to itself; inserting another would push the
  // later rows off their stored numbers.
  if (loading && row < RowCount() && rows_[row]->Cols.empty()) newRow = false;
  // A row held by a whole-row bar cannot be shared, so the new bar gets a row of its own just
  // before it.
  if (!newRow)
    for (const TdxDockCol& col : rows_[row]->Cols)
      if (col.BarControl->Bar()->WholeRow()) newRow = true;
  // The wanted place is kept in client coordinates and not before the start of the row; LayoutRow
  // fits it to the other bars later.
  POINT p = ScreenToClient(ScreenPoint);
  if (IsVertical())
    p.y = std::max<LONG>(p.y, 0);
  else
    p.x = std::max<LONG>(p.x, 0);
  if (newRow) {
    rows_.insert(rows_.begin() + row, std::make_unique<TdxDockRow>());
    rows_[row]->Cols.push_back(TdxDockCol{Control, p});
  } else {
    auto& cols = rows_[row]->Cols;
    cols.insert(cols.begin() + FindColumn(row, ScreenPoint), TdxDockCol{Control, p});
  }
  if (Realign) UpdateDock();
}

void TdxDockControl::RemoveBar(TdxBarControl* Control, bool Realign) {
  for (auto it = rows_.begin(); it != rows_.end(); ++it) {
    auto& cols = (*it)->Cols;
    auto col = std::find_if(cols.begin(), cols.end(), [Control](const TdxDockCol& c) { return c.BarControl == Control; });
    if (col == cols.end()) continue;
    cols.erase(col);
    // A row goes with its last bar. Erasing it invalidates the loop's iterator, so the loop has to
    // end here.
    if (cols.empty()) rows_.erase(it);
    break;
  }
  if (Realign) UpdateDock();
}

// The bar leaves first, so FindRow and FindColumn judge the rows without it; the layout runs once,
// after the insertion.
void TdxDockControl::MoveBar(TdxBarControl* Control, POINT ScreenPoint) {
  RemoveBar(Control, false);
  InsertBar(Control, ScreenPoint, false, true);
}

// Gives the shortest and the full length of the bar along the row. A bar without a mark that is
// able to shrink needs room for one once it does: 40 and 200 become 51 and 200, before any frame.
TdxDockControl::TBarExtent TdxDockControl::ExtentOf(TdxBarControl* Control) const {
  int frame = IsVertical() ? Control->Bar()->GetFloatBorderHeight(side_) : Control->Bar()->GetFloatBorderWidth(side_);
  TBarExtent e{Control->GetMinLength() + frame, Control->GetFullLength() + frame};
  if (!Control->HasMark() && e.minLen != e.fullLen) e.minLen += kDockMarkLength;
  return e;
}

int TdxDockControl::ThicknessFor(TdxBarControl* Control, int Length) const {
  TdxBar* bar = Control->Bar();
  int frameAlong = IsVertical() ? bar->GetFloatBorderHeight(side_) : bar->GetFloatBorderWidth(side_);
  int frameAcross = IsVertical() ? bar->GetFloatBorderWidth(side_) : bar->GetFloatBorderHeight(side_);
  // The frame comes off the length before measuring and its other dimension is added to the
  // result. With a length of 200, a frame of 10 along the row and hidden links in the standard
  // style, 200 - 10 - 11 = 179 is left for the items.
  int length = Length - frameAlong;
  if (Control->HasHiddenLinks() && manager_ && manager_->Style() == bmsStandard) length -= kDockMarkLength;
  SIZE size = Control->GetSizeForWidth(length);
  return (IsVertical() ? size.cx : size.cy) + frameAcross;
}

// Expects at least one bar, since it reads the first one directly. Lengths and starts are worked
// out first for the whole row, and the bars are moved only at the end, when the common thickness
// is known.
void TdxDockControl::LayoutRow(TdxDockRow& Row, int RowStart) {
  RECT client = ClientRect();
  int rowLength = IsVertical() ? client.bottom : client.right;
  auto& cols = Row.Cols;
  int n = static_cast<int>(cols.size());
  std::vector<TBarExtent> ext(n);
  std::vector<int> start(n), length(n), thickness(n);
  int sumFull = 0;
  for (int i = 0; i < n; ++i) {
    // The mark from the last layout must not influence this one, so the bars start as if nothing
    // were hidden.
    cols[i].BarControl->SetHasHiddenLinks(false);
    ext[i] = ExtentOf(cols[i].BarControl);
    sumFull += ext[i].fullLen;
  }
  auto along = [&](const POINT& p) { return IsVertical() ? p.y : p.x; };
  // Looking at the first bar is enough, because InsertBar gives a whole-row bar a row to itself.
  if (cols[0].BarControl->Bar()->WholeRow()) {
    start[0] = 0;
    length[0] = std::max(rowLength, ext[0].minLen);
    cols[0].BarControl->SetHasHiddenLinks(!cols[0].BarControl->Wraps() && length[0] < ext[0].fullLen);
    thickness[0] = ThicknessFor(cols[0].BarControl, length[0]);
  } else if (rowLength < sumFull) {
    // Too little room: bars are placed from the last to the first, and each may push into those
    // before it down to their least lengths. In a row of 300 with two bars of 200 (least 50) at 0
    // and 150, the second gets 150 to 300 and the first 0 to 150, both shortened.
    int right = rowLength;
    for (int i = n - 1; i >= 0; --i) {
      int minBefore = 0, fullBefore = 0;
      for (int j = 0; j < i; ++j) {
        minBefore += ext[j].minLen;
        fullBefore += ext[j].fullLen;
      }
      int pos = std::clamp(static_cast<int>(along(cols[i].Pos)), minBefore, std::max(minBefore, fullBefore));
      int avail = right - pos;
      TdxBarControl* control = cols[i].BarControl;
      if (avail < ext[i].fullLen) {
        // A bar that wraps, or whose least length is its full one, hides no links when it is short
        // of room.
        control->SetHasHiddenLinks(!(control->Wraps() || ext[i].minLen == ext[i].fullLen));
        length[i] = std::max(ext[i].minLen, avail);
      } else {
        length[i] = ext[i].fullLen;
      }
      // The first bar takes any gap left before its neighbour.
      if (i == 0 && length[i] < right) length[i] = right;
      start[i] = std::clamp(right - length[i], minBefore, std::max(minBefore, fullBefore));
      right -= length[i];
      thickness[i] = ThicknessFor(control, length[i]);
    }
  } else {
    // All bars fit at full length. Going from the last to the first, a bar keeps its wanted place
    // unless it would overlap the next one or leave too little room for those before it. In a row
    // of 500 with two bars of 200 at 50 and 100, the second moves to 200 and the first to 0.
    int right = rowLength;
    for (int i = n - 1; i >= 0; --i) {
      int fullBefore = 0;
      for (int j = 0; j < i; ++j) fullBefore += ext[j].fullLen;
      length[i] = ext[i].fullLen;
      int s = along(cols[i].Pos);
      // Compared so that a stored position far past the row cannot overflow.
      if (s > right - length[i]) s = right - length[i];
      start[i] = std::max(s, fullBefore);
      right = start[i];
      thickness[i] = ThicknessFor(cols[i].BarControl, length[i]);
    }
  }
  // A bar that uses the rest space stretches from the end of the bar before it to the start of the
  // next, or to the end of the row.
  for (int i = 0; i < n; ++i) {
    if (!cols[i].BarControl->Bar()->UseRestSpace()) continue;
    start[i] = i == 0 ? 0 : start[i - 1] + length[i - 1];
    int end = i + 1 < n ? start[i + 1] : rowLength;
    length[i] = std::max(end - start[i], ext[i].minLen);
  }
  int rowThickness = 0;
  for (int i = 0; i < n; ++i) rowThickness = std::max(rowThickness, thickness[i]);
  for (int i = 0; i < n; ++i) {
    TdxBarControl* control = cols[i].BarControl;
    // A last bar with hidden links runs on to the end of the row, so no gap is left beside it.
    if (i == n - 1 && control->HasHiddenLinks()) length[i] = std::max(rowLength - start[i], ext[i].minLen);
    // Measured again because the steps above may have changed the length since the last
    // measurement; the row's thickness is no longer affected.
    ThicknessFor(control, length[i]);
    RECT bounds = IsVertical() ? RECT{RowStart, start[i], RowStart + rowThickness, start[i] + length[i]}
                               : RECT{start[i], RowStart, start[i] + length[i], RowStart + rowThickness};
    if (control->Left() != bounds.left || control->Top() != bounds.top || control->Width() != bounds.right - bounds.left ||
        control->Height() != bounds.bottom - bounds.top)
      control->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    // Runs even when the bounds stayed the same, since the hidden links may have changed.
    control->CalcItemRects();
  }
}

void TdxDockControl::LayoutRows() {
  if (!manager_) return;
  TCustomForm* form = manager_->ParentForm();
  if (rows_.empty() || !form || form->ComponentState().Contains(csDestroying)) return;
  // The rows kept empty for bars still to come must survive until loading ends, so nothing is laid
  // out or dropped before then.
  if (manager_->Bars()->Loading()) return;
  // LayoutRow reads the first bar of a row, so empty rows have to go before the loop.
  std::erase_if(rows_, [](const std::unique_ptr<TdxDockRow>& Row) { return Row->Cols.empty(); });
  int rowStart = 0;
  for (auto& row : rows_) {
    LayoutRow(*row, rowStart);
    // Measured after LayoutRow, which has just given the bars their common thickness.
    rowStart += RowThickness(*row, IsVertical());
  }
  Invalidate();
}

void TdxDockControl::UpdateSize() {
  const int size = GetDockSize();
  // With the thickness unchanged nothing has moved, so open menus stay open.
  if (size == (IsVertical() ? Width() : Height())) return;
  if (IsVertical())
    SetWidth(size);
  else
    SetHeight(size);
  CloseMovedChain();
}

void TdxDockControl::CloseMovedChain() {
  TCustomdxBarControl* active = ActiveBarControl();
  // While the manager follows a font change, the resizing leaves the open chain alone.
  if (!active || (manager_ && manager_->FollowingFont())) return;
  TCustomdxBarControl* outermost = active;
  while (outermost->ParentBarControl()) outermost = outermost->ParentBarControl();
  // The quick-customizing window stays; so does a menu the mouse is working in (it holds the capture).
  if (dynamic_cast<TdxBarQuickControl*>(outermost)) return;
  if (active->HandleAllocated() && GetCapture() == active->Handle()) return;
  active->Close();
}

void TdxDockControl::WMSize(TMessage& Message) {
  inherited::Dispatch(Message);
  // The form aligned the dock anew: the rows take the new length.
  if (!updating_) UpdateDock();
}

void TdxDockControl::UpdateDock() {
  if (!manager_) return;
  TCustomForm* form = manager_->ParentForm();
  if (!form || form->ComponentState().Contains(csDestroying) || manager_->LockUpdate() || updating_) return;
  // Setting the size below sends WM_SIZE back to this dock; the flag stops WMSize from starting a
  // nested update and is restored on every way out.
  TValueScope updating(updating_, true);
  {
    // Each bar placed would align the dock's children anew: the dock aligns them once, after the last.
    DisableAlign();
    // Aligning is switched on again at the end of this block, even after an exception, and before
    // the dock changes its own size.
    TScopeExit aligned([this] { EnableAlign(); });
    LayoutRows();
  }
  UpdateSize();
  // A status bar's size grip depends on where the rows ended up; its frame takes room from them.
  bool gripChanged = false;
  // The |= does not short-circuit, so UpdateSizeGrip runs for every bar even after one has
  // reported a change.
  for (const auto& row : rows_)
    for (const TdxDockCol& col : row->Cols) gripChanged |= col.BarControl->UpdateSizeGrip();
  if (gripChanged) LayoutRows();
}
