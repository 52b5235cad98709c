#include "cx/grid/cxGridTableItemStyles.h"

#include <memory>

#include "cx/grid/cxGridTableView.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TcxCustomGridTableItemStyles) {
  P.Property("Content", &TcxCustomGridTableItemStyles::Content, &TcxCustomGridTableItemStyles::SetContent);
}

TRENVIK_PUBLISHED(TcxGridColumnStyles) {
  P.Property("Footer", &TcxGridColumnStyles::Footer, &TcxGridColumnStyles::SetFooter);
  P.Property("Header", &TcxGridColumnStyles::Header, &TcxGridColumnStyles::SetHeader);
  P.Event("OnGetFooterStyle", &TcxGridColumnStyles::OnGetFooterStyle);
  P.Event("OnGetHeaderStyle", &TcxGridColumnStyles::OnGetHeaderStyle);
}

// --- The item's side ---

TcxCustomGridTableItemStyles* TcxCustomGridTableItem::Styles() {
  // Made on first use: the class comes from a virtual operation of the most derived item.
  if (!styles_) {
    std::unique_ptr<TObject> made(GetStylesClass()->NewInstance(this));
    auto* styles = dynamic_cast<TcxCustomGridTableItemStyles*>(made.get());
    if (!styles) throw EInvalidCast(S("Invalid class typecast"));
    made.release();
    styles_.reset(styles);
  }
  return styles_.get();
}

void TcxCustomGridTableItem::SetStyles(TcxCustomGridTableItemStyles* Value) { Styles()->Assign(Value); }

TClass TcxCustomGridTableItem::GetStylesClass() const { return TcxCustomGridTableItemStyles::StaticClass(); }

TClass TcxGridColumn::GetStylesClass() const { return TcxGridColumnStyles::StaticClass(); }

// --- TcxCustomGridTableItemStyles ---

TcxCustomGridTableItem* TcxCustomGridTableItemStyles::Item() const {
  return dynamic_cast<TcxCustomGridTableItem*>(Owner());
}

TcxCustomGridView* TcxCustomGridTableItemStyles::GetGridView() const { return TableView(); }

TcxCustomGridTableView* TcxCustomGridTableItemStyles::TableView() const {
  TcxCustomGridTableItem* item = Item();
  return item ? item->GridView() : nullptr;
}

void TcxCustomGridTableItemStyles::GetContentParams(TcxCustomGridRecord* ARecord, TcxStyleParams& AParams) {
  TcxStyle* eventStyle = nullptr;
  if (ARecord && OnGetContentStyle) OnGetContentStyle(TableView(), ARecord, Item(), eventStyle);
  GetViewParams(isContent, ARecord, eventStyle, AParams);
}

void TcxCustomGridTableItemStyles::GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) {
  inherited::GetDefaultViewParams(AIndex, AData, AParams);
  TcxCustomGridTableView* view = TableView();
  if (AIndex == isContent && view)
    view->Styles()->GetContentParams(static_cast<TcxCustomGridRecord*>(AData), Item(), AParams);
}

void TcxCustomGridTableItemStyles::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomGridTableItemStyles*>(Source)) {
    AssignSlots(source, {isContent});
    OnGetContentStyle = source->OnGetContentStyle;
  }
  inherited::Assign(Source);
}

// --- TcxGridColumnStyles ---

TcxGridColumn* TcxGridColumnStyles::Column() const { return dynamic_cast<TcxGridColumn*>(Item()); }

TcxGridTableViewStyles* TcxGridColumnStyles::ViewStyles() const {
  auto* view = dynamic_cast<TcxGridTableView*>(TableView());
  return view ? view->Styles() : nullptr;
}

void TcxGridColumnStyles::GetFooterParams(TcxCustomGridRecord* ARecord, TcxStyleParams& AParams) {
  TcxStyle* eventStyle = nullptr;
  if (OnGetFooterStyle) OnGetFooterStyle(TableView(), ARecord, Item(), eventStyle);
  GetViewParams(isFooter, ARecord, eventStyle, AParams);
}

void TcxGridColumnStyles::GetHeaderParams(TcxStyleParams& AParams) {
  TcxStyle* eventStyle = nullptr;
  if (OnGetHeaderStyle) OnGetHeaderStyle(dynamic_cast<TcxGridTableView*>(TableView()), Column(), eventStyle);
  GetViewParams(isHeader, nullptr, eventStyle, AParams);
}

void TcxGridColumnStyles::GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) {
  inherited::GetDefaultViewParams(AIndex, AData, AParams);
  TcxGridTableViewStyles* viewStyles = ViewStyles();
  if (!viewStyles) return;
  if (AIndex == isFooter)
    viewStyles->GetFooterParams(static_cast<TcxCustomGridRecord*>(AData), Item(), AParams);
  else if (AIndex == isHeader)
    viewStyles->GetHeaderParams(Column(), AParams);
}

void TcxGridColumnStyles::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxGridColumnStyles*>(Source)) {
    AssignSlots(source, {isFooter, isHeader});
    OnGetFooterStyle = source->OnGetFooterStyle;
    OnGetHeaderStyle = source->OnGetHeaderStyle;
  }
  inherited::Assign(Source);
}
