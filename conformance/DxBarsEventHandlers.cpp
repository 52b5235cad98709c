// The handlers of the dx toolbars' event types, published as methods of the handler form.
#include "conformance/EventHandlerForm.h"
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarMenuSideStrip.h"
#include "dx/bars/dxBarPopupMenuLinks.h"

TRENVIK_PUBLISHED(TDxBarsEventHandlerForm) {
  PUBLISH_EVENT_HANDLER(TdxBarCheckKeyForDropDownWindowEvent);
  PUBLISH_EVENT_HANDLER(TdxBarClickItemEvent);
  PUBLISH_EVENT_HANDLER(TdxBarDrawItemEvent);
  PUBLISH_EVENT_HANDLER(TdxBarEvent);
  PUBLISH_EVENT_HANDLER(TdxBarGetDropDownWindowEvent);
  PUBLISH_EVENT_HANDLER(TdxBarItemLinkEvent);
  PUBLISH_EVENT_HANDLER(TdxBarMeasureItemEvent);
  PUBLISH_EVENT_HANDLER(TdxBarMenuMergeEvent);
  PUBLISH_EVENT_HANDLER(TdxBarPaintSubMenuBarEvent);
  PUBLISH_EVENT_HANDLER(TdxBarPopupMenuLinkActionEvent);
  PUBLISH_EVENT_HANDLER(TdxBarShowPopupEvent);
  // Events declared with their type in place, named by the first that has it.
  PUBLISH_NAMED_EVENT_HANDLER("OnDocking", std::function<void(TObject * Sender, TdxBarDockingStyle Style, bool& CanDocking)>);
}
