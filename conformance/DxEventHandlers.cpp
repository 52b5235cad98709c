#include "conformance/EventHandlers.h"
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

const std::vector<TMethodInfo>& DxEventHandlers() {
  static const std::vector<TMethodInfo> handlers = {
      EventHandler<TColumnGetText>(u"TColumnGetText"),
      EventHandler<TdxSummaryEvent>(u"TdxSummaryEvent"),
      EventHandler<TCustomDrawEvent>(u"TCustomDrawEvent"),
      EventHandler<TCustomDrawHeaderEvent>(u"TCustomDrawHeaderEvent"),
      EventHandler<TdxDrawSummaryFooter>(u"TdxDrawSummaryFooter"),
      EventHandler<TdxColumnGetGraphicClassEvent>(u"TdxColumnGetGraphicClassEvent"),
      EventHandler<TdxColumnAssignPictureEvent>(u"TdxColumnAssignPictureEvent"),
      EventHandler<TdxColumnToggleClickEvent>(u"TdxColumnToggleClickEvent"),
      EventHandler<TdxImageColumnCloseUpEvent>(u"TdxImageColumnCloseUpEvent"),
      EventHandler<TdxDefaultColumnProposal>(u"TdxDefaultColumnProposal"),
      EventHandler<TdxColumnCloseUpEvent>(u"TdxColumnCloseUpEvent"),
      EventHandler<TdxGetReferenceColumnEvent>(u"TdxGetReferenceColumnEvent"),
      EventHandler<TdxGetEditColor>(u"TdxGetEditColor"),
      EventHandler<TdxGetPreviewTextEvent>(u"TdxGetPreviewTextEvent"),
      EventHandler<TdxGetUniqueKeyValueEvent>(u"TdxGetUniqueKeyValueEvent"),
      EventHandler<TdxDBTreeListMoveToEvent>(u"TdxDBTreeListMoveToEvent"),
      EventHandler<TdxDBTreeViewActionEvent>(u"TdxDBTreeViewActionEvent"),
      EventHandler<TAddNewDBTreeNodeEvent>(u"TAddNewDBTreeNodeEvent"),
      EventHandler<TCreateNewKeyValue>(u"TCreateNewKeyValue"),
      EventHandler<TSetDisplayItemText>(u"TSetDisplayItemText"),
      EventHandler<TDBTreeRefreshNodeEvent>(u"TDBTreeRefreshNodeEvent"),
      EventHandler<TInsertNodeErrorEvent>(u"TInsertNodeErrorEvent"),
      EventHandler<TCopyFieldsErrorEvent>(u"TCopyFieldsErrorEvent"),
      EventHandler<TdxTreeViewCloseUp>(u"TdxTreeViewCloseUp"),
      EventHandler<TDragDropTreeNode>(u"TDragDropTreeNode"),
      EventHandler<TEndDragTreeNode>(u"TEndDragTreeNode"),
      EventHandler<TDragDropIsCopy>(u"TDragDropIsCopy"),
      EventHandler<TTreeViewCustomDraw>(u"TTreeViewCustomDraw"),
      EventHandler<TTreeViewGetEditText>(u"TTreeViewGetEditText"),
      EventHandler<TdxBlobAssignPictureEvent>(u"TdxBlobAssignPictureEvent"),
      EventHandler<TdxBlobGetGraphicClassEvent>(u"TdxBlobGetGraphicClassEvent"),
      EventHandler<TdxEditButtonClickEvent>(u"TdxEditButtonClickEvent"),
      EventHandler<TdxDateValidateInputEvent>(u"TdxDateValidateInputEvent"),
      EventHandler<TdxCloseUpEvent>(u"TdxCloseUpEvent"),
      EventHandler<TdxStyleChangedEvent>(u"TdxStyleChangedEvent"),
      EventHandler<TdxGraphicEditAssignPictureEvent>(u"TdxGraphicEditAssignPictureEvent"),
      EventHandler<TdxGraphicEditGetGraphicClassEvent>(u"TdxGraphicEditGetGraphicClassEvent"),
      EventHandler<TdxEditValidateEvent>(u"TdxEditValidateEvent"),
      EventHandler<TdxPopupCloseQueryEvent>(u"TdxPopupCloseQueryEvent"),
      EventHandler<TdxPopupCloseUpEvent>(u"TdxPopupCloseUpEvent"),
      EventHandler<TdxPopupEvent>(u"TdxPopupEvent"),
      EventHandler<TdxDBRowClassSelector>(u"TdxDBRowClassSelector"),
      EventHandler<TdxInspectorBlobRowAssignPictureEvent>(u"TdxInspectorBlobRowAssignPictureEvent"),
      EventHandler<TdxInspectorBlobRowGetGraphicClassEvent>(u"TdxInspectorBlobRowGetGraphicClassEvent"),
      EventHandler<TdxToggleEvent>(u"TdxToggleEvent"),
      EventHandler<TdxInspectorImageColumnCloseUp>(u"TdxInspectorImageColumnCloseUp"),
      EventHandler<TdxInspectorPickColumnCloseUp>(u"TdxInspectorPickColumnCloseUp"),
      EventHandler<TdxInspectorChangeNodeEvent>(u"TdxInspectorChangeNodeEvent"),
      EventHandler<TdxInspectorEditingEvent>(u"TdxInspectorEditingEvent"),
      EventHandler<TdxInspectorEditedEvent>(u"TdxInspectorEditedEvent"),
      EventHandler<TdxInspectorGetEditColor>(u"TdxInspectorGetEditColor"),
      EventHandler<TdxInspectorGetEditFont>(u"TdxInspectorGetEditFont"),
      EventHandler<TdxInspectorRowDrawValue>(u"TdxInspectorRowDrawValue"),
      EventHandler<TTLGetImageEvent>(u"TTLGetImageEvent"),
      EventHandler<TdxTLIsExistFooterCell>(u"TdxTLIsExistFooterCell"),
      EventHandler<TdxTLCustomDrawHeader>(u"TdxTLCustomDrawHeader"),
      EventHandler<TdxTLCustomDrawBand>(u"TdxTLCustomDrawBand"),
      EventHandler<TdxTLCustomDrawFooter>(u"TdxTLCustomDrawFooter"),
      EventHandler<TdxTLCustomDrawFooterNode>(u"TdxTLCustomDrawFooterNode"),
      EventHandler<TTLCustomDrawPreviewEvent>(u"TTLCustomDrawPreviewEvent"),
      EventHandler<TdxTLCustomDrawPreview>(u"TdxTLCustomDrawPreview"),
      EventHandler<TdxTLGetLevelColor>(u"TdxTLGetLevelColor"),
      EventHandler<TdxTLCalcRowLineHeight>(u"TdxTLCalcRowLineHeight"),
      EventHandler<TdxTLCustomDrawCell>(u"TdxTLCustomDrawCell"),
      EventHandler<TdxTLCanBandDragging>(u"TdxTLCanBandDragging"),
      EventHandler<TdxTLBandEvent>(u"TdxTLBandEvent"),
      EventHandler<TdxTLDragOverBand>(u"TdxTLDragOverBand"),
      EventHandler<TdxTLDragEndBand>(u"TdxTLDragEndBand"),
      EventHandler<TdxTLShowBand>(u"TdxTLShowBand"),
      EventHandler<TdxTLCanHeaderDragging>(u"TdxTLCanHeaderDragging"),
      EventHandler<TdxTLColumnEvent>(u"TdxTLColumnEvent"),
      EventHandler<TdxTLDragOverHeader>(u"TdxTLDragOverHeader"),
      EventHandler<TdxTLDragEndHeader>(u"TdxTLDragEndHeader"),
      EventHandler<TdxTLShowHeader>(u"TdxTLShowHeader"),
      EventHandler<TTLColumnMovedEvent>(u"TTLColumnMovedEvent"),
      EventHandler<TdxTLGetNodeDragText>(u"TdxTLGetNodeDragText"),
      EventHandler<TTLExpandedEvent>(u"TTLExpandedEvent"),
      EventHandler<TTLExpandingEvent>(u"TTLExpandingEvent"),
      EventHandler<TTLChangeNodeEvent>(u"TTLChangeNodeEvent"),
      EventHandler<TTLChangeColumnEvent>(u"TTLChangeColumnEvent"),
      EventHandler<TdxTLCompareEvent>(u"TdxTLCompareEvent"),
      EventHandler<TdxTLCanNodeSelected>(u"TdxTLCanNodeSelected"),
      EventHandler<TdxTLHotTrackNode>(u"TdxTLHotTrackNode"),
      // Events declared with their type in place, named by the first that has it.
      EventHandler<std::function<void(TObject * Sender, TdxDBTreeListColumn * Column, bool& Allow)>>(
          u"OnAddGroupColumn"),
      EventHandler<std::function<void(TObject * Sender, TdxTreeListNode * Node, String & Text)>>(
          u"OnGetGroupRowSuffix"),
      EventHandler<std::function<void(TObject * Sender, TdxTreeListNode * Group, long double& Value,
                                      TDataSet* DataSet)>>(u"OnGroupValue"),
      EventHandler<
          std::function<void(TObject * Sender, TdxDBTreeListColumn * Column, int Index, bool& Allow)>>(
          u"OnEndDragGroupColumn"),
      EventHandler<std::function<void(TObject * Sender, TDataSet * DataSet, const String& FilterText)>>(
          u"OnFilterChanged"),
      EventHandler<std::function<void(TObject * Sender, TdxDBTreeListColumn * Column, Variant & Value,
                                      String & DisplayText, bool& RepeatEnumeration)>>(u"OnEnumFilterValues"),
      EventHandler<std::function<void(TObject * Sender, TCanvas * Canvas, const RECT& Rect)>>(
          u"OnBackgroundDrawEvent"),
      EventHandler<std::function<void(TObject * Sender, TdxDBTreeListColumn * Column)>>(u"OnShowColumn"),
      EventHandler<std::function<void(TCustomdxBlobPopup * Sender)>>(u"OnSave"),
      EventHandler<std::function<void(TdxCalcButtonKind & Key)>>(u"OnCalcButton"),
      EventHandler<std::function<void()>>(u"OnCalcResult"),
      EventHandler<std::function<void(TObject * Sender)>>(u"OnStartLink"),
      EventHandler<std::function<void(TdxPopupToolBar * Sender, int Index)>>(u"OnButtonClick"),
      EventHandler<std::function<void(TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*,
                                      bool, bool, bool, String&, TColor&, TFont*, TAlignment&, bool&)>>(
          u"OnCustomDrawCell"),
      EventHandler<std::function<void(TObject*, TdxTreeListColumn*, TCanvas*, const RECT&, String&, TColor&,
                                      TFont*, TAlignment&, TdxTreeListColumnSort&, bool&)>>(
          u"OnCustomDrawColumnHeader"),
      EventHandler<std::function<void(TObject * Sender, TdxTreeListColumn * Column, bool& Allow)>>(
          u"OnColumnSorting"),
      EventHandler<std::function<void(TObject * Sender, TdxTreeListColumn * Column)>>(u"OnColumnClick"),
  };
  return handlers;
}
