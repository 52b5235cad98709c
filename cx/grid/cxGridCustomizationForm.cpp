/*
 * Builds the tool window from which a column that is not shown can be dragged back into the grid.
 * The form holds a page control with a columns page, and the list on that page stores each column
 * as the object behind its caption. A press records an item index and a position; MouseMove turns
 * it into a drag once the mouse leaves the threshold, and from there the grid's site runs the
 * drag. The pressed index is shared state: mouse up, cancel mode, refills and item removal each
 * clear it or find it anew.
 */
#include "cx/grid/cxGridCustomizationForm.h"

#include "cx/foundation/cxClasses.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderDrag.h"
#include "cx/grid/cxGridTableHitTests.h"
#include "cx/grid/cxGridTableControllerStrs.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/forms/Colors.h"
#include "platform/gdi/Controls.h"
#include "platform/rtl/ScopeExit.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomGridTableItemsListBox)
TRENVIK_IMPLEMENT_CLASS(TcxGridTableColumnsListBox)
TRENVIK_IMPLEMENT_CLASS(TcxGridTableCustomizationForm)

// --- Items list ---

TRENVIK_MESSAGE_MAP(TcxCustomGridTableItemsListBox) {
  M.On(WM_CANCELMODE, &TcxCustomGridTableItemsListBox::WMCancelMode);
  M.On(WM_NCCALCSIZE, &TcxCustomGridTableItemsListBox::WMNCCalcSize);
  M.On(WM_NCPAINT, &TcxCustomGridTableItemsListBox::WMNCPaint);
}

TcxCustomGridTableItemsListBox::TcxCustomGridTableItemsListBox(TcxGridTableCustomizationForm* AForm)
    : TListBox(AForm), form_(AForm), cxCanvas_(std::make_unique<TcxCanvas>(Canvas())) {
  SetColor(clBtnFace);
  SetSorted(true);
  SetStyle(lbOwnerDrawFixed);
  // Header borders of 2 pixels or more give the list a normal border; with thinner ones it has
  // none, and WMNCCalcSize and WMNCPaint supply a one-pixel edge instead.
  SetBorderStyle(Controller()->GridView()->LookAndFeelPainter()->GetHeaderBorderSize() > 1 ? bsSingle : bsNone);
  CalculateItemHeight();
}

TcxCustomGridTableItemsListBox::~TcxCustomGridTableItemsListBox() = default;

TcxGridTableController* TcxCustomGridTableItemsListBox::Controller() const { return form_->Controller(); }

void TcxCustomGridTableItemsListBox::CalculateItemHeight() {
  const int border = Controller()->GridView()->LookAndFeelPainter()->GetHeaderBorderSize();
  // Measured on the form's canvas: the list may have no window yet.
  TCanvas* canvas = form_->Canvas();
  canvas->Font()->Assign(Font());
  // One line of text, the header border above and below, and 4 spare pixels: a text height of 13
  // with a border of 1 gives 13 + 2 + 4 = 19.
  SetItemHeight(canvas->TextHeight(u"Qq") + 2 * border + 4);
}

void TcxCustomGridTableItemsListBox::WMNCCalcSize(TMessage& Message) {
  // The inherited handling turns rgrc[0] from the window rectangle into the client rectangle, so
  // the shrink has to come after it.
  inherited::Dispatch(Message);
  if (BorderStyle() != bsNone) return;
  RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
  InflateRect(&client, -1, -1);
}

void TcxCustomGridTableItemsListBox::WMNCPaint(TMessage& Message) {
  inherited::Dispatch(Message);
  if (BorderStyle() != bsNone) return;
  RECT edge;
  GetWindowRect(Handle(), &edge);
  // A window DC has its origin at the window's own corner, so the screen rectangle is moved to 0,
  // 0 before drawing.
  OffsetRect(&edge, -edge.left, -edge.top);
  HDC dc = GetWindowDC(Handle());
  DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  ReleaseDC(Handle(), dc);
}

void TcxCustomGridTableItemsListBox::CreateWnd() {
  inherited::CreateWnd();
  CalculateItemHeight();
}

void TcxCustomGridTableItemsListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  PaintItem(cxCanvas_.get(), Index, Rect, State.Contains(odFocused));
}

void TcxCustomGridTableItemsListBox::PaintItem(TcxCanvas* ACanvas, int AIndex, const RECT& ARect, bool AFocused) {
  auto painter = Controller()->GridView()->LookAndFeelPainter();
  const int border = painter->GetHeaderBorderSize();
  RECT content = ARect;
  InflateRect(&content, -border, -border);
  RECT text = content;
  InflateRect(&text, -2, 0);
  TFont* font = ACanvas->Canvas()->Font();
  // A canvas from outside, such as the drag image's, carries its own font and needs the list's
  // font copied onto it.
  if (ACanvas != cxCanvas_.get()) font->Assign(Font());
  font->SetColor(clBtnText);
  painter->PaintHeader(ACanvas, ARect, text, TcxNeighbors{}, cxBordersAll, AFocused ? cxbsHot : cxbsNormal,
                       taLeftJustify, vaCenter, false, Controller()->GridView()->OptionsView()->HeaderEndEllipsis(),
                       Items()->Strings(AIndex), font, clBtnText, clBtnFace);
  if (!AFocused) return;
  painter->PaintHeaderPressed(ACanvas, content);
  ACanvas->DrawFocusRect(ARect);
}

void TcxCustomGridTableItemsListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  dragItemIndex_ = ItemAtPos(POINT{X, Y}, true);
  mouseDownPos_ = POINT{X, Y};
}

TObject* TcxCustomGridTableItemsListBox::PressedItemObject() {
  if (dragItemIndex_ < 0 || dragItemIndex_ >= Items()->Count()) return nullptr;
  return Items()->Objects(dragItemIndex_);
}

void TcxCustomGridTableItemsListBox::RemoveItemObject(TObject* AObject) {
  // The object is read before the deletion because indexes shift: with A, B, C listed and C
  // pressed at 2, removing A leaves C to be found at 1. If the removed object is the pressed one,
  // null sets the index to -1.
  TObject* pressed = PressedItemObject();
  const int index = Items()->IndexOfObject(AObject);
  if (index != -1) Items()->Delete(index);
  FindPressedItem(pressed == AObject ? nullptr : pressed);
}

// Another window took the mouse: the press ends without a drag.
void TcxCustomGridTableItemsListBox::WMCancelMode(TMessage& Message) {
  dragItemIndex_ = -1;
  inherited::Dispatch(Message);
}

void TcxCustomGridTableItemsListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  dragItemIndex_ = -1;
  inherited::MouseUp(Button, Shift, X, Y);
}

// The grid's own header moving object takes the column over, as if its header had been pressed in
// the form.
void TcxCustomGridTableItemsListBox::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (dragItemIndex_ < 0 || cxIsWithinDragThreshold(mouseDownPos_, X, Y)) return;
  auto* column = dynamic_cast<TcxGridColumn*>(Items()->Objects(dragItemIndex_));
  // Cleared before the checks, so a column that may not be moved ends the press as well and later
  // mouse moves do not try again.
  dragItemIndex_ = -1;
  TcxGridTableView* view = Controller()->GridView();
  if (!column || !view->OptionsCustomize()->ColumnMoving() || !column->Options()->Moving()) return;
  // The mouse is over the list and not over a header, so the header hit test is filled in by hand
  // with what a real header would have given.
  auto* hitTest = GetGridHitTest<TcxGridColumnHeaderHitTest>(POINT{-1, -1});
  hitTest->GridView = view;
  hitTest->Column = column;
  hitTest->ColumnContainerKind = ccCustomizationForm;
  hitTest->DragClass = [](TcxControl* AControl) { return new TcxGridColumnHeaderMovingObject(AControl); };
  TcxGridSite* site = view->Site();
  // The drag starts from where the button went down, not from where the threshold was crossed; the
  // point goes from list to screen to site coordinates.
  const POINT pressed = site->ScreenToClient(ClientToScreen(mouseDownPos_));
  site->SetDragAndDropObjectClass(hitTest->DragClass);
  static_cast<TcxCustomGridDragAndDropObject*>(site->DragAndDropObject())->Init(pressed, hitTest);
  site->BeginDragAndDrop();
}

void TcxCustomGridTableItemsListBox::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) {
    TcxGridSite* site = Controller()->GridView()->Site();
    if (site->DragAndDropState() != dndNone) {
      site->FinishDragAndDrop(false);
      Key = 0;
      return;
    }
  }
  inherited::KeyDown(Key, Shift);
}

void TcxGridTableColumnsListBox::RefreshItems() {
  CalculateItemHeight();
  TObject* pressed = PressedItemObject();
  TStrings* items = Items();
  items->BeginUpdate();
  // Runs on every way out, also when filling the list throws. The press is looked up by object
  // because the indexes are rebuilt, and a column no longer listed gives -1.
  TScopeExit endUpdate([this, items, pressed] {
    items->EndUpdate();
    FindPressedItem(pressed);
  });
  items->Clear();
  TcxGridTableView* view = Controller()->GridView();
  for (int i = 0; i < view->ColumnCount(); ++i) {
    TcxGridColumn* column = view->Columns(i);
    if (!column->Hidden() && !column->Visible()) items->AddObject(column->Caption(), column);
  }
}

// --- Form ---

TcxGridTableCustomizationForm::TcxGridTableCustomizationForm(TcxGridTableController* AController)
    : TForm(nullptr), controller_(AController) {
  SetCaption(cxGetResourceString(cxSGridCustomizationFormCaption));
  SetBorderStyle(bsSizeToolWin);
  Font()->Assign(AController->Control()->Font());
  margin_ = Canvas()->TextHeight(u"Qq") / 6;

  pageControl_ = new TPageControl(this);
  // Anchored to all four sides, so the margin around the page control stays the same when the form
  // is resized.
  pageControl_->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  RECT bounds = ClientRect();
  InflateRect(&bounds, -margin_, -margin_);
  pageControl_->SetBoundsRect(bounds);
  pageControl_->SetParent(this);

  columnsPage_ = new TTabSheet(this);
  columnsPage_->SetCaption(cxGetResourceString(cxSGridCustomizationFormColumnsPageCaption));
  columnsPage_->SetPageControl(pageControl_);
  // The list is created and filled even when this page is hidden; ActivateColumnsPage then does
  // nothing.
  columnsPage_->SetTabVisible(AController->GridView()->OptionsCustomize()->ColumnMoving());

  // The list's constructor already reaches the view's painter through this form, so controller_
  // must be set by then.
  itemsListBox_ = new TcxGridTableColumnsListBox(this);
  itemsListBox_->SetAlign(alClient);
  itemsListBox_->SetParent(columnsPage_);
  itemsListBox_->RefreshItems();
}

TcxGridTableCustomizationForm::~TcxGridTableCustomizationForm() {
  BeforeDestruction();
  // Closing frees the form through caFree without the controller asking for it, so the controller
  // is told here.
  controller_->CustomizationFormDestroyed();
}

void TcxGridTableCustomizationForm::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // For a popup the parent handle names the owner window, and Windows keeps an owned window above
  // its owner.
  Params.Style |= WS_POPUP;
  TcxCustomGrid* grid = controller_->Control();
  if (grid && grid->HandleAllocated()) Params.WndParent = grid->Handle();
}

void TcxGridTableCustomizationForm::DoClose(TCloseAction& Action) {
  inherited::DoClose(Action);
  // Set after the inherited call, so it replaces whatever action was chosen there.
  Action = caFree;
}

void TcxGridTableCustomizationForm::RefreshList() { itemsListBox_->RefreshItems(); }

void TcxGridTableCustomizationForm::ActivateColumnsPage() {
  if (columnsPage_->TabVisible()) pageControl_->SetActivePage(columnsPage_);
}
