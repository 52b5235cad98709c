// Moving and sizing column headers of the table view.
#include "cx/grid/cxGridTableHeaderDrag.h"

#include <algorithm>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHitTests.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

// Carries out two kinds of mouse drag on column headers: moving a column and changing its width.
// In a move, ChooseTarget turns the mouse point into a target and a zone, feedback is painted
// straight onto the screen over saved pixels, and DropColumn turns the last target and zone into
// an index, grouping or visibility. In sizing, the mouse offset is added to the start width; the
// result places the inverted line and at the drop becomes the column's width. Both run as Init,
// BeginDragAndDrop, DragAndDrop, EndDragAndDrop. Saved pixels must go back before the control
// repaints or the bitmaps are freed.
TRENVIK_IMPLEMENT_CLASS(TcxGridDragAndDropObject)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridMovingObject)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHeaderMovingObject)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridSizingObject)
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridColumnSizingObject)
TRENVIK_IMPLEMENT_CLASS(TcxGridColumnHorzSizingObject)

namespace {

// The width is odd so that an arrow has a middle pixel: half of 11 is 5, leaving 5 pixels on both
// sides of the drop line.
constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 9;

// The screen's device context for one drawing step.
class TGridScreenDC {
 public:
  TGridScreenDC() : dc_(GetDC(nullptr)) {}
  ~TGridScreenDC() { ReleaseDC(nullptr, dc_); }
  // A copy would release the same device context a second time, so copying is ruled out.
  TGridScreenDC(const TGridScreenDC&) = delete;
  TGridScreenDC& operator=(const TGridScreenDC&) = delete;
  HDC Handle() const { return dc_; }

 private:
  HDC dc_;
};

// The right and bottom of a RECT lie just outside it, so the plain difference is the size, with no
// 1 to add.
int Width(const RECT& R) { return R.right - R.left; }
int Height(const RECT& R) { return R.bottom - R.top; }

// A lime arrow with a black outline; down (above the drop line) or up (below it).
void DrawArrow(HDC ADC, const RECT& R, bool ADown) {
  TCanvas canvas;
  canvas.SetHandle(ADC);
  canvas.Pen()->SetColor(clBlack);
  canvas.Brush()->SetColor(clLime);
  // With the 11 by 9 bounds the shaft runs from L + 3 to L + 7 and the head from L to L + 10, so
  // the tip at L + 5 is the centre. The up arrow is the same shape mirrored top to bottom.
  const int L = R.left, T = R.top, Rt = R.right, B = R.bottom;
  if (ADown)
    canvas.Polygon({{L + 3, T}, {Rt - 4, T}, {Rt - 4, T + 3}, {Rt - 1, T + 3}, {L + 5, B - 1}, {L, T + 3}, {L + 3, T + 3}});
  else
    canvas.Polygon({{L + 3, B - 1}, {Rt - 4, B - 1}, {Rt - 4, B - 4}, {Rt - 1, B - 4}, {L + 5, T}, {L, B - 4}, {L + 3, B - 4}});
  // The device context belongs to the caller, so it is detached before the canvas is destroyed.
  canvas.SetHandle(nullptr);
}

// A column without edit properties counts as sortable; otherwise the editor must list sorting
// among its supported operations.
bool CanSortOrGroup(TcxGridColumn* AColumn) {
  TcxCustomEditProperties* properties = AColumn->GetProperties();
  return !properties || properties->GetSupportedOperations().Contains(esoSorting);
}

}  // namespace

// --- TcxGridDragAndDropObject ---

TcxGridTableController* TcxGridDragAndDropObject::TableController() const { return TableView()->Controller(); }

// The cast is unchecked, here and in TableViewInfo, so these drag objects may be created for table
// views and nothing else.
TcxGridTableView* TcxGridDragAndDropObject::TableView() const { return static_cast<TcxGridTableView*>(GridView()); }

TcxGridTableViewInfo* TcxGridDragAndDropObject::TableViewInfo() const {
  return static_cast<TcxGridTableViewInfo*>(GridView()->ViewInfo());
}

// --- TcxCustomGridMovingObject ---

TcxCustomGridMovingObject::TcxCustomGridMovingObject(TcxControl* AControl) : TcxGridDragAndDropObject(AControl) {}

TcxCustomGridMovingObject::~TcxCustomGridMovingObject() = default;

// A point that is not accepted can still mean something: the remove cursor tells the user that the
// column can be taken out of its present container, the no-drop cursor that it cannot.
TCursor TcxCustomGridMovingObject::GetDragAndDropCursor(bool AAccepted) {
  if (AAccepted) return crArrow;
  return CanRemove() ? crGridRemove : crGridNoDrop;
}

// Uses the same hot spot arithmetic as ShowImage. It reads image_, which exists from
// BeginDragAndDrop until EndDragAndDrop, so it must not be called outside a drag.
RECT TcxCustomGridMovingObject::GetDragImageBounds(POINT P) {
  const POINT screen = Control()->ClientToScreen(P);
  const int left = screen.x - hotSpot_.x, top = screen.y - hotSpot_.y;
  return RECT{left, top, left + image_->Width(), top + image_->Height()};
}

// Just the left edge, top and bottom of the arrow area matter. For an area with left 100, top 20
// and bottom 40, arrow 0 gets 95, 11, 106, 20 and arrow 1 gets 95, 40, 106, 49 in client
// coordinates, both with their tip at x 100.
RECT TcxCustomGridMovingObject::GetArrowBounds(int AIndex) {
  RECT r = GetArrowAreaBounds();
  const RECT clip = TableViewInfo()->Bounds;
  // Keeps the drop line inside the view when the target header is partly scrolled out; the arrow
  // itself may still reach 5 pixels past the edge.
  r.left = std::clamp(static_cast<int>(r.left), static_cast<int>(clip.left), static_cast<int>(clip.right - 1));
  r.right = r.left + 1;
  InflateRect(&r, kArrowWidth / 2, 0);
  if (AIndex == 0) {
    r.bottom = r.top;
    r.top -= kArrowHeight;
  } else {
    r.top = r.bottom;
    r.bottom += kArrowHeight;
  }
  const POINT topLeft = Control()->ClientToScreen(POINT{r.left, r.top});
  return RECT{topLeft.x, topLeft.y, topLeft.x + Width(r), topLeft.y + Height(r)};
}

// Makes the picture once per drag, plus a second bitmap of equal size for the screen pixels it
// will cover. The bounds are read before the drag changes anything, because the hot spot is the
// distance from their top-left corner to the point where the mouse went down.
void TcxCustomGridMovingObject::InitDragImage() {
  const RECT source = GetSourceBounds();
  image_ = std::make_unique<TBitmap>();
  image_->SetSize(Width(source), Height(source));
  imageBackground_ = std::make_unique<TBitmap>();
  imageBackground_->SetSize(Width(source), Height(source));
  TcxCanvas canvas(image_->Canvas());
  PaintSource(&canvas);
  // Keeps the grabbed spot under the mouse: a source at left 120 grabbed at x 150 gives a hot spot
  // of 30. The divisor is held at 1 or more for an empty source.
  hotSpot_ = POINT{MulDiv(SourcePoint.x - source.left, image_->Width(), std::max(Width(source), 1)),
                   MulDiv(SourcePoint.y - source.top, image_->Height(), std::max(Height(source), 1))};
}

void TcxCustomGridMovingObject::PaintSource(TcxCanvas* ACanvas) {
  TcxCustomGridCellViewInfo* cell = GetSourceViewInfo();
  if (!cell) return;
  const RECT source = GetSourceBounds();
  POINT oldOrigin;
  // The cell paints at its place in the control, so the origin is shifted: with a source left of
  // 120, logical x 120 falls on bitmap x 0. The old origin is put back afterwards.
  SetWindowOrgEx(ACanvas->Handle(), source.left, source.top, &oldOrigin);
  if (auto painter = cell->CreatePainter(ACanvas)) painter->Paint();
  SetWindowOrgEx(ACanvas->Handle(), oldOrigin.x, oldOrigin.y, nullptr);
}

// Does nothing while the image is shown, since a second save would capture the image itself as
// background. The anchor is remembered because HideImage must restore exactly this place, wherever
// the mouse has gone by then.
void TcxCustomGridMovingObject::ShowImage(POINT AScreenPoint) {
  if (imageVisible_ || !image_) return;
  imageAnchor_ = AScreenPoint;
  const RECT r{AScreenPoint.x - hotSpot_.x, AScreenPoint.y - hotSpot_.y, 0, 0};
  TGridScreenDC screen;
  BitBlt(imageBackground_->Canvas()->Handle(), 0, 0, image_->Width(), image_->Height(), screen.Handle(), r.left, r.top,
         SRCCOPY);
  BitBlt(screen.Handle(), r.left, r.top, image_->Width(), image_->Height(), image_->Canvas()->Handle(), 0, 0, SRCCOPY);
  imageVisible_ = true;
}

void TcxCustomGridMovingObject::HideImage() {
  if (!imageVisible_) return;
  TGridScreenDC screen;
  BitBlt(screen.Handle(), imageAnchor_.x - hotSpot_.x, imageAnchor_.y - hotSpot_.y, image_->Width(), image_->Height(),
         imageBackground_->Canvas()->Handle(), 0, 0, SRCCOPY);
  imageVisible_ = false;
}

// Both backgrounds are saved, side by side in one bitmap, before either arrow is drawn, so neither
// saved part can contain an arrow.
void TcxCustomGridMovingObject::ShowArrows() {
  if (arrowsVisible_ || !CanShowArrows()) return;
  if (!arrowsBackground_) {
    arrowsBackground_ = std::make_unique<TBitmap>();
    arrowsBackground_->SetSize(2 * kArrowWidth, kArrowWidth);
  }
  TGridScreenDC screen;
  HDC saved = arrowsBackground_->Canvas()->Handle();
  for (int i = 0; i < 2; ++i) {
    // The bounds are stored because target and zone may already have changed when HideArrows runs;
    // computing them again there would restore the pixels in the wrong place.
    arrowBounds_[i] = GetArrowBounds(i);
    const RECT& r = arrowBounds_[i];
    BitBlt(saved, i * kArrowWidth, 0, Width(r), Height(r), screen.Handle(), r.left, r.top, SRCCOPY);
  }
  for (int i = 0; i < 2; ++i) DrawArrow(screen.Handle(), arrowBounds_[i], i == 0);
  arrowsVisible_ = true;
}

void TcxCustomGridMovingObject::HideArrows() {
  if (!arrowsVisible_) return;
  TGridScreenDC screen;
  HDC saved = arrowsBackground_->Canvas()->Handle();
  for (int i = 1; i >= 0; --i) {
    const RECT& r = arrowBounds_[i];
    BitBlt(screen.Handle(), r.left, r.top, Width(r), Height(r), saved, i * kArrowWidth, 0, SRCCOPY);
  }
  arrowsVisible_ = false;
}

// Shown: arrows first, then the image; hidden: the image first, then the arrows.
void TcxCustomGridMovingObject::ShowFeedback() {
  // Paints that happen before the drag has fully begun, or after it has ended, must not put
  // feedback on the screen.
  if (!started_) return;
  ShowArrows();
  ShowImage(Control()->ClientToScreen(CurMousePos));
}

// The image was saved last and its background may include parts of the arrows, so it has to come
// off first. Restoring the arrows first would let the image's background paint them back.
void TcxCustomGridMovingObject::HideFeedback() {
  HideImage();
  HideArrows();
}

// A raised flag means that the picture is out of date and is taken off; a cleared flag brings it
// back from the current target, zone and mouse position.
void TcxCustomGridMovingObject::RepaintNeededChanged() {
  if (RepaintNeeded())
    HideFeedback();
  else
    ShowFeedback();
}

void TcxCustomGridMovingObject::BeginDragAndDrop() {
  InitDragImage();
  // The control is brought up to date before started_ is set, so an AfterPaint during this repaint
  // draws no feedback.
  Control()->Repaint();
  started_ = true;
  inherited::BeginDragAndDrop();
}

void TcxCustomGridMovingObject::DragAndDrop(POINT P, bool& AAccepted) {
  // accepted_ must already match P; the column version calls ChooseTarget before it comes here.
  AAccepted = accepted_;
  inherited::DragAndDrop(P, AAccepted);
  const POINT screen = Control()->ClientToScreen(P);
  // Moves the image when target and zone stayed the same but the mouse did not. If the inherited
  // call has just shown it at this point, the anchor matches and a needless flicker is avoided.
  if (imageVisible_ && (screen.x != imageAnchor_.x || screen.y != imageAnchor_.y)) {
    HideImage();
    ShowImage(screen);
  }
  TableController()->SetHeaderDragScrollPoint(P);
}

// The screen is restored before the bitmaps are released, since HideImage copies from
// imageBackground_. The arrows' bitmap has a fixed size and is kept.
void TcxCustomGridMovingObject::EndDragAndDrop(bool AAccepted) {
  inherited::EndDragAndDrop(AAccepted);
  HideFeedback();
  started_ = false;
  image_.reset();
  imageBackground_.reset();
}

// The feedback comes off before the control paints and goes back in AfterPaint. Otherwise the
// saved pixels would be older than the new contents, and a later hide would put stale pixels on
// the screen.
void TcxCustomGridMovingObject::BeforePaint() {
  HideFeedback();
  inherited::BeforePaint();
}

void TcxCustomGridMovingObject::AfterPaint() {
  inherited::AfterPaint();
  ShowFeedback();
}

// --- TcxGridColumnHeaderMovingObject ---

TcxGridColumnHeaderMovingObject::~TcxGridColumnHeaderMovingObject() = default;

// Takes the column and the container it was grabbed in from the hit test. With another kind of hit
// test column_ stays null, and the drag methods, which use it unchecked, must not be run.
void TcxGridColumnHeaderMovingObject::Init(POINT P, TcxCustomGridHitTest* AHitTest) {
  inherited::Init(P, AHitTest);
  if (auto* hitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(AHitTest)) {
    column_ = hitTest->Column;
    sourceKind_ = hitTest->ColumnContainerKind;
  }
}

// The view's and the column's own permission, and an editor that can sort.
bool TcxGridColumnHeaderMovingObject::CanGroup() {
  return TableView()->OptionsCustomize()->ColumnGrouping() && column_->Options()->Grouping() &&
         CanSortOrGroup(column_);
}

// The last visible column may not be hidden, so the header keeps at least one; a column that is
// already hidden passes.
bool TcxGridColumnHeaderMovingObject::CanHide() {
  return TableViewInfo()->HeaderViewInfo()->VisibleColumnCount() > 1 || !column_->Visible();
}

// Decides both the cursor and whether DropColumn may take the column out. A column dragged from
// the customization form gives false, as it is in neither container.
bool TcxGridColumnHeaderMovingObject::CanRemove() {
  if (sourceKind_ == ccGroupByBox) return CanGroup();
  // The shown form takes hidden columns even where hiding by dragging off the header is not allowed.
  return sourceKind_ == ccHeader && CanHide() && (TableView()->OptionsCustomize()->ColumnHiding() || Form());
}

// A zone index names the gap before that item, so two gaps leave a column where it is. For a
// column at position 2, zones 2 and 3 are not new, while 1 and 4 are.
bool TcxGridColumnHeaderMovingObject::IsNewPosition() {
  if (!zone_) return false;
  const int index = zone_->ItemIndex;
  if (target_ == mtHeader) {
    const int visibleIndex = TableViewInfo()->HeaderViewInfo()->VisibleIndexOf(column_);
    return index < visibleIndex || index > visibleIndex + 1;
  }
  if (target_ == mtGroupByBox) {
    const int groupIndex = column_->GroupIndex();
    return index < groupIndex || index > groupIndex + 1;
  }
  return false;
}

// Also the test for a real change in DropColumn. Columns not yet in the target are checked first,
// because IsNewPosition cannot judge them: with a group index of -1, zone 0 is not greater than -1
// + 1 and would count as the old place.
bool TcxGridColumnHeaderMovingObject::CanShowArrows() {
  if (target_ == mtHeader) return !column_->Visible() || IsNewPosition();
  if (target_ == mtGroupByBox) return column_->GroupIndex() == -1 || IsNewPosition();
  return false;
}

RECT TcxGridColumnHeaderMovingObject::GetHeaderArrowAreaBounds() {
  TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
  const int index = zone_ ? zone_->ItemIndex : 0;
  if (header->Count() == 0) return header->Bounds;
  if (index < header->Count()) return header->Items(index)->Bounds;
  RECT r = header->Items(header->Count() - 1)->Bounds;
  // A zone past the last header has no item of its own, so the drop line is the right edge of the
  // last one.
  r.left = r.right;
  return r;
}

RECT TcxGridColumnHeaderMovingObject::GetArrowAreaBounds() {
  if (target_ != mtGroupByBox) return GetHeaderArrowAreaBounds();
  TcxGridGroupByBoxViewInfo* box = TableViewInfo()->GroupByBoxViewInfo();
  const int index = zone_ ? zone_->ItemIndex : 0;
  if (box->Count() == 0) {
    RECT r = box->Bounds;
    r.left += 6;
    InflateRect(&r, 0, -8);
    return r;
  }
  if (index < box->Count()) {
    RECT r = box->Items(index)->Bounds;
    r.left -= 2;
    // Later items have their line raised by a quarter of the item height, rounded down at both
    // halvings: a height of 22 gives 11, then 5.
    if (index > 0) OffsetRect(&r, 0, -(box->ItemHeight() / 2 / 2));
    return r;
  }
  RECT r = box->Items(box->Count() - 1)->Bounds;
  r.left = r.right + 2;
  return r;
}

RECT TcxGridColumnHeaderMovingObject::GetSourceBounds() {
  if (sourceKind_ == ccCustomizationForm) {
    TcxCustomGridTableItemsListBox* list = FormListBox();
    const int index = list ? list->Items()->IndexOfObject(column_) : -1;
    // A column that is not found gets a 1 by 1 rectangle, so the bitmaps still have a size.
    if (index < 0) return RECT{0, 0, 1, 1};
    const RECT item = list->ItemRect(index);
    // The list box is a window of its own. Going through screen coordinates puts the item in the
    // control's client coordinates, the ones SourcePoint is measured in, even if the result lies
    // outside the control.
    const POINT topLeft = Control()->ScreenToClient(list->ClientToScreen(POINT{item.left, item.top}));
    return RECT{topLeft.x, topLeft.y, topLeft.x + Width(item), topLeft.y + Height(item)};
  }
  TcxCustomGridCellViewInfo* source = GetSourceViewInfo();
  return source ? source->Bounds : RECT{0, 0, 1, 1};
}

TcxGridTableCustomizationForm* TcxGridColumnHeaderMovingObject::Form() { return TableController()->CustomizationForm(); }

TcxCustomGridTableItemsListBox* TcxGridColumnHeaderMovingObject::FormListBox() {
  TcxGridTableCustomizationForm* form = Form();
  return form ? form->ItemsListBox() : nullptr;
}

void TcxGridColumnHeaderMovingObject::PaintSource(TcxCanvas* ACanvas) {
  if (sourceKind_ != ccCustomizationForm) {
    inherited::PaintSource(ACanvas);
    return;
  }
  TcxCustomGridTableItemsListBox* list = FormListBox();
  const int index = list ? list->Items()->IndexOfObject(column_) : -1;
  if (index < 0) return;
  const RECT item = list->ItemRect(index);
  // The item is painted at 0, 0 directly, so the origin shift of the inherited method is not
  // needed here.
  list->PaintItem(ACanvas, index, RECT{0, 0, Width(item), Height(item)}, false);
}

// Searched anew on every call instead of being kept, because cells belong to the view info and a
// layout change may replace them. The result is null when the column has no cell in its source
// container.
TcxCustomGridCellViewInfo* TcxGridColumnHeaderMovingObject::GetSourceViewInfo() {
  TcxGridColumnContainerViewInfo* container = sourceKind_ == ccGroupByBox
                                                  ? static_cast<TcxGridColumnContainerViewInfo*>(TableViewInfo()->GroupByBoxViewInfo())
                                                  : TableViewInfo()->HeaderViewInfo();
  for (int i = 0; i < container->Count(); ++i)
    if (container->GetColumn(i) == column_) return container->Items(i);
  return nullptr;
}

// The customization form is tested first, as it can lie over the view; then come the group-by box
// and the header. A target of mtGroupByBox or mtHeader therefore comes with a zone, which
// ChangeColumnIndex and DropColumn rely on.
void TcxGridColumnHeaderMovingObject::ChooseTarget(POINT P) {
  TcxGridMovingTarget target = mtNone;
  std::unique_ptr<TcxGridColumnContainerZone> zone;
  TcxCustomGridHitTest* hitTest = TableViewInfo()->GetHitTest(P);
  if (hitTest && hitTest->HitTestCode() == htCustomizationForm) {
    target = mtCustomizationForm;
  } else if ((zone = TableViewInfo()->GroupByBoxViewInfo()->GetZone(P))) {
    target = mtGroupByBox;
  } else if ((zone = TableViewInfo()->HeaderViewInfo()->GetZone(P))) {
    target = mtHeader;
  }
  if (target != target_) {
    target_ = target;
    SetRepaintNeeded(true);
  }
  // Two null zones count as equal; a zone that appears, disappears or differs replaces the old
  // one. Replacing it before the feedback is hidden does no harm, because hiding works from stored
  // positions.
  if (!(zone && zone->IsEqual(zone_.get())) && (zone || zone_)) {
    zone_ = std::move(zone);
    SetRepaintNeeded(true);
  }
  SetAccepted(target_ != mtNone);
}

void TcxGridColumnHeaderMovingObject::DragAndDrop(POINT P, bool& AAccepted) {
  ChooseTarget(P);
  inherited::DragAndDrop(P, AAccepted);
}

void TcxGridColumnHeaderMovingObject::BeginDragAndDrop() {
  if (TcxGridTableCustomizationForm* form = Form()) form->ActivateColumnsPage();
  // Set before the inherited call, so that its repaint already finds the moving column in the
  // controller.
  TableController()->SetMovingColumn(column_);
  inherited::BeginDragAndDrop();
}

void TcxGridColumnHeaderMovingObject::EndDragAndDrop(bool AAccepted) {
  inherited::EndDragAndDrop(AAccepted);
  TableController()->SetMovingColumn(nullptr);
  if (!AAccepted) return;
  // Read before the drop, to tell afterwards whether the grouping changed and the focused record
  // has to be brought back into view.
  const int groupIndex = column_->GroupIndex();
  if (!DropColumn()) return;
  if (column_->GroupIndex() != groupIndex) TableController()->MakeFocusedRecordVisible();
  TableView()->DoColumnPosChanged(column_);
}

// Turns a zone among the visible headers into an index among all columns, hidden ones included. It
// needs a zone, so it may be called for a header target only.
void TcxGridColumnHeaderMovingObject::ChangeColumnIndex() {
  TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
  const int zone = zone_->ItemIndex;
  if (zone >= header->VisibleColumnCount()) {
    column_->SetIndex(TableView()->ColumnCount() - 1);
    return;
  }
  int index = header->VisibleColumns(zone)->Index();
  // Taking the column out moves the later ones down by one. With A, B, C, D, dropping A at zone 2,
  // before C, gives 2 - 1 = 1 and the order B, A, C, D; dropping D at zone 1 needs no correction
  // and gives A, D, B, C.
  if (column_->Index() < index) --index;
  column_->SetIndex(index);
}

bool TcxGridColumnHeaderMovingObject::DropColumn() {
  TcxGridColumn* column = column_;
  const int groupIndex = column->GroupIndex();
  bool changed = false;
  TcxGridTableView* view = TableView();
  view->BeginUpdate();
  {
    // Ends the update when the inner block is left, by an exception too, so that SizeChanged below
    // runs after the update has closed.
    struct TEnd {
      TcxGridTableView* view;
      ~TEnd() { view->EndUpdate(); }
    } end{view};
    if (target_ == mtHeader && CanShowArrows()) {
      // The place is worked out first, while the visible columns are still those the zone was
      // chosen from.
      ChangeColumnIndex();
      if (sourceKind_ == ccGroupByBox && CanGroup()) column->SetGroupIndex(-1);
      column->SetVisible(true);
      changed = true;
    } else if (target_ == mtGroupByBox && CanShowArrows() && CanGroup()) {
      // Grouping normally takes the column out of the header, but the last visible one stays there
      // as well.
      if (CanHide()) column->SetVisible(false);
      int index = zone_->ItemIndex;
      // Same correction as in ChangeColumnIndex: with groups A, B, C, moving A to zone 2 gives
      // index 1 and the order B, A, C. A column that was not grouped has -1 and needs none.
      if (groupIndex != -1 && groupIndex < index) --index;
      column->SetGroupIndex(index);
      changed = true;
    } else if ((target_ == mtNone || target_ == mtCustomizationForm) && CanRemove()) {
      // CanRemove has ruled out the customization form as source, so the other case is the
      // group-by box: the column is ungrouped and returns to the header.
      if (sourceKind_ == ccHeader) {
        column->SetVisible(false);
      } else {
        column->SetGroupIndex(-1);
        column->SetVisible(true);
      }
      changed = true;
    }
  }
  if (changed) view->SizeChanged();
  return changed;
}

// --- Sizing ---

void TcxCustomGridSizingObject::Init(POINT P, TcxCustomGridHitTest* AHitTest) {
  inherited::Init(P, AHitTest);
  currentX_ = P.x;
  currentY_ = P.y;
}

// The line lies just inside the edge being dragged: an item at left 100 with a current size of 80
// and a mark width of 1 gives x 179 to 180. Sideways sizing draws it from the item's top down to
// the bottom parts, the other kind across the whole view.
RECT TcxCustomGridSizingObject::GetSizingMarkBounds() {
  const RECT item = GetSizingItemBounds();
  TcxGridTableViewInfo* viewInfo = TableViewInfo();
  if (IsHorizontal()) {
    const int right = item.left + GetCurrentSize();
    return RECT{right - GetSizingMarkWidth(), item.top, right, viewInfo->Bounds.bottom - viewInfo->PartsBottomHeight()};
  }
  const int bottom = item.top + GetCurrentSize();
  return RECT{viewInfo->Bounds.left, bottom - GetSizingMarkWidth(), viewInfo->Bounds.right, bottom};
}

// Each change of the flag draws or erases the line by inversion.
void TcxCustomGridSizingObject::RepaintNeededChanged() { Canvas()->InvertRect(GetSizingMarkBounds()); }

void TcxCustomGridSizingObject::DragAndDrop(POINT P, bool& AAccepted) {
  const int value = IsHorizontal() ? P.x : P.y;
  int& current = IsHorizontal() ? currentX_ : currentY_;
  if (current != value) {
    // This must come before the new value is stored. The mark's bounds are computed from the
    // current position, so the old line has to be inverted away while that position still holds;
    // otherwise it would stay and a second one would appear.
    SetRepaintNeeded(true);
    current = value;
  }
  AAccepted = true;
  inherited::DragAndDrop(P, AAccepted);
}

void TcxCustomGridColumnSizingObject::Init(POINT P, TcxCustomGridHitTest* AHitTest) {
  inherited::Init(P, AHitTest);
  if (auto* hitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(AHitTest)) column_ = hitTest->Column;
}

// Null when the column is not among the visible headers, which can also happen during a drag; the
// callers check for it.
TcxGridColumnHeaderViewInfo* TcxCustomGridColumnSizingObject::HeaderCell() {
  TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
  const int index = header->VisibleIndexOf(column_);
  return index >= 0 ? header->Items(index) : nullptr;
}

RECT TcxCustomGridColumnSizingObject::GetSizingItemBounds() {
  TcxGridColumnHeaderViewInfo* cell = HeaderCell();
  return cell ? cell->Bounds : RECT{0, 0, 0, 0};
}

// The checked size serves both the line and the width set at the drop, so the user sees the width
// that will be applied.
int TcxGridColumnHorzSizingObject::GetCurrentSize() {
  TcxGridColumnHeaderViewInfo* cell = HeaderCell();
  int size = inherited::GetCurrentSize();
  if (cell) cell->CheckWidth(size);
  return size;
}

// While the sizing column is named, automatic widths keep it and the columns left of it.
void TcxGridColumnHorzSizingObject::BeginDragAndDrop() {
  TcxGridColumnHeaderViewInfo* cell = HeaderCell();
  // The start is the cell's calculated width, set before the inherited call so that the line is
  // placed from it.
  SetStartSize(cell ? cell->CalculateWidth() : 0);
  TableController()->SetSizingColumn(Column());
  inherited::BeginDragAndDrop();
}

void TcxGridColumnHorzSizingObject::EndDragAndDrop(bool AAccepted) {
  {
    // The new layout is made with no column held at its width; the view's handler, last, may free
    // the view with its controller.
    TScopeExit forgotten([this] { TableController()->SetSizingColumn(nullptr); });
    inherited::EndDragAndDrop(AAccepted);
    TcxGridColumnHeaderViewInfo* cell = HeaderCell();
    // A cancel, a vanished header or an unchanged size leaves the column's width alone, and no
    // handler is called; the sizing column is still cleared on the way out.
    if (!AAccepted || !cell || GetCurrentSize() == StartSize()) return;
    // The header cell's width includes the group indent but the column's own width does not: a
    // size of 120 with an indent of 20 sets 100.
    Column()->ForceWidth(GetCurrentSize() - cell->Container()->GroupIndent(Column()));
  }
  TableView()->SizeChanged();
  TableView()->DoColumnSizeChanged(Column());
}

// --- The view's handlers ---

void TcxGridTableView::DoColumnPosChanged(TcxGridColumn* AColumn) {
  // The handler may free the view, so nothing here touches the object after the call.
  if (OnColumnPosChanged) OnColumnPosChanged(this, AColumn);
}

void TcxGridTableView::DoColumnSizeChanged(TcxGridColumn* AColumn) {
  if (OnColumnSizeChanged) OnColumnSizeChanged(this, AColumn);
}
