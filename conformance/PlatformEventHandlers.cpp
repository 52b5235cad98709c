#include <map>

#include "conformance/EventHandlers.h"
#include "platform/ado/ADODB.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TreeView.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/WindowReach.h"

const std::vector<TMethodInfo>& PlatformEventHandlers() {
  static const std::vector<TMethodInfo> handlers = {
      EventHandler<TLoginEvent>(u"TLoginEvent"),
      EventHandler<TConnectionNotifyEvent>(u"TConnectionNotifyEvent"),
      EventHandler<TNotifyEvent>(u"TNotifyEvent"),
      EventHandler<TDataSetNotifyEvent>(u"TDataSetNotifyEvent"),
      EventHandler<TFilterRecordEvent>(u"TFilterRecordEvent"),
      EventHandler<TDataSetErrorEvent>(u"TDataSetErrorEvent"),
      EventHandler<TDataChangeEvent>(u"TDataChangeEvent"),
      EventHandler<TFieldNotifyEvent>(u"TFieldNotifyEvent"),
      EventHandler<TFieldGetTextEvent>(u"TFieldGetTextEvent"),
      EventHandler<TFieldSetTextEvent>(u"TFieldSetTextEvent"),
      EventHandler<TNavClick>(u"TNavClick"),
      EventHandler<TActionEvent>(u"TActionEvent"),
      EventHandler<THintEvent>(u"THintEvent"),
      EventHandler<TDrawPanelEvent>(u"TDrawPanelEvent"),
      EventHandler<TMouseEvent>(u"TMouseEvent"),
      EventHandler<TMouseMoveEvent>(u"TMouseMoveEvent"),
      EventHandler<TKeyEvent>(u"TKeyEvent"),
      EventHandler<TKeyPressEvent>(u"TKeyPressEvent"),
      EventHandler<TDragOverEvent>(u"TDragOverEvent"),
      EventHandler<TDragDropEvent>(u"TDragDropEvent"),
      EventHandler<TStartDragEvent>(u"TStartDragEvent"),
      EventHandler<TEndDragEvent>(u"TEndDragEvent"),
      EventHandler<TMouseWheelEvent>(u"TMouseWheelEvent"),
      EventHandler<TMouseWheelUpDownEvent>(u"TMouseWheelUpDownEvent"),
      EventHandler<TContextPopupEvent>(u"TContextPopupEvent"),
      EventHandler<TCanResizeEvent>(u"TCanResizeEvent"),
      EventHandler<TCanResizeSplitterEvent>(u"TCanResizeSplitterEvent"),
      EventHandler<TCloseEvent>(u"TCloseEvent"),
      EventHandler<TCloseQueryEvent>(u"TCloseQueryEvent"),
      EventHandler<TShowHintEvent>(u"TShowHintEvent"),
      EventHandler<TExceptionEvent>(u"TExceptionEvent"),
      EventHandler<TIdleEvent>(u"TIdleEvent"),
      EventHandler<TMessageEvent>(u"TMessageEvent"),
      EventHandler<TLVChangeEvent>(u"TLVChangeEvent"),
      EventHandler<TLVSelectItemEvent>(u"TLVSelectItemEvent"),
      EventHandler<TLVColumnClickEvent>(u"TLVColumnClickEvent"),
      EventHandler<TMenuMeasureItemEvent>(u"TMenuMeasureItemEvent"),
      EventHandler<TMenuDrawItemEvent>(u"TMenuDrawItemEvent"),
      EventHandler<TTabChangingEvent>(u"TTabChangingEvent"),
      EventHandler<TDrawItemEvent>(u"TDrawItemEvent"),
      EventHandler<TMeasureItemEvent>(u"TMeasureItemEvent"),
      EventHandler<TTVChangingEvent>(u"TTVChangingEvent"),
      EventHandler<TTVChangedEvent>(u"TTVChangedEvent"),
      EventHandler<TTVExpandingEvent>(u"TTVExpandingEvent"),
      EventHandler<TTVCollapsingEvent>(u"TTVCollapsingEvent"),
      EventHandler<TTVExpandedEvent>(u"TTVExpandedEvent"),
      EventHandler<TTVEditingEvent>(u"TTVEditingEvent"),
      EventHandler<TTVEditedEvent>(u"TTVEditedEvent"),
      EventHandler<TTVCompareEvent>(u"TTVCompareEvent"),
      EventHandler<TTVCustomDrawEvent>(u"TTVCustomDrawEvent"),
      EventHandler<TTVCustomDrawItemEvent>(u"TTVCustomDrawItemEvent"),
      EventHandler<TTVAdvancedCustomDrawEvent>(u"TTVAdvancedCustomDrawEvent"),
      EventHandler<TTVAdvancedCustomDrawItemEvent>(u"TTVAdvancedCustomDrawItemEvent"),
      // Events declared with their type in place, named by the first that has it.
      EventHandler<std::function<void()>>(u"OnFreed"),
      EventHandler<std::function<bool()>>(u"OnFocusControl"),
      EventHandler<std::function<void(TWMKey & Msg, bool& Handled)>>(u"OnShortCut"),
      EventHandler<std::function<bool(UINT Command, ULONG_PTR Data, bool& CallHelp)>>(u"OnHelp"),
      EventHandler<std::function<void(HWND Changed)>>(u"OnCutOff"),
  };
  return handlers;
}

namespace {

// The event's type is known only to its setter, which refuses a handler of another type.
bool TakesHandler(TObject* object, const TPropInfo& event, const TMethodInfo& handler) {
  try {
    event.SetMethod(object, TMethodRef{nullptr, &handler});
    return true;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

const TMethodInfo* GiveEventHandler(TObject* object, const TPropInfo& event) {
  if (!event.SetMethod) return nullptr;
  static std::map<const TPropInfo*, const TMethodInfo*> found;
  if (auto known = found.find(&event); known != found.end())
    return known->second && TakesHandler(object, event, *known->second) ? known->second : nullptr;
  const TMethodInfo* fitting = nullptr;
  for (const auto* family :
       {&PlatformEventHandlers(), &CxEventHandlers(), &DxEventHandlers(), &DxBarsEventHandlers()})
    for (const TMethodInfo& handler : *family)
      if (!fitting && TakesHandler(object, event, handler)) fitting = &handler;
  return found[&event] = fitting;
}
