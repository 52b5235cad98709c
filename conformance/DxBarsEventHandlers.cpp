// The handlers of the dx toolbars' named event types.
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
}
