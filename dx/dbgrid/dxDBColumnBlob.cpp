/*
 * Implements two column kinds for fields that hold memos, pictures or other BLOBs: one edits
 * through a drop-down editor, the other shows the picture in the cell itself. Settings live in one
 * record per column, and InitEditProperties copies them into an editor, whose events it routes
 * back to the column's own. Editing goes past the node: InitEditValue reads the bound field,
 * SaveEditValue writes the field or clears it, and then hands back the node's value. Painting goes
 * the other way, with PrepareCellViewData working from the value kept in the node. Without a bound
 * field, or with an editor of another class, both value methods leave the work to the inherited
 * ones.
 */
#include "dx/dbgrid/dxDBColumnBlob.h"

#include "platform/forms/PictureValues.h"
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLControl.h"
#include "platform/forms/Picture.h"
#include "platform/rtl/TextChars.h"

// The defaults given here repeat the initializers of TSettings, such as 140 and 200 for the
// pop-up's height and width, so a change to one has to be made in the other too. ImmediatePopup,
// PopupAlignment and PopupBorder are not in that record and come from the drop-down column.
TRENVIK_PUBLISHED(TdxDBTreeListBlobColumn) {
  using C = TdxDBTreeListBlobColumn;
  P.Property("AlwaysSaveText", &C::AlwaysSaveText, &C::SetAlwaysSaveText).Default(false);
  P.Property("BlobKind", &C::BlobKind, &C::SetBlobKind).Default(bkAuto);
  P.Property("BlobPaintStyle", &C::BlobPaintStyle, &C::SetBlobPaintStyle).Default(bpsIcon);
  P.Property("ImmediatePopup", &C::ImmediatePopup, &C::SetImmediatePopup).Default(false);
  P.Property("MaxDisplayLength", &C::MaxDisplayLength, &C::SetMaxDisplayLength).Default(255);
  P.Property("MemoCharCase", &C::MemoCharCase, &C::SetMemoCharCase).Default(ecNormal);
  P.Property("MemoHideScrollBars", &C::MemoHideScrollBars, &C::SetMemoHideScrollBars).Default(true);
  P.Property("MemoMaxLength", &C::MemoMaxLength, &C::SetMemoMaxLength).Default(0);
  P.Property("MemoOEMConvert", &C::MemoOEMConvert, &C::SetMemoOEMConvert).Default(false);
  P.Property("MemoScrollBars", &C::MemoScrollBars, &C::SetMemoScrollBars).Default(ssBoth);
  P.Property("MemoSelectionBar", &C::MemoSelectionBar, &C::SetMemoSelectionBar).Default(false);
  P.Property("MemoWantReturns", &C::MemoWantReturns, &C::SetMemoWantReturns).Default(true);
  P.Property("MemoWantTabs", &C::MemoWantTabs, &C::SetMemoWantTabs).Default(true);
  P.Property("MemoWordWrap", &C::MemoWordWrap, &C::SetMemoWordWrap).Default(true);
  P.Property("PictureAutoSize", &C::PictureAutoSize, &C::SetPictureAutoSize).Default(true);
  P.Property("PictureFilter", &C::PictureFilter, &C::SetPictureFilter);
  P.Property("PictureTransparency", &C::PictureTransparency, &C::SetPictureTransparency).Default(gtDefault);
  P.Property("PopupAlignment", &C::PopupAlignment, &C::SetPopupAlignment).Default(taLeftJustify);
  P.Property("PopupBorder", &C::PopupBorder, &C::SetPopupBorder).Default(pbDefault);
  P.Property("PopupHeight", &C::PopupHeight, &C::SetPopupHeight).Default(140);
  P.Property("PopupWidth", &C::PopupWidth, &C::SetPopupWidth).Default(200);
  P.Property("ShowExPopupItems", &C::ShowExPopupItems, &C::SetShowExPopupItems).Default(false);
  P.Property("ShowPicturePopup", &C::ShowPicturePopup, &C::SetShowPicturePopup).Default(false);
  P.Property("SizeablePopup", &C::SizeablePopup, &C::SetSizeablePopup).Default(true);
  P.Event("OnAssignPicture", &C::OnAssignPicture);
  P.Event("OnGetGraphicClass", &C::OnGetGraphicClass);
}

// As with the BLOB column, the defaults match the initializers of TSettings. HeaderMaxLineCount is
// the exception: its 0 is matched by calls in the constructor and in RestoreDefaults.
TRENVIK_PUBLISHED(TdxDBTreeListGraphicColumn) {
  using C = TdxDBTreeListGraphicColumn;
  // A picture's header cell reaches down to the panel's last row.
  P.Property("HeaderMaxLineCount", &C::HeaderMaxLineCount, &C::SetHeaderMaxLineCount).Default(0);
  P.Property("Center", &C::Center, &C::SetCenter).Default(true);
  P.Property("CustomFilter", &C::CustomFilter, &C::SetCustomFilter);
  P.Property("CustomGraphic", &C::CustomGraphic, &C::SetCustomGraphic).Default(false);
  P.Property("DblClickActivate", &C::DblClickActivate, &C::SetDblClickActivate).Default(true);
  P.Property("GraphicTransparency", &C::GraphicTransparency, &C::SetGraphicTransparency).Default(gtDefault);
  P.Property("PopupToolBar", &C::PopupToolBar, &C::SetPopupToolBar);
  P.Property("PopupToolbarPosStored", &C::PopupToolbarPosStored, &C::SetPopupToolbarPosStored).Default(true);
  P.Property("QuickDraw", &C::QuickDraw, &C::SetQuickDraw).Default(false);
  P.Property("ShadowSelection", &C::ShadowSelection, &C::SetShadowSelection).Default(true);
  P.Property("Stretch", &C::Stretch, &C::SetStretch).Default(true);
  P.Event("OnAssignPicture", &C::OnAssignPicture);
  P.Event("OnCustomClick", &C::OnCustomClick);
  P.Event("OnGetGraphicClass", &C::OnGetGraphicClass);
}

namespace {

// Null, an unassigned variant and a zero-length string all count as no data. The string case
// matters because the graphic column gives its editor an empty string for a Null field. A value of
// any other type counts as filled, whatever it holds.
bool IsEmptyBlobValue(const Variant& Value) {
  return VarIsNull(Value) || VarIsEmpty(Value) || (VarIsStr(Value) && Value.AsAnsiString().empty());
}

}  // namespace

// --- BLOB ---

TdxDBTreeListBlobColumn::TdxDBTreeListBlobColumn(TComponent* AOwner) : TdxDBTreeListDropDownColumn(AOwner) {
  SetDisableFilter(true);
}

void TdxDBTreeListBlobColumn::SetBlobPaintStyle(TdxBlobPaintStyle Value) {
  // Setting the same style again must stop here, since going on would make the control read all
  // its columns' values again.
  if (blob_.BlobPaintStyle == Value) return;
  blob_.BlobPaintStyle = Value;
  Changed(true);
  // The cells' texts depend on the style: every column's values are read again.
  NotifyFieldChanged(true);
}

TdxBlobEditKind TdxDBTreeListBlobColumn::EffectiveBlobKind() const {
  // Worked out anew on each call, so a column left at automatic follows its field when it is bound
  // to another one.
  return BlobEditKindForField(blob_.BlobKind, Field());
}

TGraphicClass TdxDBTreeListBlobColumn::GetGraphicClass(TdxTreeListNode* Node) {
  // Starts from null, so null comes back when there is no handler or the handler names no class.
  TGraphicClass graphicClass = nullptr;
  if (OnGetGraphicClass) OnGetGraphicClass(this, Node, graphicClass);
  return graphicClass;
}

void TdxDBTreeListBlobColumn::StorePopupSize(TdxInplaceBlobEdit* Editor) {
  // Written straight into the record, without the setters, so no change is reported while the
  // pop-up is in use. The next InitEditProperties hands this size to the editor it prepares.
  blob_.PopupWidth = Editor->PopupWidth;
  blob_.PopupHeight = Editor->PopupHeight;
}

String TdxDBTreeListBlobColumn::GetFieldCellText() {
  if (!Field()) return String();
  // Outside the text style the cell takes the field's display text, whole, and MaxDisplayLength
  // plays no part. Only bpsText goes on to read the content itself through AsString.
  if (blob_.BlobPaintStyle != bpsText) return Field()->IsNull() ? String() : Field()->DisplayText();
  String text = Field()->AsString();
  // Counted in characters a user sees: an emoji or a letter with its marks is never cut apart.
  if (blob_.MaxDisplayLength >= 0) text.resize(static_cast<size_t>(LeadingCharsLength(text, blob_.MaxDisplayLength)));
  return text;
}

// The record is copied as a whole, past the setters, so the separate settings report no changes of
// their own; the update bracket encloses the copying. A new setting in TSettings is copied without
// further work, but a new event has to be added to this list.
TRENVIK_COLUMN_KIND_ASSIGN(TdxDBTreeListBlobColumn, blob_, &TdxDBTreeListBlobColumn::OnAssignPicture,
                           &TdxDBTreeListBlobColumn::OnGetGraphicClass)

void TdxDBTreeListBlobColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Editor);
  if (!blob) return;
  // The editor gets the kind already resolved against the field, not the raw BlobKind setting.
  blob->SetBlobKind(EffectiveBlobKind());
  blob->SetBlobPaintStyle(blob_.BlobPaintStyle);
  blob->AlwaysSaveText = blob_.AlwaysSaveText;
  blob->MemoCharCase = blob_.MemoCharCase;
  blob->MemoHideScrollBars = blob_.MemoHideScrollBars;
  blob->MemoMaxLength = blob_.MemoMaxLength;
  blob->MemoOEMConvert = blob_.MemoOEMConvert;
  blob->MemoScrollBars = blob_.MemoScrollBars;
  blob->MemoSelectionBar = blob_.MemoSelectionBar;
  blob->MemoWantReturns = blob_.MemoWantReturns;
  blob->MemoWantTabs = blob_.MemoWantTabs;
  blob->MemoWordWrap = blob_.MemoWordWrap;
  blob->PictureAutoSize = blob_.PictureAutoSize;
  blob->PictureFilter = blob_.PictureFilter;
  blob->PictureTransparency = blob_.PictureTransparency;
  blob->PopupHeight = blob_.PopupHeight;
  blob->PopupWidth = blob_.PopupWidth;
  blob->ShowExPopupItems = blob_.ShowExPopupItems;
  blob->ShowPicturePopup = blob_.ShowPicturePopup;
  blob->SizeablePopup = blob_.SizeablePopup;
  // The handlers live in the editor but capture the column, so that the application's handler
  // receives the column as Sender and not the editor.
  blob->OnAssignPicture = [this](TObject*, TPicture*& Picture) {
    if (OnAssignPicture) OnAssignPicture(this, Picture);
  };
  // The editor's own class is passed through by reference and stays as it is when the handler does
  // not change it. The node reported is the focused one, or null when the column has no tree list.
  blob->OnGetGraphicClass = [this](TObject*, TGraphicClass& GraphicClass) {
    if (OnGetGraphicClass)
      OnGetGraphicClass(this, TreeList() ? TreeList()->FocusedNode() : nullptr, GraphicClass);
  };
  // Capturing the editor is sound here because the handler is stored in that same editor and is
  // called by it.
  blob->OnSavePopupSize = [this, blob](TObject*) { StorePopupSize(blob); };
}

void TdxDBTreeListBlobColumn::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Editor);
  if (!blob || !Field()) {
    inherited::InitEditValue(Node, Editor, Value);
    return;
  }
  // Read from the field and not from the node, whose text may be cut: with MaxDisplayLength at
  // 255, a memo of 300 plain letters has only 255 in its cell, and saving that text would lose the
  // other 45.
  Value = Field()->IsNull() ? Null() : Field()->AsVariant();
  blob->SetEditValue(Value);
}

void TdxDBTreeListBlobColumn::SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Editor);
  if (!blob || !Field()) {
    inherited::SaveEditValue(Node, Editor, Value);
    return;
  }
  Variant edited;
  blob->GetEditingValue(edited);
  // Emptied content is stored as Null and not as a zero-length value, so a cleared memo and one
  // never filled look the same in the field.
  if (IsEmptyBlobValue(edited))
    Field()->Clear();
  else
    Field()->SetValue(edited);
  // The caller gets what the node keeps for the column, not the edited content, which can be
  // longer than the cell's text.
  Value = GetNodeValue(Node);
}

void TdxDBTreeListBlobColumn::PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) {
  inherited::PrepareCellViewData(ViewData, Node);
  auto* view = dynamic_cast<TdxBlobEditViewData*>(ViewData);
  if (!view) return;
  view->BlobEditKind = EffectiveBlobKind();
  view->BlobPaintStyle = blob_.BlobPaintStyle;
  // Both sources have to be empty: a cell whose node value is empty but whose view data still has
  // text is not marked as empty.
  view->IsEmpty = IsEmptyBlobValue(GetNodeValue(Node)) && VarToStr(view->Data).empty();
}

void TdxDBTreeListBlobColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  blob_ = TSettings();
  // Repeated after the inherited reset so that the column ends up as its constructor left it, with
  // filtering disabled.
  SetDisableFilter(true);
}

// --- Graphic ---

TdxDBTreeListGraphicColumn::TdxDBTreeListGraphicColumn(TComponent* AOwner)
    : TdxDBTreeListColumn(AOwner), cellPicture_(std::make_unique<TPicture>()) {
  SetDisableFilter(true);
  SetHeaderMaxLineCount(0);
}

TdxDBTreeListGraphicColumn::~TdxDBTreeListGraphicColumn() = default;

void TdxDBTreeListGraphicColumn::DoAssignPicture(TPicture*& Picture) {
  if (OnAssignPicture) OnAssignPicture(this, Picture);
}

void TdxDBTreeListGraphicColumn::DoCustomClick() {
  if (OnCustomClick) OnCustomClick(this);
}

TGraphicClass TdxDBTreeListGraphicColumn::GetGraphicClass(TdxTreeListNode* Node) {
  TGraphicClass graphicClass = nullptr;
  if (OnGetGraphicClass) OnGetGraphicClass(this, Node, graphicClass);
  return graphicClass;
}

// The editor's request carries no node, so the handler is asked about the focused one; it must
// accept a null node, which it gets when the column has no tree list.
TGraphicClass TdxDBTreeListGraphicColumn::GetEditorGraphicClass() {
  return GetGraphicClass(TreeList() ? TreeList()->FocusedNode() : nullptr);
}

// One picture object serves all the cells of the column. The result is owned by the column and
// holds this node's picture only until the next call, which loads another into the same object.
TPicture* TdxDBTreeListGraphicColumn::CellPicture(TdxTreeListNode* Node) {
  const Variant value = GetNodeValue(Node);
  // At design time a column with CustomGraphic stays blank even when the node has a value.
  // Assigning null also removes the picture of the cell prepared before, which would otherwise
  // show up here.
  if (IsEmptyBlobValue(value) || (graphic_.CustomGraphic && ComponentState().Contains(csDesigning)))
    cellPicture_->Assign(nullptr);
  else
    LoadPictureFromVariant(cellPicture_.get(), GetGraphicClass(Node), value);
  return cellPicture_.get();
}

int TdxDBTreeListGraphicColumn::GetBestFitWidth(TCanvas*, TdxTreeListNode* Node) {
  // A stretched picture has no width of its own to ask for, so the answer is 0 and nothing is
  // loaded. Otherwise the node's picture is loaded to measure it, which replaces the contents of
  // the shared cell picture.
  return graphic_.Stretch ? 0 : CellPicture(Node)->Width();
}

TRENVIK_COLUMN_KIND_ASSIGN(TdxDBTreeListGraphicColumn, graphic_, &TdxDBTreeListGraphicColumn::OnAssignPicture,
                           &TdxDBTreeListGraphicColumn::OnCustomClick, &TdxDBTreeListGraphicColumn::OnGetGraphicClass)

void TdxDBTreeListGraphicColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* graphic = dynamic_cast<TdxInplaceGraphicEdit*>(Editor);
  if (!graphic) return;
  graphic->SetCenter(graphic_.Center);
  graphic->CustomFilter = graphic_.CustomFilter;
  graphic->CustomGraphic = graphic_.CustomGraphic;
  graphic->DblClickActivate = graphic_.DblClickActivate;
  graphic->SetGraphicTransparency(graphic_.GraphicTransparency);
  // The column's own tool bar object is handed over, the one a form or a caller also reaches
  // through PopupToolBar.
  graphic->SetPopupToolBar(graphic_.PopupToolBar.Get());
  graphic->SetPopupToolbarPosStored(graphic_.PopupToolbarPosStored);
  graphic->QuickDraw = graphic_.QuickDraw;
  graphic->SetStretch(graphic_.Stretch);
  // Goes through the virtual DoAssignPicture, as the click does through DoCustomClick, so a
  // derived column can step in without replacing the editor's handlers.
  graphic->OnAssignPicture = [this](TObject*, TPicture*& Picture) { DoAssignPicture(Picture); };
  graphic->OnCustomClick = [this](TObject*) { DoCustomClick(); };
  graphic->OnGetGraphicClass = [this](TObject*, TGraphicClass& GraphicClass) {
    // The editor's class is replaced only when the column's handler names one; a null answer
    // leaves the editor's choice standing.
    if (TGraphicClass own = GetEditorGraphicClass()) GraphicClass = own;
  };
}

void TdxDBTreeListGraphicColumn::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor,
                                               Variant& Value) {
  auto* graphic = dynamic_cast<TdxInplaceGraphicEdit*>(Editor);
  if (!graphic || !Field()) {
    inherited::InitEditValue(Node, Editor, Value);
    return;
  }
  // A Null field is given to the editor as an empty byte string, not as Null, unlike in the BLOB
  // column.
  Value = Field()->IsNull() ? Variant(VarFromAnsiString(AnsiString())) : Field()->AsVariant();
  graphic->SetEditValue(Value);
}

void TdxDBTreeListGraphicColumn::SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor,
                                               Variant& Value) {
  auto* graphic = dynamic_cast<TdxInplaceGraphicEdit*>(Editor);
  if (!graphic || !Field()) {
    inherited::SaveEditValue(Node, Editor, Value);
    return;
  }
  // The content is taken from the editor's picture object and not from an editing value; a filled
  // picture is turned into a byte string for the field, an empty one clears it.
  TPicture* picture = graphic->Picture();
  if (PictureIsEmpty(picture))
    Field()->Clear();
  else
    Field()->SetValue(VarFromAnsiString(SavePictureToString(picture)));
  Value = GetNodeValue(Node);
}

void TdxDBTreeListGraphicColumn::PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) {
  inherited::PrepareCellViewData(ViewData, Node);
  auto* view = dynamic_cast<TdxGraphicEditViewData*>(ViewData);
  if (!view) return;
  // The view borrows the shared picture, so a cell has to be painted before the view data of the
  // column's next cell is prepared.
  view->Picture = CellPicture(Node);
  view->Center = graphic_.Center;
  view->Stretch = graphic_.Stretch;
  view->QuickDraw = graphic_.QuickDraw;
  // The shadow needs both the setting and a selected cell: with ShadowSelection at its default of
  // true, an unselected cell still gets false.
  view->ShadowSelection = graphic_.ShadowSelection && view->Selected;
}

void TdxDBTreeListGraphicColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  // The assignment copies the defaults into the existing tool bar object through TColumnSubObject,
  // so pointers to it taken earlier stay valid.
  graphic_ = TSettings();
  SetDisableFilter(true);
  SetHeaderMaxLineCount(0);
}
