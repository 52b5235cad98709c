// The extended lookup combo box's drop-down grid: a pop-up grid (focused at all times, no border,
// one level) whose handlers on the shown view accept or cancel the choice from keys and the mouse.
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridRows.h"
#include "platform/classes/Published.h"
#include "platform/win/Input.h"

// Made without a border, so a form file leaves that out and keeps a border given to it.
TRENVIK_PUBLISHED(TcxExtLookupGrid) {
  using G = TcxExtLookupGrid;
  P.Property("BorderStyle", &G::BorderStyle, &G::SetBorderStyle).Default(cxcbsNone);
}

// Recognises a level like the one the constructor adds: no name, no view and no levels below it.
static bool cxExtLookupIsBlankLevel(const TcxGridLevel* ALevel) {
  return ALevel->Name().empty() && !ALevel->GridView() && ALevel->Count() == 0;
}

static bool cxExtLookupIsEditing(TcxCustomDataController* AController) {
  return (AController->GetEditState() & (dceEdit | dceInsert)) != 0;
}

TcxExtLookupGrid::TcxExtLookupGrid(TComponent* AOwner) : TcxGrid(AOwner) {
  SetIsPopupControl(true);
  SetBorderStyle(cxcbsNone);
  // The popup code takes the root's first level without checking the count, so one level has to
  // exist from the start.
  RootLevel()->AddLevel();
}

TcxCustomGridTableView* TcxExtLookupGrid::View() const {
  TcxGridLevel* root = const_cast<TcxExtLookupGrid*>(this)->RootLevel();
  return root->Count() > 0 ? dynamic_cast<TcxCustomGridTableView*>(root->Items(0)->GridView()) : nullptr;
}

bool TcxExtLookupGrid::HoldsMouseCapture() const {
  if (MouseCapture()) return true;
  TcxCustomGridTableView* view = View();
  return view && view->HasSite() && view->Site()->MouseCapture();
}

// Group rows are also hit as records, so IsData filters them out. A point outside the records
// gives no hit test of this kind and ends in -1.
int TcxExtLookupGrid::DataRowIndexAt(int X, int Y) const {
  TcxCustomGridTableView* view = View();
  if (!view) return -1;
  auto* hitTest = dynamic_cast<TcxGridRecordHitTest*>(view->ViewInfo()->GetHitTestXY(X, Y));
  TcxCustomGridRecord* record = hitTest ? hitTest->GridRecord() : nullptr;
  return record && record->IsData() ? record->Index() : -1;
}

void TcxExtLookupGrid::LayOutView() {
  if (TcxCustomGridTableView* view = View()) view->ViewInfo()->MainCalculate(ClientRect());
}

void TcxExtLookupGrid::BoundsChanged() {
  inherited::BoundsChanged();
  if (!IsDestroying()) LayOutView();
}

void TcxExtLookupGrid::DoCloseUp(bool AAccept) {
  // The focused row is selected before the handler runs, so the handler finds the choice already
  // made.
  if (AAccept)
    if (TcxCustomGridTableView* view = View()) view->DataController()->SetFocusedSelected(true);
  if (OnCloseUp) OnCloseUp(this, AAccept);
}

void TcxExtLookupGrid::ViewKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  TcxCustomGridTableView* view = View();
  if (!view) return;
  TcxCustomDataController* controller = view->DataController();
  switch (Key) {
    case VK_RETURN:
      // With the focus in the list, plain Enter is left to the view and Ctrl+Enter accepts.
      // Without it, Enter accepts either way.
      if (focusPopup_ && !Shift.Contains(ssCtrl)) return;
      // An open edit is posted first, and the focused row is read only afterwards. If no row is
      // focused then, the list closes as cancelled.
      if (cxExtLookupIsEditing(controller)) controller->Post();
      DoCloseUp(controller->GetFocusedRowIndex() != -1);
      break;
    case VK_ESCAPE:
      // Without the focus the edit handles Esc itself.
      if (focusPopup_ && !cxExtLookupIsEditing(controller)) DoCloseUp(false);
      break;
    default:
      break;
  }
}

// Without the focus in the list a press on a data row only arms the click, and ViewMouseUp
// finishes it. With the focus there, a single click just moves in the view and a double click
// accepts.
void TcxExtLookupGrid::ViewMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft || DataRowIndexAt(X, Y) == -1) return;
  if (!focusPopup_)
    clickPending_ = true;
  else if (Shift.Contains(ssDouble))
    DoCloseUp(true);
}

void TcxExtLookupGrid::ViewMouseMove(TObject*, TShiftState, int X, int Y) {
  // The first move after opening comes from where the pointer already was.
  if (!HoldsMouseCapture() && popupMouseTracking_) {
    popupMouseTracking_ = false;
    return;
  }
  if (focusPopup_) return;
  // The focused row follows the pointer; over group rows or empty room the last one stays.
  const int row = DataRowIndexAt(X, Y);
  if (row != -1) View()->DataController()->ChangeFocusedRowIndex(row);
}

// The flag is taken and cleared before closing, so one press closes at most once. Pressing on a
// row and releasing over empty room closes without accepting.
void TcxExtLookupGrid::ViewMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  const bool pending = clickPending_;
  clickPending_ = false;
  if (Button == mbLeft && pending) DoCloseUp(DataRowIndexAt(X, Y) != -1);
}

void TcxExtLookupGrid::ReadState(TReader* Reader) {
  TcxGridLevel* root = RootLevel();
  // Removed before reading, or the streamed levels would come after the blank one and View would
  // look at the wrong level.
  if (root->Count() == 1 && cxExtLookupIsBlankLevel(root->Items(0))) delete root->Items(0);
  inherited::ReadState(Reader);
  if (RootLevel()->Count() == 0) RootLevel()->AddLevel();
}

void TcxExtLookupGrid::ResetMouseCaptureObject() {
  // A click whose capture was lost is dropped, so a later button release does not close the list.
  clickPending_ = false;
  inherited::ResetMouseCaptureObject();
}
