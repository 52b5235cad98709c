// The handlers of the cx family's named event types.
#include "conformance/EventHandlerForm.h"
#include "cx/data/cxCustomData.h"
#include "cx/data/cxDBData.h"
#include "cx/data/cxDBFilter.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxLookupEdit.h"
#include "cx/editors-ext/cxLookupGrid.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxDropDownEdit.h"
#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditProperties.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxLookAndFeels.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridCustomView.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridTableViewPartStyles.h"
#include "cx/grid/cxGridTableViewStyles.h"

TRENVIK_PUBLISHED(TCxEventHandlerForm) {
  PUBLISH_EVENT_HANDLER(TScrollEvent);
  PUBLISH_EVENT_HANDLER(TcxButtonGetDrawParamsEvent);
  PUBLISH_EVENT_HANDLER(TcxCalcButtonClickEvent);
  PUBLISH_EVENT_HANDLER(TcxCalendarDateChangedEvent);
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
}
