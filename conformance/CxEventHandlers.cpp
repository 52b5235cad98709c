// The handlers of the cx family's event types, published as methods of the handler form.
#include "conformance/EventHandlerForm.h"
#include "cx/data/cxCustomData.h"
#include "cx/data/cxDBData.h"
#include "cx/data/cxDBFilter.h"
#include "cx/data/cxDataStorage.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxLookupEdit.h"
#include "cx/editors-ext/cxLookupGrid.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxDropDownEdit.h"
#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditProperties.h"
#include "cx/editors/cxRegExpr.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxLookAndFeels.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridCustomView.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewPartStyles.h"
#include "cx/grid/cxGridTableViewStyles.h"

// Builds the form's published section from two kinds of entry. An entry with one argument takes an
// event type that has a name of its own; an entry with two takes a string beside the type, because
// a std::function written out in place has no name to go by. The entries hold no logic and do not
// refer to one another: what a handler does comes from the macros. An event with a new signature
// therefore needs a line here, and its types must be declared by the headers above.
TRENVIK_PUBLISHED(TCxEventHandlerForm) {
  PUBLISH_EVENT_HANDLER(TScrollEvent);
  PUBLISH_EVENT_HANDLER(TcxButtonGetDrawParamsEvent);
  PUBLISH_EVENT_HANDLER(TcxCalcButtonClickEvent);
  PUBLISH_EVENT_HANDLER(TcxCalendarDateChangedEvent);
  // The named types are sorted with case counting, capitals before small letters: TcxDBData...
  // stands before TcxDataController..., as TScrollEvent stands before the Tcx names. Look for a
  // type in that order before adding it.
  PUBLISH_EVENT_HANDLER(TcxDBDataFilterBeforeChangeEvent);
  PUBLISH_EVENT_HANDLER(TcxDBDataModeControllerDetailFirstEvent);
  PUBLISH_EVENT_HANDLER(TcxDBDataModeControllerDetailIsCurrentQueryEvent);
  PUBLISH_EVENT_HANDLER(TcxDataControllerCompareEvent);
  PUBLISH_EVENT_HANDLER(TcxDataFilterGetValueListEvent);
  PUBLISH_EVENT_HANDLER(TcxEditButtonClickEvent);
  PUBLISH_EVENT_HANDLER(TcxEditDrawItemEvent);
  PUBLISH_EVENT_HANDLER(TcxEditEditingEvent);
  PUBLISH_EVENT_HANDLER(TcxEditValidateEvent);
  PUBLISH_EVENT_HANDLER(TcxGridActiveTabChangedEvent);
  PUBLISH_EVENT_HANDLER(TcxGridColumnCustomDrawHeaderEvent);
  PUBLISH_EVENT_HANDLER(TcxGridColumnEvent);
  PUBLISH_EVENT_HANDLER(TcxGridFocusedRecordChangedEvent);
  PUBLISH_EVENT_HANDLER(TcxGridFocusedViewChangedEvent);
  PUBLISH_EVENT_HANDLER(TcxGridGetCellStyleEvent);
  PUBLISH_EVENT_HANDLER(TcxGridGetDisplayTextEvent);
  PUBLISH_EVENT_HANDLER(TcxGridGetFilterDisplayTextEvent);
  PUBLISH_EVENT_HANDLER(TcxGridGetFilterValuesEvent);
  PUBLISH_EVENT_HANDLER(TcxGridGetGroupStyleEvent);
  PUBLISH_EVENT_HANDLER(TcxGridGetHeaderStyleEvent);
  PUBLISH_EVENT_HANDLER(TcxGridGetPropertiesEvent);
  PUBLISH_EVENT_HANDLER(TcxGridLayoutChangedEvent);
  PUBLISH_EVENT_HANDLER(TcxGridLevelGetGridViewEvent);
  PUBLISH_EVENT_HANDLER(TcxGridLevelGetTabStyleEvent);
  PUBLISH_EVENT_HANDLER(TcxGridPartCustomDrawBackgroundEvent);
  PUBLISH_EVENT_HANDLER(TcxGridTableCellCustomDrawEvent);
  PUBLISH_EVENT_HANDLER(TcxGridTableDataCellCustomDrawEvent);
  PUBLISH_EVENT_HANDLER(TcxImageAssignPictureEvent);
  PUBLISH_EVENT_HANDLER(TcxInplaceEditKeyDownEvent);
  PUBLISH_EVENT_HANDLER(TcxLookAndFeelChangedEvent);
  PUBLISH_EVENT_HANDLER(TcxLookupCloseUpEvent);
  PUBLISH_EVENT_HANDLER(TcxLookupGridCloseUpEvent);
  PUBLISH_EVENT_HANDLER(TcxNewLookupDisplayTextEvent);
  PUBLISH_EVENT_HANDLER(TcxSummaryEvent);
  PUBLISH_EVENT_HANDLER(TcxUpdateControlEvent);
  // Events declared with their type in place, named by the first that has it.
  PUBLISH_NAMED_EVENT_HANDLER("OnChanged", std::function<void()>);
  // Parameter names are no part of a function type: void(TObject * Sender) and void(TObject *
  // AItem) give the same std::function. An event that differs from an entry only in those names
  // has its type here already.
  PUBLISH_NAMED_EVENT_HANDLER("OnClearInternalRecords", std::function<void(TObject * Sender)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnAutoInsert", std::function<void(Char)>);
  // The comma between the parameters does not split the macro's arguments, because it stands
  // inside the signature's parentheses. Angle brackets give no such cover: a bare comma between
  // template arguments would.
  PUBLISH_NAMED_EVENT_HANDLER("OnStyleChanged", std::function<void(TObject * Sender, TcxCustomContainerStyle * AStyle)>);
  // A type apart from the TObject one above, though the parameter's name is the same:
  // std::function types with different signatures are different types, even where one converts to
  // the other.
  PUBLISH_NAMED_EVENT_HANDLER("OnFreeNotification", std::function<void(TComponent * Sender)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnSelectionChanged", std::function<void(TcxCustomGridTableView * Sender)>);
  // The reference is part of the signature: through bool& a handler can change the caller's
  // variable, which a plain bool would not allow.
  PUBLISH_NAMED_EVENT_HANDLER("OnCanSelectRecord", std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridRecord * ARecord, bool& AAllow)>);
  // The item that had the focus comes before the one that gets it. Both have the same type, so the
  // compiler would not notice them swapped.
  PUBLISH_NAMED_EVENT_HANDLER("OnFocusedItemChanged", std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridTableItem * APrevFocusedItem, TcxCustomGridTableItem * AFocusedItem)>);
  // Differs from OnCanSelectRecord only in its second parameter, an item in place of a record, and
  // that is enough to need an entry of its own.
  PUBLISH_NAMED_EVENT_HANDLER("OnEditing", std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridTableItem * AItem, bool& AAllow)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnInitEdit", std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridTableItem * AItem, TcxCustomEdit * AEdit)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnEditChanged", std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridTableItem * AItem)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnCellClick", std::function<void(TcxCustomGridTableView * Sender, TcxGridTableDataCellViewInfo * ACellViewInfo, TMouseButton AButton, TShiftState AShift, bool& AHandled)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnCustomFilter", std::function<void(TcxCustomGridTableItem * AItem)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnUserFiltering", std::function<void(TcxGridColumn * Sender, const Variant& AValue, const String& ADisplayText)>);
}
