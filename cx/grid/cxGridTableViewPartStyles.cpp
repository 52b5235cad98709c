/*
 * Resolves the colours and other style parameters of the table view's parts. Each Get...Params
 * method lets its event handler, if one is set, pick a style, then passes that style and the
 * part's slot index to GetViewParams. Footer, preview and group rows also send a place naming the
 * record and item, while headers send none. GetDefaultViewParams lays the look-and-feel painter's
 * colours over the inherited defaults for the slots of this class, and Assign copies both slots
 * and handlers.
 */
#include "cx/grid/cxGridTableViewPartStyles.h"

#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TcxGridTableViewStyles) {
  using O = TcxGridTableViewStyles;
  P.Property("FilterBox", &O::FilterBox, &O::SetFilterBox);
  P.Property("Footer", &O::Footer, &O::SetFooter);
  P.Property("Group", &O::Group, &O::SetGroup);
  P.Property("GroupByBox", &O::GroupByBox, &O::SetGroupByBox);
  P.Property("Header", &O::Header, &O::SetHeader);
  P.Property("Indicator", &O::Indicator, &O::SetIndicator);
  P.Property("Preview", &O::Preview, &O::SetPreview);
}

// Null when there is no view or it is of another kind; the handlers then receive a null Sender.
TcxGridTableView* TcxGridTableViewStyles::GridTableView() const {
  return dynamic_cast<TcxGridTableView*>(GetGridView());
}

void TcxGridTableViewStyles::GetCellPartParams(int AIndex, const TcxGridGetCellStyleEvent& AEvent,
                                               TcxCustomGridRecord* ARecord, TcxCustomGridTableItem* AItem,
                                               TcxStyleParams& AParams) {
  // Stays null when there is no handler or the handler leaves it alone, so no event style
  // overrides the slot.
  TcxStyle* eventStyle = nullptr;
  if (AEvent) AEvent(GridTableView(), ARecord, AItem, eventStyle);
  // The place lives in this stack frame, so its address must not be kept beyond the GetViewParams
  // call.
  TcxGridContentPlace place{ARecord, AItem};
  GetViewParams(AIndex, &place, eventStyle, AParams);
}

void TcxGridTableViewStyles::GetFooterParams(TcxCustomGridRecord* ARecord, TcxCustomGridTableItem* AItem,
                                             TcxStyleParams& AParams) {
  GetCellPartParams(vsFooter, OnGetFooterStyle, ARecord, AItem, AParams);
}

void TcxGridTableViewStyles::GetGroupParams(TcxCustomGridRecord* ARecord, int ALevel, TcxStyleParams& AParams) {
  // With no record the caller's level counts: a null ARecord and ALevel 1 give the handler 1,
  // while a record at level 2 gives 2 whatever ALevel says. Only the handler sees the level; the
  // place does not carry it.
  const int level = ARecord ? ARecord->Level() : ALevel;
  TcxStyle* eventStyle = nullptr;
  if (OnGetGroupStyle) OnGetGroupStyle(GridTableView(), ARecord, level, eventStyle);
  TcxGridContentPlace place{ARecord, nullptr};
  GetViewParams(vsGroup, &place, eventStyle, AParams);
}

void TcxGridTableViewStyles::GetHeaderParams(TcxGridColumn* AColumn, TcxStyleParams& AParams) {
  TcxStyle* eventStyle = nullptr;
  if (OnGetHeaderStyle) OnGetHeaderStyle(GridTableView(), AColumn, eventStyle);
  // A header belongs to no record, so code reading the data pointer for vsHeader has to accept
  // null.
  GetViewParams(vsHeader, nullptr, eventStyle, AParams);
}

void TcxGridTableViewStyles::GetPreviewParams(TcxCustomGridRecord* ARecord, TcxCustomGridTableItem* AItem,
                                              TcxStyleParams& AParams) {
  GetCellPartParams(vsPreview, OnGetPreviewStyle, ARecord, AItem, AParams);
}

void TcxGridTableViewStyles::GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) {
  TcxCustomGridView* view = GetGridView();
  // Styles not attached to a view still get colours, from the standard painter.
  TcxLookAndFeelPainterClass painter = view ? view->LookAndFeelPainter() : TcxStandardLookAndFeelPainter::Class();
  switch (AIndex) {
    case vsFilterBox:
      // The inherited call comes first in each case, because the painter's colours have to replace
      // the ones it fills in.
      inherited::GetDefaultViewParams(AIndex, AData, AParams);
      AParams.Color = painter->GetDefaultFilterBoxColor();
      AParams.TextColor = painter->GetDefaultFilterBoxTextColor();
      break;
    case vsFooter:
      inherited::GetDefaultViewParams(AIndex, AData, AParams);
      AParams.Color = painter->GetDefaultFooterColor();
      AParams.TextColor = painter->GetDefaultFooterTextColor();
      break;
    case vsGroup:
      // Group rows start from the content defaults, not from those of their own index; only the
      // two colours differ.
      inherited::GetDefaultViewParams(vsContent, AData, AParams);
      AParams.Color = painter->GetDefaultGroupColor();
      AParams.TextColor = painter->GetDefaultGroupTextColor();
      break;
    case vsGroupByBox:
      inherited::GetDefaultViewParams(AIndex, AData, AParams);
      AParams.Color = painter->GetDefaultGroupByBoxColor();
      AParams.TextColor = painter->GetDefaultGroupByBoxTextColor();
      break;
    case vsHeader:
      inherited::GetDefaultViewParams(AIndex, AData, AParams);
      AParams.Color = painter->GetDefaultHeaderColor();
      AParams.TextColor = painter->GetDefaultHeaderTextColor();
      break;
    case vsIndicator:
      // The indicator shares the header's background and keeps the inherited text colour.
      inherited::GetDefaultViewParams(AIndex, AData, AParams);
      AParams.Color = painter->GetDefaultHeaderColor();
      break;
    case vsPreview:
      // Only the text colour is replaced, so a preview keeps the background of the content.
      inherited::GetDefaultViewParams(vsContent, AData, AParams);
      AParams.TextColor = painter->GetDefaultPreviewTextColor();
      break;
    default:
      inherited::GetDefaultViewParams(AIndex, AData, AParams);
      break;
  }
}

void TcxGridTableViewStyles::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridTableViewStyles*>(Source)) {
    // A slot added to the enum has to be listed here too, or Assign leaves it behind.
    AssignSlots(source, {vsFilterBox, vsFooter, vsGroup, vsGroupByBox, vsHeader, vsIndicator, vsPreview});
    OnGetFooterStyle = source->OnGetFooterStyle;
    OnGetGroupStyle = source->OnGetGroupStyle;
    OnGetHeaderStyle = source->OnGetHeaderStyle;
    OnGetPreviewStyle = source->OnGetPreviewStyle;
  }
  // Runs for a source of any class, so a source without part slots still reaches the base class's
  // handling.
  inherited::Assign(Source);
}
