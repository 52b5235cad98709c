/*
 * Answers how record content in a table view is drawn: which style slot applies to a cell, and
 * which colours and font stand in for values that no style sets. GetContentParams packs the record
 * and item into a TcxGridContentPlace and passes it through GetViewParams, which hands it on to
 * GetDefaultViewParams. That method may call back into GetViewParams or GetContentParams for
 * another slot, so each fallback must lead to a slot that does not lead back.
 */
#include "cx/grid/cxGridTableViewStyles.h"

#include "cx/grid/cxGridCustomTableView.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableItemStyles.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TcxCustomGridTableViewStyles) {
  using O = TcxCustomGridTableViewStyles;
  P.Property("Content", &O::Content, &O::SetContent);
  P.Property("ContentEven", &O::ContentEven, &O::SetContentEven);
  P.Property("ContentOdd", &O::ContentOdd, &O::SetContentOdd);
  P.Property("Inactive", &O::Inactive, &O::SetInactive);
  P.Property("IncSearch", &O::IncSearch, &O::SetIncSearch);
  P.Property("Selection", &O::Selection, &O::SetSelection);
}

TcxCustomGridTableView* TcxCustomGridTableViewStyles::TableView() const {
  return dynamic_cast<TcxCustomGridTableView*>(GetGridView());
}

void TcxCustomGridTableViewStyles::GetContentParams(TcxCustomGridRecord* ARecord,
                                                    TcxCustomGridTableItem* AItem, TcxStyleParams& AParams) {
  TcxStyle* eventStyle = nullptr;
  if (ARecord && OnGetContentStyle) OnGetContentStyle(TableView(), ARecord, AItem, eventStyle);
  int slot = vsContent;
  if (ARecord) {
    // Index 4 asks for the even slot and 5 for the odd one; an empty parity slot leaves the choice
    // at vsContent.
    const int parity = ARecord->Index() % 2 == 0 ? vsContentEven : vsContentOdd;
    if (GetValue(parity)) slot = parity;
  }
  TcxGridContentPlace place{ARecord, AItem};
  GetViewParams(slot, &place, eventStyle, AParams);
}

void TcxCustomGridTableViewStyles::GetRecordContentParams(TcxCustomGridRecord* ARecord,
                                                          TcxCustomGridTableItem* AItem, TcxStyleParams& AParams) {
  if (AItem)
    AItem->Styles()->GetContentParams(ARecord, AParams);
  else
    GetContentParams(ARecord, nullptr, AParams);
}

void TcxCustomGridTableViewStyles::GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) {
  inherited::GetDefaultViewParams(AIndex, AData, AParams);
  TcxCustomGridView* view = GetGridView();
  TcxLookAndFeelPainterClass painter =
      view ? view->LookAndFeelPainter() : TcxStandardLookAndFeelPainter::Class();
  auto* place = static_cast<TcxGridContentPlace*>(AData);
  // Inactive and selected cells keep the record's own font.
  auto takeContentOfPlace = [&] {
    // Overwrites AParams whole, so it must run before the case sets its colours; just the font
    // survives from it.
    if (place && place->Record) GetContentParams(place->Record, place->Item, AParams);
  };
  switch (AIndex) {
    case vsContent:
      AParams.Color = painter->GetDefaultContentColor();
      AParams.TextColor = painter->GetDefaultContentTextColor();
      break;
    case vsContentEven:
    case vsContentOdd:
      // A parity style that sets just a colour takes its font and text colour from Content, then
      // from Content's own defaults.
      GetViewParams(vsContent, AData, nullptr, AParams);
      break;
    case vsInactive:
      takeContentOfPlace();
      AParams.Color = painter->GetDefaultInactiveColor();
      AParams.TextColor = painter->GetDefaultInactiveTextColor();
      break;
    case vsIncSearch:
      // GetViewParams then returns clDefault to its caller when no style gives the colour.
      AParams.Color = clDefault;
      AParams.TextColor = clDefault;
      break;
    case vsSelection:
      takeContentOfPlace();
      AParams.Color = painter->GetDefaultSelectionColor();
      AParams.TextColor = painter->GetDefaultSelectionTextColor();
      break;
    default:
      break;
  }
}

void TcxCustomGridTableViewStyles::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomGridTableViewStyles*>(Source)) {
    AssignSlots(source, {vsContent, vsContentEven, vsContentOdd, vsInactive, vsIncSearch, vsSelection});
    OnGetContentStyle = source->OnGetContentStyle;
  }
  // Copies the background slot and ends quietly for a source that is also a set of styles.
  inherited::Assign(Source);
}
