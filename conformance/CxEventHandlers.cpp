#include "conformance/EventHandlers.h"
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
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewPartStyles.h"
#include "cx/grid/cxGridTableViewStyles.h"

const std::vector<TMethodInfo>& CxEventHandlers() {
  static const std::vector<TMethodInfo> handlers = {
      EventHandler<TcxDataFilterGetValueListEvent>(u"TcxDataFilterGetValueListEvent"),
      EventHandler<TcxSummaryEvent>(u"TcxSummaryEvent"),
      EventHandler<TcxDataControllerCompareEvent>(u"TcxDataControllerCompareEvent"),
      EventHandler<TcxUpdateControlEvent>(u"TcxUpdateControlEvent"),
      EventHandler<TcxDBDataModeControllerDetailFirstEvent>(u"TcxDBDataModeControllerDetailFirstEvent"),
      EventHandler<TcxDBDataModeControllerDetailIsCurrentQueryEvent>(
          u"TcxDBDataModeControllerDetailIsCurrentQueryEvent"),
      EventHandler<TcxDBDataFilterBeforeChangeEvent>(u"TcxDBDataFilterBeforeChangeEvent"),
      EventHandler<TcxCalcButtonClickEvent>(u"TcxCalcButtonClickEvent"),
      EventHandler<TcxCalendarDateChangedEvent>(u"TcxCalendarDateChangedEvent"),
      EventHandler<TcxImageAssignPictureEvent>(u"TcxImageAssignPictureEvent"),
      EventHandler<TcxLookupCloseUpEvent>(u"TcxLookupCloseUpEvent"),
      EventHandler<TcxLookupGridCloseUpEvent>(u"TcxLookupGridCloseUpEvent"),
      EventHandler<TcxEditDrawItemEvent>(u"TcxEditDrawItemEvent"),
      EventHandler<TcxInplaceEditKeyDownEvent>(u"TcxInplaceEditKeyDownEvent"),
      EventHandler<TcxEditEditingEvent>(u"TcxEditEditingEvent"),
      EventHandler<TcxEditButtonClickEvent>(u"TcxEditButtonClickEvent"),
      EventHandler<TcxEditValidateEvent>(u"TcxEditValidateEvent"),
      EventHandler<TcxNewLookupDisplayTextEvent>(u"TcxNewLookupDisplayTextEvent"),
      EventHandler<TcxButtonGetDrawParamsEvent>(u"TcxButtonGetDrawParamsEvent"),
      EventHandler<TcxLookAndFeelChangedEvent>(u"TcxLookAndFeelChangedEvent"),
      EventHandler<TScrollEvent>(u"TScrollEvent"),
      EventHandler<TcxGridActiveTabChangedEvent>(u"TcxGridActiveTabChangedEvent"),
      EventHandler<TcxGridFocusedViewChangedEvent>(u"TcxGridFocusedViewChangedEvent"),
      EventHandler<TcxGridLayoutChangedEvent>(u"TcxGridLayoutChangedEvent"),
      EventHandler<TcxGridTableDataCellCustomDrawEvent>(u"TcxGridTableDataCellCustomDrawEvent"),
      EventHandler<TcxGridGetDisplayTextEvent>(u"TcxGridGetDisplayTextEvent"),
      EventHandler<TcxGridGetFilterDisplayTextEvent>(u"TcxGridGetFilterDisplayTextEvent"),
      EventHandler<TcxGridGetFilterValuesEvent>(u"TcxGridGetFilterValuesEvent"),
      EventHandler<TcxGridGetPropertiesEvent>(u"TcxGridGetPropertiesEvent"),
      EventHandler<TcxGridFocusedRecordChangedEvent>(u"TcxGridFocusedRecordChangedEvent"),
      EventHandler<TcxGridLevelGetTabStyleEvent>(u"TcxGridLevelGetTabStyleEvent"),
      EventHandler<TcxGridLevelGetGridViewEvent>(u"TcxGridLevelGetGridViewEvent"),
      EventHandler<TcxGridColumnCustomDrawHeaderEvent>(u"TcxGridColumnCustomDrawHeaderEvent"),
      EventHandler<TcxGridTableCellCustomDrawEvent>(u"TcxGridTableCellCustomDrawEvent"),
      EventHandler<TcxGridPartCustomDrawBackgroundEvent>(u"TcxGridPartCustomDrawBackgroundEvent"),
      EventHandler<TcxGridColumnEvent>(u"TcxGridColumnEvent"),
      EventHandler<TcxGridGetGroupStyleEvent>(u"TcxGridGetGroupStyleEvent"),
      EventHandler<TcxGridGetHeaderStyleEvent>(u"TcxGridGetHeaderStyleEvent"),
      EventHandler<TcxGridGetCellStyleEvent>(u"TcxGridGetCellStyleEvent"),
      // Events declared with their type in place, named by the first that has it.
      EventHandler<std::function<void()>>(u"OnChanged"),
      EventHandler<std::function<void(TObject * Sender)>>(u"OnClearInternalRecords"),
      EventHandler<std::function<void(Char)>>(u"OnAutoInsert"),
      EventHandler<std::function<void(TObject * Sender, TcxCustomContainerStyle * AStyle)>>(
          u"OnStyleChanged"),
      EventHandler<std::function<void(TComponent * Sender)>>(u"OnFreeNotification"),
      EventHandler<std::function<void(TcxCustomGridTableView * Sender)>>(u"OnSelectionChanged"),
      EventHandler<
          std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridRecord * ARecord, bool& AAllow)>>(
          u"OnCanSelectRecord"),
      EventHandler<
          std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridTableItem * APrevFocusedItem,
                             TcxCustomGridTableItem * AFocusedItem)>>(u"OnFocusedItemChanged"),
      EventHandler<
          std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridTableItem * AItem, bool& AAllow)>>(
          u"OnEditing"),
      EventHandler<std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridTableItem * AItem,
                                      TcxCustomEdit * AEdit)>>(u"OnInitEdit"),
      EventHandler<std::function<void(TcxCustomGridTableView * Sender, TcxCustomGridTableItem * AItem)>>(
          u"OnEditChanged"),
      EventHandler<
          std::function<void(TcxCustomGridTableView * Sender, TcxGridTableDataCellViewInfo * ACellViewInfo,
                             TMouseButton AButton, TShiftState AShift, bool& AHandled)>>(u"OnCellClick"),
      EventHandler<std::function<void(TcxCustomGridTableItem * AItem)>>(u"OnCustomFilter"),
      EventHandler<
          std::function<void(TcxGridColumn * Sender, const Variant& AValue, const String& ADisplayText)>>(
          u"OnUserFiltering"),
  };
  return handlers;
}
