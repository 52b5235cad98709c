// TDBLookupListBox: the rows of the list dataset's window, the chosen one by its key.
#include <algorithm>

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

// Null and Empty both mean that no row is chosen.
bool NoKey(const Variant& v) { return VarIsNull(v) || VarIsEmpty(v); }

}  // namespace

// Shows a window of the list dataset's records as rows and tracks the chosen one by its key value,
// not by its row number, so the choice survives scrolling. The link's notifications and the
// property setters all end in ListChanged, which looks the chosen text up again and asks for a
// repaint. Mouse and keyboard go through SelectRow, which moves the dataset, takes the key found
// there and raises OnKeyValueChange; SetKeyValue works the other way, from key to record, and
// raises no event. Code that walks the rows moves the link's active record for a while and must
// put it back.
TRENVIK_IMPLEMENT_CLASS(TListSourceLink)
TRENVIK_IMPLEMENT_CLASS(TDBLookupListBox)

TRENVIK_MESSAGE_MAP(TDBLookupListBox) {
  M.On(WM_SETFOCUS, &TDBLookupListBox::WMFocusChanged);
  M.On(WM_KILLFOCUS, &TDBLookupListBox::WMFocusChanged);
}

void TListSourceLink::ActiveChanged() { list_->ListChanged(); }
void TListSourceLink::DataSetChanged() { list_->ListChanged(); }
void TListSourceLink::LayoutChanged() { list_->ListChanged(); }

TDBLookupListBox::TDBLookupListBox(TComponent* AOwner)
    : TCustomControl(AOwner), listLink_(std::make_unique<TListSourceLink>(this)) {
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csDoubleClicks});
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  listLink_->SetVisualControl(true);
  // The link buffers as many records as there are rows, so a row number is also an index into the
  // link's window; SetRowCount keeps the two equal.
  listLink_->SetBufferCount(rowCount_);
  SetBounds(Left(), Top(), 121, 97);
}

// Detached in the body, while the members still exist, because the link's notifications call back
// into ListChanged.
TDBLookupListBox::~TDBLookupListBox() { listLink_->SetDataSource(nullptr); }

void TDBLookupListBox::SetListSource(TDataSource* Value) {
  listLink_->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
  ListChanged();
}

void TDBLookupListBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Drops the link to a source that is being destroyed, so that no dangling pointer stays behind;
  // FreeNotification in SetListSource asks for this call.
  if (Operation == opRemove && listLink_ && AComponent == listLink_->DataSource()) SetListSource(nullptr);
}

void TDBLookupListBox::SetKeyField(const String& Value) {
  keyField_ = Value;
  ListChanged();
}

void TDBLookupListBox::SetListField(const String& Value) {
  listField_ = Value;
  ListChanged();
}

// Both fields must resolve: with an open dataset but no key field the list paints empty and
// ignores clicks and keys.
bool TDBLookupListBox::ListActive() const { return listLink_->Active() && KeyFieldOf() && ListFieldOf(); }

TField* TDBLookupListBox::KeyFieldOf() const {
  TDataSet* ds = listLink_->Active() ? listLink_->DataSet() : nullptr;
  return ds && !keyField_.empty() ? ds->FindField(keyField_) : nullptr;
}

// The list field, or the key field when none is named.
TField* TDBLookupListBox::ListFieldOf() const {
  TDataSet* ds = listLink_->Active() ? listLink_->DataSet() : nullptr;
  if (!ds) return nullptr;
  return listField_.empty() ? KeyFieldOf() : ds->FindField(listField_);
}

int TDBLookupListBox::ItemHeight() {
  // The canvas may hold another font, so the control's own is assigned before measuring. The 2
  // extra pixels leave one above and one below the text, which Paint draws at row.top + 1.
  Canvas()->Font()->Assign(Font());
  return Canvas()->TextHeight(u"Wg") + 2;
}

int TDBLookupListBox::GetBorderSize() {
  // The frame is measured as window height less client height, which needs a real window; until
  // there is one it counts as 0.
  if (!HandleAllocated()) return 0;
  RECT window, client;
  GetWindowRect(WindowHandle(), &window);
  GetClientRect(WindowHandle(), &client);
  return (window.bottom - window.top) - (client.bottom - client.top);
}

void TDBLookupListBox::SetRowCount(int Value) {
  rowCount_ = std::max(Value, 1);
  listLink_->SetBufferCount(rowCount_);
  UpdateHeight();
}

void TDBLookupListBox::UpdateHeight() { SetHeight(rowCount_ * ItemHeight() + GetBorderSize()); }

// The list dataset is positioned on the key when it is set from outside.
void TDBLookupListBox::SetKeyValue(const Variant& Value) {
  // Stored before Locate, because moving the dataset can bring ListChanged in through the link,
  // and that compares rows with keyValue_. A key that is not found is kept all the same, with no
  // row highlighted.
  keyValue_ = Value;
  if (ListActive() && !NoKey(Value)) {
    listLink_->DataSet()->Locate(keyField_, Value, TLocateOptions{});
  }
  ListChanged();
}

void TDBLookupListBox::ListChanged() {
  selectedText_.clear();
  // A named field the list rows lack is the framework's error for the one attaching the list.
  if (TDataSet* ds = listLink_->Active() ? listLink_->DataSet() : nullptr) {
    if (!keyField_.empty()) ds->FieldByName(keyField_);
    if (!listField_.empty()) ds->FieldByName(listField_);
  }
  // The text is found only if the key's record is inside the link's window; otherwise it stays
  // empty. ListFieldOf() cannot be null in the loop, since a named list field was checked above
  // and an unnamed one falls back to the key field.
  if (TField* key = KeyFieldOf(); key && !NoKey(keyValue_)) {
    int active = listLink_->ActiveRecord();
    for (int r = 0; r < listLink_->RecordCount(); ++r) {
      listLink_->SetActiveRecord(r);
      if (key->Value() == keyValue_) selectedText_ = ListFieldOf()->DisplayText();
    }
    listLink_->SetActiveRecord(active);
  }
  Invalidate();
}

void TDBLookupListBox::WMFocusChanged(TMessage& Message) {
  // The inherited handling goes first, so that the repaint sees the new focus state.
  inherited::Dispatch(Message);
  Invalidate();
}

void TDBLookupListBox::SelectRow(int Row) {
  if (!ListActive() || Row < 0 || Row >= listLink_->RecordCount()) return;
  TDataSet* ds = listLink_->DataSet();
  // MoveBy is relative to the current record: with active record 2, a click on row 5 moves by 3.
  // The key is read only after the move, when the field gives the new record's value.
  ds->MoveBy(Row - listLink_->ActiveRecord());
  Variant key = KeyFieldOf()->Value();
  // Choosing the same row again raises no event. A row with a null key does not stop here.
  if (key == keyValue_ && !NoKey(keyValue_)) return;
  keyValue_ = key;
  ListChanged();
  if (OnKeyValueChange) OnKeyValueChange(this);
}

void TDBLookupListBox::Paint() {
  TCanvas* canvas = Canvas();
  RECT client = ClientRect();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);
  if (!ListActive()) return;
  TField* key = KeyFieldOf();
  TField* list = ListFieldOf();
  int h = ItemHeight();
  int active = listLink_->ActiveRecord();
  // A row cut off by the bottom edge is still painted: with 15-pixel rows in a height of 97, row 6
  // starts at 90 and is drawn.
  for (int r = 0; r < listLink_->RecordCount() && r * h < client.bottom; ++r) {
    listLink_->SetActiveRecord(r);
    bool chosen = !NoKey(keyValue_) && key->Value() == keyValue_;
    RECT row{0, r * h, client.right, (r + 1) * h};
    canvas->Brush()->SetColor(chosen ? clHighlight : Color());
    canvas->Font()->SetColor(chosen ? clHighlightText : Font()->Color());
    canvas->FillRect(row);
    canvas->TextRect(row, row.left + 2, row.top + 1, list->DisplayText());
    if (chosen && Focused()) canvas->DrawFocusRect(row);
  }
  // Without this the link would stay on the last painted row, and SelectRow would count its moves
  // from there.
  listLink_->SetActiveRecord(active);
}

void TDBLookupListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    // A pop-up list leaves the focus with the editor that dropped it down.
    bool popup = (GetWindowLong(Handle(), GWL_STYLE) & WS_POPUP) != 0;
    if (!popup && CanFocus() && !Focused()) SetFocus();
    // With 15-pixel rows, Y = 40 gives row 2. A click below the last record gives a row that
    // SelectRow ignores.
    SelectRow(Y / ItemHeight());
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TDBLookupListBox::KeyDown(WORD& Key, TShiftState Shift) {
  // A handler called from here may set Key to 0 to consume it; the switch then falls to default
  // and does nothing.
  inherited::KeyDown(Key, Shift);
  if (!ListActive()) return;
  TDataSet* ds = listLink_->DataSet();
  int delta = 0;
  switch (Key) {
    case VK_UP:
      delta = -1;
      break;
    case VK_DOWN:
      delta = 1;
      break;
    case VK_PRIOR:
      delta = -rowCount_;
      break;
    case VK_NEXT:
      delta = rowCount_;
      break;
    case VK_HOME:
      ds->First();
      SelectRow(listLink_->ActiveRecord());
      Key = 0;
      return;
    case VK_END:
      ds->Last();
      SelectRow(listLink_->ActiveRecord());
      Key = 0;
      return;
    default:
      return;
  }
  // Without a chosen row the first key chooses the current one.
  if (NoKey(keyValue_)) delta = 0;
  // MoveBy stops at the ends of the dataset, so paging past them chooses the first or last record.
  // SelectRow then gets the row already active, moves no further and only takes its key.
  ds->MoveBy(delta);
  SelectRow(listLink_->ActiveRecord());
  Key = 0;
}
