// The handlers of the platform's event types, published as methods of the handler form.
#include "conformance/EventHandlerForm.h"
#include "platform/ado/ADODB.h"
#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/StringList.h"
#include "platform/classes/WeakComponent.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/Bars.h"
#include "platform/forms/ControlMessages.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TreeView.h"
#include "platform/win/WindowReach.h"

// Each line names one event type, and the headers included above must declare it. The entries
// stand in byte order of their names, capitals before small letters, which makes a missing or
// doubled type easy to spot.
TRENVIK_PUBLISHED(TEventHandlerForm) {
  PUBLISH_EVENT_HANDLER(TActionEvent);
  PUBLISH_EVENT_HANDLER(TCanResizeEvent);
  PUBLISH_EVENT_HANDLER(TCanResizeSplitterEvent);
  PUBLISH_EVENT_HANDLER(TCloseEvent);
  PUBLISH_EVENT_HANDLER(TCloseQueryEvent);
  PUBLISH_EVENT_HANDLER(TConnectionNotifyEvent);
  // Besides the sender this type takes a POINT and a bool by reference, so a handler for
  // TNotifyEvent does not fit it.
  PUBLISH_EVENT_HANDLER(TContextPopupEvent);
  PUBLISH_EVENT_HANDLER(TDataChangeEvent);
  PUBLISH_EVENT_HANDLER(TDataSetErrorEvent);
  PUBLISH_EVENT_HANDLER(TDataSetNotifyEvent);
  PUBLISH_EVENT_HANDLER(TDragDropEvent);
  PUBLISH_EVENT_HANDLER(TDragOverEvent);
  PUBLISH_EVENT_HANDLER(TDrawItemEvent);
  PUBLISH_EVENT_HANDLER(TDrawPanelEvent);
  PUBLISH_EVENT_HANDLER(TEndDragEvent);
  PUBLISH_EVENT_HANDLER(TExceptionEvent);
  PUBLISH_EVENT_HANDLER(TFieldGetTextEvent);
  PUBLISH_EVENT_HANDLER(TFieldNotifyEvent);
  PUBLISH_EVENT_HANDLER(TFieldSetTextEvent);
  PUBLISH_EVENT_HANDLER(TFilterRecordEvent);
  PUBLISH_EVENT_HANDLER(THintEvent);
  PUBLISH_EVENT_HANDLER(TIdleEvent);
  PUBLISH_EVENT_HANDLER(TKeyEvent);
  PUBLISH_EVENT_HANDLER(TKeyPressEvent);
  PUBLISH_EVENT_HANDLER(TLVChangeEvent);
  PUBLISH_EVENT_HANDLER(TLVColumnClickEvent);
  PUBLISH_EVENT_HANDLER(TLVSelectItemEvent);
  PUBLISH_EVENT_HANDLER(TLoginEvent);
  PUBLISH_EVENT_HANDLER(TMeasureItemEvent);
  PUBLISH_EVENT_HANDLER(TMenuDrawItemEvent);
  PUBLISH_EVENT_HANDLER(TMenuMeasureItemEvent);
  PUBLISH_EVENT_HANDLER(TMessageEvent);
  PUBLISH_EVENT_HANDLER(TMouseEvent);
  PUBLISH_EVENT_HANDLER(TMouseMoveEvent);
  PUBLISH_EVENT_HANDLER(TMouseWheelEvent);
  PUBLISH_EVENT_HANDLER(TMouseWheelUpDownEvent);
  PUBLISH_EVENT_HANDLER(TNavClick);
  // Takes the sender alone.
  PUBLISH_EVENT_HANDLER(TNotifyEvent);
  PUBLISH_EVENT_HANDLER(TShowHintEvent);
  PUBLISH_EVENT_HANDLER(TStartDragEvent);
  PUBLISH_EVENT_HANDLER(TTVAdvancedCustomDrawEvent);
  PUBLISH_EVENT_HANDLER(TTVAdvancedCustomDrawItemEvent);
  PUBLISH_EVENT_HANDLER(TTVChangedEvent);
  PUBLISH_EVENT_HANDLER(TTVChangingEvent);
  PUBLISH_EVENT_HANDLER(TTVCollapsingEvent);
  PUBLISH_EVENT_HANDLER(TTVCompareEvent);
  PUBLISH_EVENT_HANDLER(TTVCustomDrawEvent);
  PUBLISH_EVENT_HANDLER(TTVCustomDrawItemEvent);
  PUBLISH_EVENT_HANDLER(TTVEditedEvent);
  PUBLISH_EVENT_HANDLER(TTVEditingEvent);
  PUBLISH_EVENT_HANDLER(TTVExpandedEvent);
  PUBLISH_EVENT_HANDLER(TTVExpandingEvent);
  // Last of the named types, since the small "a" in its name sorts after the capital "V" of the
  // TTV group.
  PUBLISH_EVENT_HANDLER(TTabChangingEvent);
  // Events declared with their type in place, named by the first that has it.
  PUBLISH_NAMED_EVENT_HANDLER("OnFreed", std::function<void()>);
  // Differs from the entry before it only in the result, but void() and bool() make two distinct
  // std::function types, so each needs a line.
  PUBLISH_NAMED_EVENT_HANDLER("OnFocusControl", std::function<bool()>);
  // The comma between the parameters lies inside parentheses, so the preprocessor still counts two
  // macro arguments. A comma protected by angle brackets alone would split the type in two.
  PUBLISH_NAMED_EVENT_HANDLER("OnShortCut", std::function<void(TWMKey & Msg, bool& Handled)>);
  // Parameter names are not part of a function type: an event declared with the same types under
  // other names, or with none, is served by this entry as well.
  PUBLISH_NAMED_EVENT_HANDLER("OnHelp", std::function<bool(UINT Command, ULONG_PTR Data, bool& CallHelp)>);
  // A parameter makes this a type apart from the void() of OnFreed, although both return nothing.
  PUBLISH_NAMED_EVENT_HANDLER("OnCutOff", std::function<void(HWND Changed)>);
}
