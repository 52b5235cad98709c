/*
 * Implements a list box that draws its own rows and can let the selection follow the mouse. Hot
 * tracking goes through SetItemIndex, which like Click ends in DoSelectItem, so OnSelectItem hears
 * of both. Row heights come from the current font and are stored in the window, which is why a
 * font change has to set them again.
 */
#include "cx/editors/cxEditListBox.h"

#include "platform/classes/Published.h"
#include "platform/gdi/Text.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageIds.h"
#include "platform/win/Messages.h"
#include "platform/win/Metrics.h"

// The constructor draws the rows itself: the stream default says so, or a standard list would read back
// owner-drawn.
TRENVIK_PUBLISHED(TcxCustomEditListBox) {
  P.Property("Style", &TcxCustomEditListBox::Style, &TcxCustomEditListBox::SetStyle).Default(lbOwnerDrawVariable);
}

TRENVIK_MESSAGE_MAP(TcxCustomEditListBox) { M.On(CM_FONTCHANGED, &TcxCustomEditListBox::CMFontChanged); }

TcxCustomEditListBox::TcxCustomEditListBox(TComponent* AOwner) : TcxCustomInnerListBox(AOwner) {
  SetStyle(lbOwnerDrawVariable);
}

int TcxCustomEditListBox::GetItemHeight(int) {
  // The font goes on the canvas first, because TextHeight measures with it. The height doesn't
  // depend on the row, so the index is ignored.
  Canvas()->SetFont(Font());
  return Canvas()->TextHeight(u"Wg");
}

void TcxCustomEditListBox::MeasureItem(int, int& Height) { Height = GetItemHeight(-1); }

// Rows are measured as they are added: a new font measures them again, as a list made with that
// font measured its rows.
void TcxCustomEditListBox::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // Without a window there are no stored heights to correct, and other styles don't take their
  // heights from MeasureItem.
  if (!HandleAllocated() || Style() != lbOwnerDrawVariable) return;
  const HWND list = Handle();
  const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    int height = 0;
    MeasureItem(i, height);
    SendMessage(list, LB_SETITEMHEIGHT, static_cast<WPARAM>(i), height);
  }
  Invalidate();
}

void TcxCustomEditListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  if (DoDrawItem(Index, Rect, State)) return;
  // Comes before the index check, so an index outside the items still gets its background painted.
  Canvas()->FillRect(Rect);
  if (Index < 0 || Index >= Items()->Count()) return;
  RECT text = Rect;
  text.left += 2;
  const String item = GetItem(Index);
  DrawText(Canvas()->Handle(), item.c_str(), static_cast<int>(item.size()), &text,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
}

void TcxCustomEditListBox::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  // While the list has the mouse captured, as during a drag, the selection is left to the list
  // itself.
  if (!hotTrack_ || (HandleAllocated() && GetCapture() == Handle())) return;
  const int index = ItemAtPos({X, Y}, false);
  // Skipping the current row keeps OnSelectItem from firing on each small move within it.
  if (index != -1 && index != ItemIndex()) SetItemIndex(index);
}

void TcxCustomEditListBox::SetItemIndex(int Value) {
  TListBox::SetItemIndex(Value);
  DoSelectItem();
}

void TcxCustomEditListBox::Click() {
  inherited::Click();
  DoSelectItem();
}

void TcxCustomEditListBox::DoSelectItem() {
  UpdateScrollBars();
  if (OnSelectItem) OnSelectItem(this);
}

bool TcxCustomEditListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Stands if the system setting can't be read. A setting of 0 turns wheel scrolling off, and the
  // message is reported as not handled.
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  if (lines < 1) return false;
  LRESULT result = 0;
  // Scrolls line by line, using just the sign of WheelDelta: -120 with a setting of 3 sends
  // SB_LINEDOWN three times.
  for (UINT i = 0; i < lines; ++i)
    result = SendMessage(Handle(), WM_VSCROLL, WheelDelta <= 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  return result == 0;
}

void SetListBoxItemCount(TListBox* AListBox, int ACount) {
  // A matching count leaves the list untouched; otherwise it is refilled with blank rows, which
  // serve purely as placeholders for the count.
  if (AListBox->Items()->Count() == ACount) return;
  AListBox->Items()->BeginUpdate();
  AListBox->Items()->Clear();
  for (int i = 0; i < ACount; ++i) AListBox->Items()->Add(String());
  AListBox->Items()->EndUpdate();
}
