// A bar keeps the place its window was last given, docked or floating: hiding and showing it again,
// a saved layout or a bar dropped beside it in its row find it where the user last saw it.
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/win/Windows.h"

// Only a shown window that is not being dragged counts: while it is created or inserted into its
// dock its bounds are not yet the bar's, and a drag stores the place once it ends.
void TdxBarControl::WMWindowPosChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  if ((pos->flags & SWP_NOMOVE) && (pos->flags & SWP_NOSIZE)) return;
  TdxBarManager* manager = bar_->BarManager();
  if (!IsWindowVisible(Handle()) || (manager && manager->IsDestroying()) || bar_->Bars()->IsDragged(this)) return;
  if (!Floating() && (!dockControl_ || dockControl_->RowOf(this) < 0)) return;
  bar_->StorePosition(this);
}
