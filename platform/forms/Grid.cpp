// TCustomGrid: sizes of rows and columns, the current cell, the scrolled origin and cell geometry.
#include <algorithm>

#include "platform/forms/Grids.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TCustomGrid)

TRENVIK_MESSAGE_MAP(TCustomGrid) {
  M.On(WM_VSCROLL, &TCustomGrid::WMVScroll);
  M.On(WM_HSCROLL, &TCustomGrid::WMHScroll);
  M.On(WM_GETDLGCODE, &TCustomGrid::WMGetDlgCode);
  M.On(WM_SETFOCUS, &TCustomGrid::WMFocusChanged);
  M.On(WM_KILLFOCUS, &TCustomGrid::WMFocusChanged);
}

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents});
  options_ = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  SetBounds(Left(), Top(), 320, 120);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // From here on each vector holds one entry per column or row; ColWidths and RowHeights check an
  // index against the counts alone, so a count and its vector must change together.
  colWidths_.assign(static_cast<size_t>(colCount_), defaultColWidth_);
  rowHeights_.assign(static_cast<size_t>(rowCount_), defaultRowHeight_);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style |= WS_VSCROLL | WS_HSCROLL;
  if (borderStyle_ == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// CreateParams turns the border into a window style, so a new value takes effect only when the
// window is created again.
void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  RecreateWnd();
}

// At least one column stays unfixed while there are two or more: with two fixed columns, a count
// of 2 leaves one of them fixed and a count of 1 leaves none. Added columns get the default width.
void TCustomGrid::SetColCount(int Value) {
  Value = std::max(Value, 1);
  colWidths_.resize(static_cast<size_t>(Value), defaultColWidth_);
  colCount_ = Value;
  fixedCols_ = std::min(fixedCols_, Value - 1 < 0 ? 0 : Value - 1);
  FocusCell(std::clamp(col_, fixedCols_, colCount_ - 1), row_, false);
  ClampTopLeft();
  SizesChanged();
}

void TCustomGrid::SetRowCount(int Value) {
  Value = std::max(Value, 1);
  rowHeights_.resize(static_cast<size_t>(Value), defaultRowHeight_);
  rowCount_ = Value;
  fixedRows_ = std::min(fixedRows_, Value - 1 < 0 ? 0 : Value - 1);
  if (row_ >= rowCount_) row_ = rowCount_ - 1;
  // The origin goes back into range before SizesChanged, since UpdateScrollBars measures the
  // visible rows from topRow_.
  ClampTopLeft();
  SizesChanged();
}

// Raising the count pushes the current and the first scrolled column out of the fixed area;
// lowering it leaves both where they are.
void TCustomGrid::SetFixedCols(int Value) {
  fixedCols_ = std::clamp(Value, 0, colCount_ - 1);
  col_ = std::max(col_, fixedCols_);
  leftCol_ = std::max(leftCol_, fixedCols_);
  SizesChanged();
}

void TCustomGrid::SetFixedRows(int Value) {
  fixedRows_ = std::clamp(Value, 0, rowCount_ - 1);
  row_ = std::max(row_, fixedRows_);
  topRow_ = std::max(topRow_, fixedRows_);
  SizesChanged();
}

// This also overwrites widths given to single columns through SetColWidths.
void TCustomGrid::SetDefaultColWidth(int Value) {
  defaultColWidth_ = Value;
  std::fill(colWidths_.begin(), colWidths_.end(), Value);
  SizesChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  defaultRowHeight_ = Value;
  std::fill(rowHeights_.begin(), rowHeights_.end(), Value);
  SizesChanged();
}

int TCustomGrid::ColWidths(int Index) const {
  return Index >= 0 && Index < colCount_ ? colWidths_[static_cast<size_t>(Index)] : defaultColWidth_;
}

void TCustomGrid::SetColWidths(int Index, int Value) {
  if (Index < 0 || Index >= colCount_) return;
  // A column of width 0 still takes up its grid line in ColLeft.
  colWidths_[static_cast<size_t>(Index)] = std::max(Value, 0);
  SizesChanged();
}

int TCustomGrid::RowHeights(int Index) const {
  return Index >= 0 && Index < rowCount_ ? rowHeights_[static_cast<size_t>(Index)] : defaultRowHeight_;
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (Index < 0 || Index >= rowCount_) return;
  rowHeights_[static_cast<size_t>(Index)] = std::max(Value, 0);
  SizesChanged();
}

void TCustomGrid::SetGridLineWidth(int Value) {
  gridLineWidth_ = std::max(Value, 0);
  SizesChanged();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  options_ = Value;
  if (!options_.Contains(goEditing)) HideEditor();
  Invalidate();
}

// Fixed cells first, then the scrolled ones from the top-left non-fixed cell.
int TCustomGrid::ColLeft(int ACol) const {
  // With one fixed column, widths of 64, lines of 1 and leftCol_ 3, column 0 is at 0, column 3 at
  // 65 and column 4 at 130. Columns 1 and 2 are scrolled away and give -1, which callers must not
  // take for a position.
  int x = 0;
  if (ACol < fixedCols_) {
    for (int c = 0; c < ACol; ++c) x += ColWidths(c) + gridLineWidth_;
    return x;
  }
  for (int c = 0; c < fixedCols_; ++c) x += ColWidths(c) + gridLineWidth_;
  if (ACol < leftCol_) return -1;
  for (int c = leftCol_; c < ACol; ++c) x += ColWidths(c) + gridLineWidth_;
  return x;
}

int TCustomGrid::RowTop(int ARow) const {
  int y = 0;
  if (ARow < fixedRows_) {
    for (int r = 0; r < ARow; ++r) y += RowHeights(r) + gridLineWidth_;
    return y;
  }
  for (int r = 0; r < fixedRows_; ++r) y += RowHeights(r) + gridLineWidth_;
  if (ARow < topRow_) return -1;
  for (int r = topRow_; r < ARow; ++r) y += RowHeights(r) + gridLineWidth_;
  return y;
}

RECT TCustomGrid::CellRect(int ACol, int ARow) {
  if (ACol < 0 || ACol >= colCount_ || ARow < 0 || ARow >= rowCount_) return RECT{};
  int x = ColLeft(ACol), y = RowTop(ARow);
  RECT client = ClientRect();
  // A negative position is the scrolled-away mark of ColLeft and RowTop. A cell cut by the
  // client's edge keeps its full size here; grid lines are left out.
  if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return RECT{};
  return RECT{x, y, x + ColWidths(ACol), y + RowHeights(ARow)};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  ACol = ARow = -1;
  for (int c = 0; c < colCount_; ++c) {
    // ColLeft gives -1 for these columns, and the test below would accept that as a real position
    // near the left edge.
    if (c >= fixedCols_ && c < leftCol_) continue;
    int x = ColLeft(c);
    // The line after a cell counts as part of it, so a click on a line still finds a cell.
    if (X >= x && X < x + ColWidths(c) + gridLineWidth_) {
      ACol = c;
      break;
    }
  }
  for (int r = 0; r < rowCount_; ++r) {
    if (r >= fixedRows_ && r < topRow_) continue;
    int y = RowTop(r);
    if (Y >= y && Y < y + RowHeights(r) + gridLineWidth_) {
      ARow = r;
      break;
    }
  }
}

// Non-fixed rows wholly shown from the top row.
int TCustomGrid::VisibleRowCount() {
  // With 75 pixels left, rows of 24 and lines of 1, h goes 75, 50, 25, 0 and three rows count. The
  // last one needs room for itself but not for its line.
  int h = ClientRect().bottom - RowTop(topRow_), n = 0;
  for (int r = topRow_; r < rowCount_ && h >= RowHeights(r); ++r, ++n) h -= RowHeights(r) + gridLineWidth_;
  // At least 1 even when the top row does not fit, so a page step still moves.
  return std::max(n, 1);
}

int TCustomGrid::VisibleColCount() {
  int w = ClientRect().right - ColLeft(leftCol_), n = 0;
  for (int c = leftCol_; c < colCount_ && w >= ColWidths(c); ++c, ++n) w -= ColWidths(c) + gridLineWidth_;
  return std::max(n, 1);
}

void TCustomGrid::ClampTopLeft() {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, colCount_ - 1));
}

void TCustomGrid::SetTopRow(int Value) {
  int old = topRow_;
  topRow_ = Value;
  ClampTopLeft();
  // The comparison follows the clamping, so scrolling on at either end repaints nothing.
  if (topRow_ != old) TopLeftChanged();
}

void TCustomGrid::SetLeftCol(int Value) {
  int old = leftCol_;
  leftCol_ = Value;
  ClampTopLeft();
  if (leftCol_ != old) TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {
  // The editor was placed over the cell's old rectangle, which no longer holds once the origin
  // moves.
  if (editorShown_) HideEditor();
  Invalidate();
  UpdateScrollBars();
}

void TCustomGrid::UpdateScrollBars() {
  // The setters may run before there is a window.
  if (!HandleAllocated()) return;
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = fixedRows_;
  // The range includes nMax, so the thumb stops at nMax - nPage + 1. With 5 rows and a page of 3
  // that is 2, the same limit as rowCount_ - page in WMVScroll.
  si.nMax = rowCount_ - 1;
  si.nPage = static_cast<UINT>(VisibleRowCount());
  si.nPos = topRow_;
  SetScrollInfo(WindowHandle(), SB_VERT, &si, TRUE);
  si.nMin = fixedCols_;
  si.nMax = colCount_ - 1;
  si.nPage = static_cast<UINT>(VisibleColCount());
  si.nPos = leftCol_;
  SetScrollInfo(WindowHandle(), SB_HORZ, &si, TRUE);
}

// What the rows and columns take changed: what shows them, and the scroll bars with it.
void TCustomGrid::SizesChanged() {
  Invalidate();
  UpdateScrollBars();
}

void TCustomGrid::Resize() {
  inherited::Resize();
  // The page sizes depend on the client area.
  UpdateScrollBars();
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool Show) {
  ACol = std::clamp(ACol, fixedCols_, std::max(fixedCols_, colCount_ - 1));
  ARow = std::clamp(ARow, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  // The same cell returns before the editor is touched, so an edit in progress stays open.
  if (ACol == col_ && ARow == row_) return;
  // The editor's text is taken before the cell is left, so a bound grid writes it to its record.
  bool editing = editorShown_;
  if (editing) {
    UpdateEditText(true);
    HideEditor();
  }
  // SelectCell is asked while col_ and row_ still name the old cell. On refusal the editor, closed
  // above, opens again there.
  if (!SelectCell(ACol, ARow)) {
    if (editing) ShowEditor();
    return;
  }
  // The old cell is invalidated before col_ and row_ change and the new one after any scrolling,
  // as CellRect depends on the origin.
  InvalidateCell(col_, row_);
  if (options_.Contains(goRowSelect)) InvalidateRow(row_);
  col_ = ACol;
  row_ = ARow;
  if (Show) ShowCurrent();
  InvalidateCell(col_, row_);
  if (options_.Contains(goRowSelect)) InvalidateRow(row_);
  // The editor comes last because ShowEditor places it by the current cell's rectangle, which
  // ShowCurrent may have moved.
  if (editing || options_.Contains(goAlwaysShowEditor)) ShowEditor();
}

void TCustomGrid::ShowCurrent() {
  // Scrolling back jumps straight to the cell, while scrolling forward goes one row at a time,
  // because the number of visible rows changes with the heights below each new top row. It ends at
  // the latest with the current row on top.
  if (row_ < topRow_) SetTopRow(row_);
  while (row_ >= topRow_ + VisibleRowCount() && topRow_ < row_) SetTopRow(topRow_ + 1);
  if (col_ < leftCol_) SetLeftCol(col_);
  while (col_ >= leftCol_ + VisibleColCount() && leftCol_ < col_) SetLeftCol(leftCol_ + 1);
}

// Neither scrolls nor touches the editor; whole rows are invalidated whatever goRowSelect says.
void TCustomGrid::SetCurrent(int ACol, int ARow) {
  InvalidateCell(col_, row_);
  InvalidateRow(row_);
  col_ = std::clamp(ACol, fixedCols_, std::max(fixedCols_, colCount_ - 1));
  row_ = std::clamp(ARow, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  InvalidateCell(col_, row_);
  InvalidateRow(row_);
}

void TCustomGrid::MoveRowBy(int Delta) { FocusCell(col_, row_ + Delta, true); }

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (!HandleAllocated()) return;
  RECT r = CellRect(ACol, ARow);
  if (r.right > r.left) InvalidateRect(WindowHandle(), &r, FALSE);
}

void TCustomGrid::InvalidateRow(int ARow) {
  if (!HandleAllocated()) return;
  // The rectangle starts at the leftmost shown column and is stretched to the client's right edge.
  // For a row out of view CellRect is empty, so bottom equals top and nothing is invalidated.
  RECT r = CellRect(fixedCols_ > 0 ? 0 : leftCol_, ARow);
  r.right = ClientRect().right;
  if (r.bottom > r.top) InvalidateRect(WindowHandle(), &r, FALSE);
}

void TCustomGrid::WMVScroll(TMessage& Message) {
  WORD code = LOWORD(Message.WParam);
  int page = VisibleRowCount();
  int to = topRow_;
  switch (code) {
    case SB_LINEUP:
      to -= 1;
      break;
    case SB_LINEDOWN:
      to += 1;
      break;
    case SB_PAGEUP:
      to -= page;
      break;
    case SB_PAGEDOWN:
      to += page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      to = HIWORD(Message.WParam);
      break;
    case SB_TOP:
      to = fixedRows_;
      break;
    case SB_BOTTOM:
      to = rowCount_ - page;
      break;
    default:
      break;
  }
  // Stops scrolling down once the last page is shown; SetTopRow sees to the lower bound.
  SetTopRow(std::min(to, std::max(fixedRows_, rowCount_ - page)));
  Message.Result = 0;
}

void TCustomGrid::WMHScroll(TMessage& Message) {
  WORD code = LOWORD(Message.WParam);
  int to = leftCol_;
  // A page step moves by one column, just as a line step does.
  if (code == SB_LINELEFT || code == SB_PAGELEFT) to -= 1;
  if (code == SB_LINERIGHT || code == SB_PAGERIGHT) to += 1;
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) to = HIWORD(Message.WParam);
  SetLeftCol(to);
  Message.Result = 0;
}

// The current cell is drawn one way with the focus and another without.
void TCustomGrid::WMFocusChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  InvalidateCell(col_, row_);
}

void TCustomGrid::WMGetDlgCode(TMessage& Message) {
  // Dialog navigation would otherwise take the arrows before KeyDown sees them. Tab is claimed
  // only with goTabs, so without it Tab still leaves the grid.
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (options_.Contains(goTabs) ? DLGC_WANTTAB : 0);
}
