/*
 * Shows and edits a row whose text holds the bytes of a picture. GetGraphicValue turns that text
 * into bytes; PrepareViewData loads them into the row's own paint picture for the cell, and
 * InitEditValue loads them into the editor's picture. SaveEditValue runs the other way, from the
 * editor's picture back to the row's text. InitEditProperties hands the settings to the editor and
 * routes the editor's events back through the row's Do methods. On loading, the graphic class
 * comes from GetGraphicClass, which asks the OnGetGraphicClass event.
 */
#include "dx/inspector/dxInspRwGraphic.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorGraphicEdit)
TRENVIK_PUBLISHED(TdxInspectorGraphicRow) {
  using R = TdxInspectorGraphicRow;
  // The defaults declared here repeat the field initialisers and the values in RestoreDefaults, so
  // a changed default has to be changed in all three places.
  P.Property("Center", &R::Center, &R::SetCenter).Default(true);
  P.Property("CustomFilter", &R::CustomFilter, &R::SetCustomFilter);
  P.Property("DblClickActivate", &R::DblClickActivate, &R::SetDblClickActivate).Default(true);
  P.Property("CustomGraphic", &R::CustomGraphic, &R::SetCustomGraphic).Default(false);
  P.Property("GraphicTransparency", &R::GraphicTransparency, &R::SetGraphicTransparency).Default(gtDefault);
  P.Property("PopupToolBar", &R::PopupToolBar, &R::SetPopupToolBar);
  P.Property("PopupToolbarPosStored", &R::PopupToolbarPosStored, &R::SetPopupToolbarPosStored).Default(true);
  P.Property("QuickDraw", &R::QuickDraw, &R::SetQuickDraw).Default(false);
  P.Property("Stretch", &R::Stretch, &R::SetStretch).Default(true);
  P.Event("OnAssignPicture", &R::OnAssignPicture);
  P.Event("OnCustomClick", &R::OnCustomClick);
  P.Event("OnGetGraphicClass", &R::OnGetGraphicClass);
}
TRENVIK_PUBLISHED(TdxInspectorTextGraphicRow) {
  P.Property("Text", &TdxInspectorTextGraphicRow::Text, &TdxInspectorTextGraphicRow::SetText);
}

TdxInplaceEditClass TdxInspectorGraphicEdit::StaticEditClass() {
  // The local static is built on the first call and lives until the program ends, so the returned
  // address stays the same for every caller.
  static const TdxEditClassOf<TdxInspectorGraphicEdit, TdxGraphicEditMetaClass> c("TdxInspectorGraphicEdit");
  return &c;
}

// Both objects exist from construction on, which lets SetPopupToolBar and PrepareViewData use them
// without a null test.
TdxInspectorGraphicRow::TdxInspectorGraphicRow(TComponent* AOwner)
    : TdxInspectorRow(AOwner),
      paintPicture_(std::make_unique<TPicture>()),
      toolBar_(std::make_unique<TdxPopupToolBarWindow>()) {}

TdxInspectorGraphicRow::~TdxInspectorGraphicRow() = default;

// Common body of the setters whose value shows in the cell. The template is defined in this source
// file, so setters that use it belong here too.
template <class T>
void TdxInspectorGraphicRow::Store(T& Field, T Value) {
  // An equal value ends the call, which keeps Changed() for real changes.
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TdxInspectorGraphicRow::SetCenter(bool Value) { Store(center_, Value); }
void TdxInspectorGraphicRow::SetCustomGraphic(bool Value) { Store(customGraphic_, Value); }
void TdxInspectorGraphicRow::SetGraphicTransparency(TdxGraphicEditTransparency Value) {
  Store(transparency_, Value);
}
void TdxInspectorGraphicRow::SetQuickDraw(bool Value) { Store(quickDraw_, Value); }
void TdxInspectorGraphicRow::SetStretch(bool Value) { Store(stretch_, Value); }

void TdxInspectorGraphicRow::SetPopupToolbarPosStored(bool Value) {
  toolbarPosStored_ = Value;
  // Setting the flag to true leaves the position alone; only clearing it resets the position.
  if (!Value) toolbarPos_ = kUnsetToolbarPos;
}

TGraphicClass TdxInspectorGraphicRow::GetGraphicClass() {
  // Starts as null, so a missing handler, or one that names no class, yields null.
  TGraphicClass graphicClass = nullptr;
  if (OnGetGraphicClass) OnGetGraphicClass(this, graphicClass);
  return graphicClass;
}

void TdxInspectorGraphicRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* graphic = dynamic_cast<TdxInplaceGraphicEdit*>(Editor);
  // An editor of another kind keeps just the inherited settings.
  if (!graphic) return;
  graphic->SetCenter(center_);
  graphic->ClipboardFormat = ClipboardFormat;
  graphic->CustomFilter = customFilter_;
  graphic->DblClickActivate = dblClickActivate_;
  graphic->SetGraphicTransparency(transparency_);
  // The row keeps ownership of the tool window; the editor is handed a plain pointer to it.
  graphic->SetPopupToolBar(toolBar_.get());
  graphic->SetStoredToolbarPos(toolbarPos_);
  graphic->SetPopupToolbarPosStored(toolbarPosStored_);
  graphic->QuickDraw = quickDraw_;
  graphic->SetStretch(stretch_);
  // The handlers capture the row, so it must still exist whenever the editor fires them. They go
  // through the virtual Do methods, which lets a derived row step in and makes the row, not the
  // editor, the sender.
  graphic->OnAssignPicture = [this](TObject*, TPicture*& Picture) { DoAssignPicture(Picture); };
  graphic->OnCustomClick = [this](TObject*) { DoCustomClick(); };
  graphic->OnGetGraphicClass = [this](TObject*, TGraphicClass& GraphicClass) {
    DoGetGraphicClass(GraphicClass);
  };
}

void TdxInspectorGraphicRow::InitEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  // Runs before the editor test, so Value holds the bytes even when the editor is not a graphic
  // one.
  GetGraphicValue(Value);
  auto* graphic = dynamic_cast<TdxInplaceGraphicEdit*>(Editor);
  if (!graphic) return;
  graphic->SetText(String());
  LoadPictureFromVariant(graphic->Picture(), GetGraphicClass(), Value);
}

void TdxInspectorGraphicRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  if (auto* graphic = dynamic_cast<TdxInplaceGraphicEdit*>(Editor)) {
    TPicture* picture = graphic->Picture();
    // The picture pointer is passed by reference: a handler may alter the picture or point to
    // another one, and whatever it points to afterwards is saved.
    DoAssignPicture(picture);
    SetEditText(PictureBytesToText(SavePictureToString(picture)));
  }
  // Read back from the row, so an editor of another kind returns the row's text unchanged.
  Value = GetEditText();
}

void TdxInspectorGraphicRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  // With CustomGraphic set, the designer shows an empty cell; at run time the value is loaded as
  // usual.
  if (customGraphic_ && ComponentState().Contains(csDesigning)) {
    paintPicture_->Assign(nullptr);
  } else {
    Variant value;
    GetGraphicValue(value);
    try {
      LoadPictureFromVariant(paintPicture_.get(), GetGraphicClass(), value);
    } catch (const Exception&) {
      paintPicture_->Assign(nullptr);  // bytes that are no picture paint nothing
    }
  }
  // gtDefault keeps the graphic's own transparency, gtTransparent turns it on and any other value
  // turns it off. An empty picture has no graphic to set it on.
  if (transparency_ != gtDefault && paintPicture_->Graphic())
    paintPicture_->Graphic()->SetTransparent(transparency_ == gtTransparent);
  // The content of this cell is the picture, so no text or text offsets are left to draw.
  Data->Data = String();
  Data->TextOffsets = RECT{};
  if (auto* graphic = dynamic_cast<TdxGraphicEditViewData*>(Data)) {
    // Lent, not copied: the next PrepareViewData of this row loads another value into the same
    // picture.
    graphic->Picture = paintPicture_.get();
    graphic->Center = center_;
    graphic->QuickDraw = quickDraw_;
    graphic->Stretch = stretch_;
    graphic->TransparencyBitmap = nullptr;
  }
}

void TdxInspectorGraphicRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorGraphicRow*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Lives until the method returns, so it spans the inherited copy and all the Changed() calls of
  // the setters below.
  const TdxRowUpdateScope update(this);
  inherited::Assign(Source);
  SetCenter(source->center_);
  customFilter_ = source->customFilter_;
  SetCustomGraphic(source->customGraphic_);
  dblClickActivate_ = source->dblClickActivate_;
  SetGraphicTransparency(source->transparency_);
  // Copies the tool window's settings; each row goes on owning its own window.
  SetPopupToolBar(source->toolBar_.get());
  // If the source does not store its position, this also clears the position held here.
  SetPopupToolbarPosStored(source->toolbarPosStored_);
  SetQuickDraw(source->quickDraw_);
  SetStretch(source->stretch_);
  OnAssignPicture = source->OnAssignPicture;
  OnCustomClick = source->OnCustomClick;
  OnGetGraphicClass = source->OnGetGraphicClass;
}

void TdxInspectorGraphicRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  center_ = true;
  ClipboardFormat = CF_PICTURE;
  customFilter_.clear();
  customGraphic_ = false;
  dblClickActivate_ = true;
  transparency_ = gtDefault;
  toolBar_ = std::make_unique<TdxPopupToolBarWindow>();
  toolbarPos_ = kUnsetToolbarPos;
  toolbarPosStored_ = true;
  quickDraw_ = false;
  stretch_ = true;
}
