// A bar window outside the open chain of menus keeps still under the mouse until the chain closes.
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarServices.h"
#include "platform/win/Windows.h"

namespace {

bool IsBarChainMouseMessage(UINT Msg) {
  return (Msg >= WM_MOUSEMOVE && Msg <= WM_MOUSEWHEEL) || (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

bool TCustomdxBarControl::InActiveChain() const {
  for (const TCustomdxBarControl* c = ActiveBarControl(); IsBarControlAlive(c); c = c->ParentBarControl())
    if (c == this) return true;
  return false;
}

void TCustomdxBarControl::WndProc(TMessage& Message) {
  if (IsBarChainMouseMessage(Message.Msg) && ActiveBarControl() && !InActiveChain()) return;
  inherited::WndProc(Message);
}
