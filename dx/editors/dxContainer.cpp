/*
 * Gives a host of in-place editors its flat scroll bars and turns the wheel into line scrolling.
 * CreateWnd sets the bars up and styles them for each new window, and scroll information goes
 * through the matching FlatSB calls. A wheel turn passes from DoMouseWheel to MouseWheelScroll,
 * which sends the container its own WM_VSCROLL messages.
 */
#include "dx/editors/dxContainer.h"

#include "dx/editors/dxInplaceEdit.h"
#include "platform/classes/WeakComponent.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TCustomdxContainer)

TCustomdxContainer::TCustomdxContainer(TComponent* AOwner) : TCustomControl(AOwner) {}

std::unique_ptr<TdxEditStyle> TCustomdxContainer::CreateEditStyle(TdxInplaceEdit* Editor) {
  auto style = std::make_unique<TdxEditStyle>(Editor);
  style->LinkDefaultController();
  return style;
}

void TCustomdxContainer::MouseWheelScroll(bool Up, int Lines) {
  // A handler of the scroll may free the container with its form: the remaining lines go with it.
  const TWeakComponent<TCustomdxContainer> self(this);
  for (int i = 0; i < Lines && self; ++i) Perform(WM_VSCROLL, Up ? SB_LINEUP : SB_LINEDOWN, 0);
}

void TCustomdxContainer::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TCustomdxContainer::CreateWnd() {
  inherited::CreateWnd();
  // Only right-to-left locales keep the regular bars; the layer's locales all read left to right.
  InitializeFlatSB(WindowHandle());
  FlatSB_SetScrollProp(WindowHandle(), WSB_PROP_HSTYLE, scrollBarStyle_, TRUE);
  FlatSB_SetScrollProp(WindowHandle(), WSB_PROP_VSTYLE, scrollBarStyle_, TRUE);
}

BOOL TCustomdxContainer::GetScrollInfo(int Bar, SCROLLINFO& Info) {
  return FlatSB_GetScrollInfo(Handle(), Bar, &Info);
}

int TCustomdxContainer::SetScrollInfo(int Bar, const SCROLLINFO& Info, bool Redraw) {
  return FlatSB_SetScrollInfo(Handle(), Bar, &Info, Redraw);
}

void TCustomdxContainer::SetScrollBarStyle(Byte Value) {
  if (scrollBarStyle_ == Value) return;
  scrollBarStyle_ = Value;
  // The bars take their style in CreateWnd, so an existing window is made again; without one, the
  // stored value waits for the first.
  if (HandleAllocated()) RecreateWnd();
}

bool TCustomdxContainer::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  const TWeakComponent<TCustomdxContainer> self(this);
  inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
  // Only the sign of WheelDelta counts: with three scroll lines, 120 sends three SB_LINEUP and
  // -120 three SB_LINEDOWN.
  if (self) MouseWheelScroll(WheelDelta > 0, Mouse->WheelScrollLines());
  return true;
}
