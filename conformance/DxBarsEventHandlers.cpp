#include "conformance/EventHandlers.h"
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarMenuSideStrip.h"
#include "dx/bars/dxBarPopupMenuLinks.h"

const std::vector<TMethodInfo>& DxBarsEventHandlers() {
  static const std::vector<TMethodInfo> handlers = {
      EventHandler<TdxBarCheckKeyForDropDownWindowEvent>(u"TdxBarCheckKeyForDropDownWindowEvent"),
      EventHandler<TdxBarGetDropDownWindowEvent>(u"TdxBarGetDropDownWindowEvent"),
      EventHandler<TdxBarDrawItemEvent>(u"TdxBarDrawItemEvent"),
      EventHandler<TdxBarMeasureItemEvent>(u"TdxBarMeasureItemEvent"),
      EventHandler<TdxBarEvent>(u"TdxBarEvent"),
      EventHandler<TdxBarItemLinkEvent>(u"TdxBarItemLinkEvent"),
      EventHandler<TdxBarClickItemEvent>(u"TdxBarClickItemEvent"),
      EventHandler<TdxBarShowPopupEvent>(u"TdxBarShowPopupEvent"),
      EventHandler<TdxBarMenuMergeEvent>(u"TdxBarMenuMergeEvent"),
      EventHandler<TdxBarPaintSubMenuBarEvent>(u"TdxBarPaintSubMenuBarEvent"),
      EventHandler<TdxBarPopupMenuLinkActionEvent>(u"TdxBarPopupMenuLinkActionEvent"),
      // Events declared with their type in place, named by the first that has it.
      EventHandler<std::function<void(TObject * Sender, TdxBarDockingStyle Style, bool& CanDocking)>>(
          u"OnDocking"),
  };
  return handlers;
}
