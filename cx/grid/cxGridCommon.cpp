/*
 * Supplies the hit-test registry, the cursors and the shared behaviour of laid-out cells.
 * Calculate works out a cell's parameters and then its bounds; GetHitTest, the mouse methods and
 * painting all rely on those bounds. Mouse methods work through SetState, which repaints the cell
 * and starts or stops mouse tracking. Paint makes a painter for one pass, which reads everything
 * from the cell and lets custom drawing step in before the default content. The registry must be
 * initialized on a thread before that thread asks for a hit test.
 */
#include "cx/grid/cxGridCommon.h"

#include <array>
#include <map>

#include "cx/grid/cxGridCustomDraw.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomGridHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxGridNoneHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridViewHitTest)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridCellViewInfo)

TcxButtonState CellStateToButtonState(TcxGridCellState AState) {
  // Selected here means lit under the pointer, hence the hot button look.
  switch (AState) {
    case gcsSelected:
      return cxbsHot;
    case gcsPressed:
      return cxbsPressed;
    default:
      return cxbsNormal;
  }
}

// --- Hit-test registry ---

namespace {

using THitTests = std::map<TClass, std::unique_ptr<TcxCustomGridHitTest>>;
// Only the thread that started the module has a registry.
thread_local std::unique_ptr<THitTests> t_hitTests;

// The order must follow the crGrid constants, because each cursor is registered under
// crGridHorzSize plus its index: CXGRID_DRAG at index 4 becomes 4001 + 4 = 4005, which is
// crGridDrag.
constexpr std::array<const Char*, 6> kCursorNames = {
    u"CXGRID_HORZSIZECURSOR", u"CXGRID_VERTSIZECURSOR", u"CXGRID_REMOVECURSOR",
    u"CXGRID_NODROPCURSOR",   u"CXGRID_DRAG",           u"CXGRID_MULTIDRAG"};

}  // namespace

TcxCustomGridHitTest* GetGridHitTest(TClass AClass, POINT P) {
  if (!t_hitTests) throw EInvalidOperation(S("Grid hit tests are not available on this thread"));
  auto& slot = (*t_hitTests)[AClass];
  if (!slot) {
    slot.reset(dynamic_cast<TcxCustomGridHitTest*>(AClass->NewInstance()));
    if (!slot) throw EInvalidCast(S("Invalid class typecast"));
  }
  // The instance is reused, so the last caller's point and cell are overwritten. Fields added by
  // descendants, such as GridView, keep their old values until someone sets them.
  slot->Pos = P;
  slot->ViewInfo = nullptr;
  return slot.get();
}

void cxGridHitTestsInitialize() { t_hitTests = std::make_unique<THitTests>(); }
void cxGridHitTestsFinalize() { t_hitTests.reset(); }

void cxGridCursorsInitialize() {
  if (!Screen) return;
  for (size_t i = 0; i < kCursorNames.size(); ++i)
    if (HCURSOR cursor = LoadCursor(nullptr, kCursorNames[i]))
      Screen->SetCursors(crGridHorzSize + static_cast<int>(i), cursor);
}

void cxGridCursorsFinalize() {}

// --- TcxCustomGridCellViewInfo ---

TcxCustomGridCellViewInfo::~TcxCustomGridCellViewInfo() {
  destroying_ = true;
  SetMouseCapture(false);
  cxStopMouseTracking(this);
}

void TcxCustomGridCellViewInfo::CalculateParams() {
  // The calculating_ test stops recursion: a getter called below may itself use Text() or
  // Params(), and then gets calc_ as filled so far.
  if (calculated_ || calculating_) return;
  calculating_ = true;
  // A destructor sets the flags so that they are also set when a getter throws. The cell then
  // counts as calculated until BeforeRecalculation clears calculated_.
  struct TDone {
    TcxCustomGridCellViewInfo* cell;
    ~TDone() {
      cell->calculating_ = false;
      cell->calculated_ = true;
    }
  } done{this};
  DoCalculateParams();
}

void TcxCustomGridCellViewInfo::DoCalculateParams() {
  calc_.alignmentHorz = GetAlignmentHorz();
  calc_.alignmentVert = GetAlignmentVert();
  GetViewParams(calc_.params);
  calc_.borders = GetBorders();
  calc_.text = GetText();
  calc_.multiLine = GetMultiLine();
  // Width comes last because measuring may need the text and font stored just above, as
  // TextWidthWithOffset does.
  width_ = CalculateWidth();
}

const RECT& TcxCustomGridCellViewInfo::ContentBounds() {
  if (IsRectEmpty(&contentBounds_)) {
    RECT r = Bounds;
    const TcxBorders borders = Borders();
    // Only sides that have a border take space: bounds 0,0,100,20 with left and bottom borders of
    // 1 give the content 1,0,100,19.
    if (borders.Contains(bLeft)) r.left += GetBorderWidth(bLeft);
    if (borders.Contains(bTop)) r.top += GetBorderWidth(bTop);
    if (borders.Contains(bRight)) r.right -= GetBorderWidth(bRight);
    if (borders.Contains(bBottom)) r.bottom -= GetBorderWidth(bBottom);
    contentBounds_ = r;
  }
  return contentBounds_;
}

RECT TcxCustomGridCellViewInfo::GetBorderBounds(TcxBorder ASide) {
  const RECT content = ContentBounds();
  const TcxBorders borders = Borders();
  // Each border is a strip just outside the content. For content 1,0,100,19 with left and bottom
  // borders of 1, the bottom strip is 1,19,100,20 and the left one 0,0,1,20, which includes the
  // corner.
  RECT r = content;
  switch (ASide) {
    case bLeft:
      r.right = content.left;
      r.left = content.left - GetBorderWidth(bLeft);
      break;
    case bRight:
      r.left = content.right;
      r.right = content.right + GetBorderWidth(bRight);
      break;
    case bTop:
      r.bottom = content.top;
      r.top = content.top - GetBorderWidth(bTop);
      break;
    case bBottom:
      r.top = content.bottom;
      r.bottom = content.bottom + GetBorderWidth(bBottom);
      break;
  }
  // Vertical borders own the corners.
  if (ASide == bLeft || ASide == bRight) {
    if (borders.Contains(bTop)) r.top -= GetBorderWidth(bTop);
    if (borders.Contains(bBottom)) r.bottom += GetBorderWidth(bBottom);
  }
  return r;
}

RECT TcxCustomGridCellViewInfo::GetTextAreaBounds() {
  RECT r = ContentBounds();
  InflateRect(&r, -cxGridCellTextOffset, -cxGridCellTextOffset);
  return r;
}

int TcxCustomGridCellViewInfo::GetTextAttributes() {
  int flags = 0;
  switch (AlignmentHorz()) {
    case taLeftJustify:
      flags |= cxtfLeft;
      break;
    case taRightJustify:
      flags |= cxtfRight;
      break;
    case taCenter:
      flags |= cxtfHorzCenter;
      break;
  }
  switch (AlignmentVert()) {
    case vaTop:
      flags |= cxtfTop;
      break;
    case vaBottom:
      flags |= cxtfBottom;
      break;
    case vaCenter:
      flags |= cxtfVertCenter;
      break;
  }
  flags |= MultiLine() ? cxtfWordBreak : cxtfSingleLine;
  if (GetShowEndEllipsis()) flags |= cxtfEndEllipsis;
  return flags;
}

int TcxCustomGridCellViewInfo::TextHeightWithOffset() {
  TcxCanvas* canvas = GetCanvas();
  if (Params().Font) canvas->SetFont(Params().Font);
  // The offset counts on both sides, so a font height of 13 gives 17. The cell's font stays
  // selected in the canvas afterwards.
  return IncCellTextSize(canvas->FontHeight(canvas->Font()));
}

int TcxCustomGridCellViewInfo::TextWidthWithOffset() {
  TcxCanvas* canvas = GetCanvas();
  if (Params().Font) canvas->SetFont(Params().Font);
  return IncCellTextSize(canvas->TextWidth(Text()));
}

bool TcxCustomGridCellViewInfo::HasMouseCapture() {
  TcxControl* control = GetControl();
  return control && control->MouseCaptureObject() == this;
}

void TcxCustomGridCellViewInfo::SetMouseCapture(bool AValue) {
  TcxControl* control = GetControl();
  // Comparing with HasMouseCapture also means that a release from a cell without the capture never
  // takes it from another object.
  if (!control || AValue == HasMouseCapture()) return;
  control->SetMouseCaptureObject(AValue ? this : nullptr);
}

void TcxCustomGridCellViewInfo::DoCancelMode() { SetState(gcsNone); }

void TcxCustomGridCellViewInfo::MouseLeave() {
  // A pressed cell keeps its state when the pointer leaves, and so does one holding the capture.
  if (!HasMouseCapture() && state_ == gcsSelected) SetState(gcsNone);
}

void TcxCustomGridCellViewInfo::SetState(TcxGridCellState Value) {
  if (state_ == Value) return;
  // BeforeStateChange still sees the old state, StateChanged already the new one.
  BeforeStateChange();
  state_ = Value;
  StateChanged();
}

void TcxCustomGridCellViewInfo::StateChanged() {
  // The new state is stored by now, but a dying cell must not repaint or start tracking again.
  if (destroying_) return;
  Invalidate();
  if (state_ == gcsNone)
    cxStopMouseTracking(this);
  else if (state_ == gcsSelected)
    cxBeginMouseTracking(GetControl(), Bounds, this);
}

void TcxCustomGridCellViewInfo::Calculate(int ALeft, int ATop, int AWidth, int AHeight) {
  CalculateParams();
  // A size of -1 asks for the cell's own: Calculate(10, 5, -1, 20) with a calculated width of 60
  // gives the bounds 10,5,70,25. AfterCalculateBounds gets Bounds by reference and can still
  // adjust them.
  if (AWidth == -1) AWidth = CalculateWidth();
  if (AHeight == -1) AHeight = CalculateHeight();
  Bounds = RECT{ALeft, ATop, ALeft + AWidth, ATop + AHeight};
  AfterCalculateBounds(Bounds);
}

bool TcxCustomGridCellViewInfo::HasHitTestPoint(TcxCustomGridHitTest* AHitTest) {
  // Hit tests are shared by all cells of a class, so the class alone is not enough; ViewInfo tells
  // which cell was hit.
  return AHitTest && AHitTest->ClassType() == GetHitTestClass() && AHitTest->ViewInfo == this;
}

TcxCustomGridHitTest* TcxCustomGridCellViewInfo::GetHitTest(POINT P) {
  // PtInRect leaves out the right and bottom edges, so of two adjoining cells only one claims the
  // shared edge.
  if (!GetVisible() || !PtInRect(&Bounds, P)) return nullptr;
  TcxCustomGridHitTest* hitTest = GetGridHitTest(GetHitTestClass(), P);
  // This must follow GetGridHitTest, which clears ViewInfo.
  InitHitTest(hitTest);
  return hitTest;
}

void TcxCustomGridCellViewInfo::Invalidate() {
  if (TcxControl* control = GetControl()) control->InvalidateRect(Bounds, false);
}

bool TcxCustomGridCellViewInfo::MouseDown(TcxCustomGridHitTest*, TMouseButton, TShiftState) {
  if (!HotTrack()) return false;
  if (IsPopupButton()) {
    // A layout made since the pointer came (an editor closed by this press) leaves the button
    // unlit under it: the press opens it all the same.
    SetState(state_ == gcsPressed ? gcsSelected : gcsPressed);
  } else {
    SetState(gcsPressed);
  }
  return true;
}

bool TcxCustomGridCellViewInfo::MouseMove(TcxCustomGridHitTest* AHitTest, TShiftState) {
  if (!HotTrack()) return false;
  if (IsPopupButton()) {
    // An opened popup button stays pressed while the pointer moves; a further press is what turns
    // it back to selected.
    if (state_ == gcsPressed) return false;
    SetState(gcsSelected);
    return true;
  }
  // With the capture, dragging off a pressed cell shows it as selected and coming back presses it
  // again. As MouseUp clicks only from the pressed state, releasing outside cancels the click.
  if (HasHitTestPoint(AHitTest))
    SetState(HasMouseCapture() ? gcsPressed : gcsSelected);
  else
    SetState(HasMouseCapture() ? gcsSelected : gcsNone);
  return true;
}

bool TcxCustomGridCellViewInfo::MouseUp(TcxCustomGridHitTest*, TMouseButton, TShiftState) {
  if (!HotTrack() || IsPopupButton()) return false;
  // The state is remembered before it is reset, and Click runs last, so the handler finds the cell
  // already released and nothing of the cell is used after it.
  const bool wasPressed = state_ == gcsPressed;
  SetState(gcsNone);
  if (wasPressed) Click();
  return wasPressed;
}

std::unique_ptr<TcxCustomGridCellPainter> TcxCustomGridCellViewInfo::CreatePainter(TcxCanvas* ACanvas) {
  return std::make_unique<TcxCustomGridCellPainter>(ACanvas, this);
}

void TcxCustomGridCellViewInfo::Paint(TcxCanvas* ACanvas) {
  if (!GetVisible()) return;
  if (!ACanvas) ACanvas = GetCanvas();
  if (auto painter = CreatePainter(ACanvas)) painter->Paint();
}

// --- TcxCustomGridCellPainter ---

void TcxCustomGridCellPainter::Paint() {
  if (!canvas_->RectVisible(viewInfo_->Bounds)) return;
  PaintCell();
  // Excluding the painted area keeps later drawing on this canvas from covering the cell.
  if (ExcludeFromClipRect()) canvas_->ExcludeClipRect(viewInfo_->Bounds);
}

void TcxCustomGridCellPainter::PaintCell() {
  TcxCustomGridCellViewInfo* cell = viewInfo_;
  if (!cell->HasCustomDraw() && !cell->HasCustomDrawBackground()) {
    DrawContent();
    DrawBorders();
    return;
  }
  // Handlers may recolour the cell, so its parameters are saved and put back when the block ends,
  // even if a handler throws. The borders are drawn after that, with the cell's own parameters.
  // With only a background handler, cxGridCustomDrawCell returns false and DrawContent reaches
  // that handler through DrawBackground.
  TcxStyleParams saved;
  cell->GetCurrentViewParams(saved);
  {
    TScopeExit restore([cell, &saved] { cell->SetViewParams(saved); });
    if (!cxGridCustomDrawCell(cell, canvas_)) DrawContent();
  }
  DrawBorders();
}

void TcxCustomGridCellPainter::DrawBackground() {
  // A handler that declines may have changed the cell's colours, so Params() is read only after
  // the call.
  if (cxGridCustomDrawCellBackground(viewInfo_, canvas_)) return;
  canvas_->SetBrushColor(viewInfo_->Params().Color);
  canvas_->FillRect(viewInfo_->ContentBounds());
}

void TcxCustomGridCellPainter::DrawText() {
  const String& text = viewInfo_->Text();
  if (text.empty()) return;
  // Laying out the text area may measure other cells on this canvas, which sets their fonts: the
  // cell's own font and colour go on last.
  const RECT bounds = viewInfo_->GetTextAreaBounds();
  const int flags = viewInfo_->GetTextAttributes();
  TcxStyleParams& params = viewInfo_->Params();
  if (params.Font) canvas_->SetFont(params.Font);
  canvas_->Font()->SetColor(params.TextColor);
  canvas_->Brush()->SetStyle(bsClear);
  canvas_->DrawText(text, bounds, flags);
  canvas_->Brush()->SetStyle(bsSolid);
}

void TcxCustomGridCellPainter::DrawContent() {
  DrawBackground();
  DrawText();
}

void TcxCustomGridCellPainter::DrawBorder(TcxBorder ASide) {
  canvas_->SetBrushColor(viewInfo_->GetBorderColor(ASide));
  canvas_->FillRect(viewInfo_->GetBorderBounds(ASide));
}

void TcxCustomGridCellPainter::DrawBorders() {
  const TcxBorders borders = viewInfo_->Borders();
  for (TcxBorder side : {bLeft, bTop, bRight, bBottom})
    if (borders.Contains(side)) DrawBorder(side);
}
