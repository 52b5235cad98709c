// The handlers of the dx family's event types, published as methods of the handler form.
#include "conformance/EventHandlerForm.h"
#include "dx/dbgrid/dxDBColumn.h"
#include "dx/dbgrid/dxDBColumnBlob.h"
#include "dx/dbgrid/dxDBColumnCheck.h"
#include "dx/dbgrid/dxDBColumnDefaults.h"
#include "dx/dbgrid/dxDBColumnDropDown.h"
#include "dx/dbgrid/dxDBColumnWrapper.h"
#include "dx/dbgrid/dxDBCtrl.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/dbtree/dxdbtree.h"
#include "dx/dbtree/dxdbtrel.h"
#include "dx/dbtree/dxtree.h"
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxBlobPopup.h"
#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxCalcArithmetic.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/dxDropDownEdit.h"
#include "dx/editors/dxEditStyles.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxInplaceEdit.h"
#include "dx/editors/dxPopupEdit.h"
#include "dx/editors/dxPopupToolBar.h"
#include "dx/inspector/dxDBInsp.h"
#include "dx/inspector/dxInspRwBlob.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspct.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/dxInspctRow.h"
#include "dx/treelist/dxTLColumn.h"
#include "dx/treelist/dxTLControl.h"
#include "dx/treelist/dxTLTypes.h"

// Fills the handler form for the data grid, tree view, tree list, editor and inspector events with
// one entry per distinct event type, not one per event. The list has two parts. Types with a name
// of their own go in by that name alone, and types spelled out as a std::function go in with an
// event's name as a string, because the type itself has no name to go by. Both macros are given
// the type, so its header must be among the includes above. The dx toolbars' event types have a
// form of their own.
TRENVIK_PUBLISHED(TDxEventHandlerForm) {
  PUBLISH_EVENT_HANDLER(TAddNewDBTreeNodeEvent);
  PUBLISH_EVENT_HANDLER(TColumnGetText);
  PUBLISH_EVENT_HANDLER(TCopyFieldsErrorEvent);
  PUBLISH_EVENT_HANDLER(TCreateNewKeyValue);
  PUBLISH_EVENT_HANDLER(TCustomDrawEvent);
  PUBLISH_EVENT_HANDLER(TCustomDrawHeaderEvent);
  PUBLISH_EVENT_HANDLER(TDBTreeRefreshNodeEvent);
  PUBLISH_EVENT_HANDLER(TDragDropIsCopy);
  PUBLISH_EVENT_HANDLER(TDragDropTreeNode);
  PUBLISH_EVENT_HANDLER(TEndDragTreeNode);
  PUBLISH_EVENT_HANDLER(TInsertNodeErrorEvent);
  PUBLISH_EVENT_HANDLER(TSetDisplayItemText);
  PUBLISH_EVENT_HANDLER(TTLChangeColumnEvent);
  PUBLISH_EVENT_HANDLER(TTLChangeNodeEvent);
  PUBLISH_EVENT_HANDLER(TTLColumnMovedEvent);
  PUBLISH_EVENT_HANDLER(TTLCustomDrawPreviewEvent);
  PUBLISH_EVENT_HANDLER(TTLExpandedEvent);
  PUBLISH_EVENT_HANDLER(TTLExpandingEvent);
  PUBLISH_EVENT_HANDLER(TTLGetImageEvent);
  PUBLISH_EVENT_HANDLER(TTreeViewCustomDraw);
  PUBLISH_EVENT_HANDLER(TTreeViewGetEditText);
  // The named types stand in byte order, capitals before small letters, so the Tdx names come
  // after TTreeViewGetEditText. Keeping a new entry in its place makes a type listed twice easy to
  // spot.
  PUBLISH_EVENT_HANDLER(TdxBlobAssignPictureEvent);
  PUBLISH_EVENT_HANDLER(TdxBlobGetGraphicClassEvent);
  PUBLISH_EVENT_HANDLER(TdxCloseUpEvent);
  PUBLISH_EVENT_HANDLER(TdxColumnAssignPictureEvent);
  PUBLISH_EVENT_HANDLER(TdxColumnCloseUpEvent);
  PUBLISH_EVENT_HANDLER(TdxColumnGetGraphicClassEvent);
  PUBLISH_EVENT_HANDLER(TdxColumnToggleClickEvent);
  PUBLISH_EVENT_HANDLER(TdxDBRowClassSelector);
  PUBLISH_EVENT_HANDLER(TdxDBTreeListMoveToEvent);
  PUBLISH_EVENT_HANDLER(TdxDBTreeViewActionEvent);
  // Byte order again: the capital B of TdxDBTreeViewActionEvent sorts before the small a of
  // TdxDateValidateInputEvent.
  PUBLISH_EVENT_HANDLER(TdxDateValidateInputEvent);
  PUBLISH_EVENT_HANDLER(TdxDefaultColumnProposal);
  PUBLISH_EVENT_HANDLER(TdxDrawSummaryFooter);
  PUBLISH_EVENT_HANDLER(TdxEditButtonClickEvent);
  PUBLISH_EVENT_HANDLER(TdxEditValidateEvent);
  PUBLISH_EVENT_HANDLER(TdxGetEditColor);
  PUBLISH_EVENT_HANDLER(TdxGetPreviewTextEvent);
  PUBLISH_EVENT_HANDLER(TdxGetReferenceColumnEvent);
  PUBLISH_EVENT_HANDLER(TdxGetUniqueKeyValueEvent);
  PUBLISH_EVENT_HANDLER(TdxGraphicEditAssignPictureEvent);
  PUBLISH_EVENT_HANDLER(TdxGraphicEditGetGraphicClassEvent);
  PUBLISH_EVENT_HANDLER(TdxImageColumnCloseUpEvent);
  PUBLISH_EVENT_HANDLER(TdxInspectorBlobRowAssignPictureEvent);
  PUBLISH_EVENT_HANDLER(TdxInspectorBlobRowGetGraphicClassEvent);
  PUBLISH_EVENT_HANDLER(TdxInspectorChangeNodeEvent);
  PUBLISH_EVENT_HANDLER(TdxInspectorEditedEvent);
  PUBLISH_EVENT_HANDLER(TdxInspectorEditingEvent);
  PUBLISH_EVENT_HANDLER(TdxInspectorGetEditColor);
  PUBLISH_EVENT_HANDLER(TdxInspectorGetEditFont);
  PUBLISH_EVENT_HANDLER(TdxInspectorImageColumnCloseUp);
  PUBLISH_EVENT_HANDLER(TdxInspectorPickColumnCloseUp);
  PUBLISH_EVENT_HANDLER(TdxInspectorRowDrawValue);
  PUBLISH_EVENT_HANDLER(TdxPopupCloseQueryEvent);
  PUBLISH_EVENT_HANDLER(TdxPopupCloseUpEvent);
  PUBLISH_EVENT_HANDLER(TdxPopupEvent);
  PUBLISH_EVENT_HANDLER(TdxStyleChangedEvent);
  PUBLISH_EVENT_HANDLER(TdxSummaryEvent);
  PUBLISH_EVENT_HANDLER(TdxTLBandEvent);
  PUBLISH_EVENT_HANDLER(TdxTLCalcRowLineHeight);
  PUBLISH_EVENT_HANDLER(TdxTLCanBandDragging);
  PUBLISH_EVENT_HANDLER(TdxTLCanHeaderDragging);
  PUBLISH_EVENT_HANDLER(TdxTLCanNodeSelected);
  PUBLISH_EVENT_HANDLER(TdxTLColumnEvent);
  PUBLISH_EVENT_HANDLER(TdxTLCompareEvent);
  PUBLISH_EVENT_HANDLER(TdxTLCustomDrawBand);
  PUBLISH_EVENT_HANDLER(TdxTLCustomDrawCell);
  PUBLISH_EVENT_HANDLER(TdxTLCustomDrawFooter);
  PUBLISH_EVENT_HANDLER(TdxTLCustomDrawFooterNode);
  PUBLISH_EVENT_HANDLER(TdxTLCustomDrawHeader);
  PUBLISH_EVENT_HANDLER(TdxTLCustomDrawPreview);
  PUBLISH_EVENT_HANDLER(TdxTLDragEndBand);
  PUBLISH_EVENT_HANDLER(TdxTLDragEndHeader);
  PUBLISH_EVENT_HANDLER(TdxTLDragOverBand);
  PUBLISH_EVENT_HANDLER(TdxTLDragOverHeader);
  PUBLISH_EVENT_HANDLER(TdxTLGetLevelColor);
  PUBLISH_EVENT_HANDLER(TdxTLGetNodeDragText);
  PUBLISH_EVENT_HANDLER(TdxTLHotTrackNode);
  PUBLISH_EVENT_HANDLER(TdxTLIsExistFooterCell);
  PUBLISH_EVENT_HANDLER(TdxTLShowBand);
  PUBLISH_EVENT_HANDLER(TdxTLShowHeader);
  PUBLISH_EVENT_HANDLER(TdxToggleEvent);
  PUBLISH_EVENT_HANDLER(TdxTreeViewCloseUp);
  // Events declared with their type in place, named by the first that has it.
  PUBLISH_NAMED_EVENT_HANDLER("OnAddGroupColumn", std::function<void(TObject * Sender, TdxDBTreeListColumn * Column, bool& Allow)>);
  // The commas in these signatures stand inside the parentheses of void(...), so the preprocessor
  // takes the whole type as one macro argument. A comma directly between the angle brackets would
  // split it.
  PUBLISH_NAMED_EVENT_HANDLER("OnGetGroupRowSuffix", std::function<void(TObject * Sender, TdxTreeListNode * Node, String & Text)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnGroupValue", std::function<void(TObject * Sender, TdxTreeListNode * Group, long double& Value, TDataSet* DataSet)>);
  // Index comes by value and Allow by reference: a handler can change the answer its caller reads,
  // but not the caller's index.
  PUBLISH_NAMED_EVENT_HANDLER("OnEndDragGroupColumn", std::function<void(TObject * Sender, TdxDBTreeListColumn * Column, int Index, bool& Allow)>);
  // FilterText is a const reference, so a handler with this type can read the text but not replace
  // it, unlike the String& of OnGetGroupRowSuffix.
  PUBLISH_NAMED_EVENT_HANDLER("OnFilterChanged", std::function<void(TObject * Sender, TDataSet * DataSet, const String& FilterText)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnEnumFilterValues", std::function<void(TObject * Sender, TdxDBTreeListColumn * Column, Variant & Value, String & DisplayText, bool& RepeatEnumeration)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnBackgroundDrawEvent", std::function<void(TObject * Sender, TCanvas * Canvas, const RECT& Rect)>);
  // Parameter names are no part of a std::function type, but parameter classes are. This one
  // differs from OnColumnClick below only in taking a TdxDBTreeListColumn instead of a
  // TdxTreeListColumn, and that is enough to need an entry of its own.
  PUBLISH_NAMED_EVENT_HANDLER("OnShowColumn", std::function<void(TObject * Sender, TdxDBTreeListColumn * Column)>);
  // The sender is typed as TCustomdxBlobPopup, so this is a different type from the one-argument
  // OnStartLink, which takes a TObject.
  PUBLISH_NAMED_EVENT_HANDLER("OnSave", std::function<void(TCustomdxBlobPopup * Sender)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnCalcButton", std::function<void(TdxCalcButtonKind & Key)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnCalcResult", std::function<void()>);
  // Another event declared in place with a lone TObject* parameter has this very type, whatever
  // the event or the parameter is called, and so shares this entry.
  PUBLISH_NAMED_EVENT_HANDLER("OnStartLink", std::function<void(TObject * Sender)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnButtonClick", std::function<void(TdxPopupToolBar * Sender, int Index)>);
  // The three plain bools are copies the handler can only read. The text, colour, alignment and
  // last bool are references it can write back through, and the font is changed through its
  // pointer.
  PUBLISH_NAMED_EVENT_HANDLER("OnCustomDrawCell", std::function<void(TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*, bool, bool, bool, String&, TColor&, TFont*, TAlignment&, bool&)>);
  // The column comes before the canvas here, while OnCustomDrawCell has the canvas second. The
  // order of the parameters is part of the type and must match the event's declaration.
  PUBLISH_NAMED_EVENT_HANDLER("OnCustomDrawColumnHeader", std::function<void(TObject*, TdxTreeListColumn*, TCanvas*, const RECT&, String&, TColor&, TFont*, TAlignment&, TdxTreeListColumnSort&, bool&)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnColumnSorting", std::function<void(TObject * Sender, TdxTreeListColumn * Column, bool& Allow)>);
  PUBLISH_NAMED_EVENT_HANDLER("OnColumnClick", std::function<void(TObject * Sender, TdxTreeListColumn * Column)>);
}
