/*
 * Turns a coded value into a picture and a description, for the cell, the drop-down editor and the
 * hint. Three string lists (values, image indexes, descriptions) and two image lists describe the
 * choices; the string lists are the row's own copies, while the image lists belong to others and
 * are watched through change links. InitEditProperties copies the string lists into the editor,
 * whereas PrepareViewData lends the row's lists to the view data. Image lists must be swapped
 * through SetImageList, which keeps the links and the weak references in step.
 */
#include "dx/inspector/dxInspRwImage.h"

#include "dx/inspector/dxInspctControl.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorImageEdit)
TRENVIK_PUBLISHED(TdxInspectorImageRow) {
  using R = TdxInspectorImageRow;
  PublishButtonGlyph(P);
  PublishPopupPlacement(P);
  PublishDropDownSize(P, false);
  // Another name for the drop-down width, hence marked as not stored.
  P.Property("ListWidth", &R::ListWidth, &R::SetListWidth).Stored(false);
  P.Property("DefaultImages", &R::DefaultImages, &R::SetDefaultImages).Default(true);
  P.Property("Descriptions", &R::Descriptions, &R::SetDescriptions);
  P.Property("ImageIndexes", &R::ImageIndexes, &R::SetImageIndexes);
  P.Property("Images", &R::Images, &R::SetImages);
  P.Property("LargeImages", &R::LargeImages, &R::SetLargeImages);
  P.Property("MultiLineText", &R::MultiLineText, &R::SetMultiLineText).Default(false);
  P.Property("ShowDescription", &R::ShowDescription, &R::SetShowDescription).Default(false);
  P.Property("Values", &R::Values, &R::SetValues);
  P.Event("OnCloseUp", &R::OnCloseUp);
}
TRENVIK_PUBLISHED(TdxInspectorTextImageRow) {
  P.Property("Text", &TdxInspectorTextImageRow::Text, &TdxInspectorTextImageRow::SetText);
}

TdxInplaceEditClass TdxInspectorImageEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorImageEdit, TdxImageEditMetaClass> c("TdxInspectorImageEdit");
  return &c;
}

TdxInspectorImageRow::TdxInspectorImageRow(TComponent* AOwner)
    : TdxInspectorDropDownRow(AOwner),
      descriptions_(std::make_unique<TStringList>()),
      imageIndexes_(std::make_unique<TStringList>()),
      values_(std::make_unique<TStringList>()) {
  SetAlignment(taLeftJustify);
  // Only a change of the small pictures shows in the cell.
  imagesLink_.OnChange = [this](TObject*) { Changed(); };
}

// The change links leave their lists themselves.
TdxInspectorImageRow::~TdxInspectorImageRow() = default;

// Setter body for the simple flags: an equal value does nothing, a new one is kept and reported
// through Changed().
template <class T>
void TdxInspectorImageRow::Store(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TdxInspectorImageRow::SetDefaultImages(bool Value) { Store(defaultImages_, Value); }
void TdxInspectorImageRow::SetMultiLineText(bool Value) { Store(multiLineText_, Value); }
void TdxInspectorImageRow::SetShowDescription(bool Value) { Store(showDescription_, Value); }

void TdxInspectorImageRow::SetDescriptions(TStrings* Value) {
  // Copies the strings, so the caller keeps its list. No comparison is made, and Changed() follows
  // even when the contents are equal.
  descriptions_->Assign(Value);
  Changed();
}

void TdxInspectorImageRow::SetImageIndexes(TStrings* Value) {
  imageIndexes_->Assign(Value);
  Changed();
}

void TdxInspectorImageRow::SetValues(TStrings* Value) {
  values_->Assign(Value);
  Changed();
}

// Shared by both image lists; List and Link must be a matching pair, images_ with imagesLink_ or
// largeImages_ with largeImagesLink_.
void TdxInspectorImageRow::SetImageList(TWeakComponent<TCustomImageList>& List, TChangeLink& Link,
                                        TCustomImageList* Value) {
  // Also keeps the link from being registered twice with the same list.
  if (List == Value) return;
  // Has to happen while List still refers to the old list; after the assignment the link could no
  // longer be taken off it.
  if (List) List->UnRegisterChanges(&Link);
  List = Value;
  if (List) List->RegisterChanges(&Link);
  // A list being destroyed has let go of its change links already.
  List.SetOnFreed([this] { Changed(); });
  Changed();
}

void TdxInspectorImageRow::SetImages(TCustomImageList* Value) { SetImageList(images_, imagesLink_, Value); }

void TdxInspectorImageRow::SetLargeImages(TCustomImageList* Value) {
  SetImageList(largeImages_, largeImagesLink_, Value);
}

void TdxInspectorImageRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* image = dynamic_cast<TdxInplaceImageEdit*>(Editor);
  if (!image) return;
  image->DefaultImages = defaultImages_;
  // The editor works on copies, so changes it makes to its lists do not touch the row's.
  image->Descriptions()->Assign(descriptions_.get());
  image->SetImages(images_);
  image->ImageIndexes()->Assign(imageIndexes_.get());
  image->SetLargeImages(largeImages_);
  image->MultiLineText = multiLineText_;
  image->ShowDescription = showDescription_;
  image->Values()->Assign(values_.get());
}

void TdxInspectorImageRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  // Stands before the cast, so it applies to view data of any kind.
  if (multiLineText_) Data->VertAlignment = dxVertMultiLine;
  auto* image = dynamic_cast<TdxImageEditViewData*>(Data);
  if (!image) return;
  image->DefaultImages = defaultImages_;
  // Pointers to the row's own lists, not copies; they show later changes of the row. The large
  // images are not passed on, since the cell draws the small ones.
  image->Descriptions = descriptions_.get();
  image->ImageIndexes = imageIndexes_.get();
  image->Images = images_;
  image->ShowDescription = showDescription_;
  image->Values = values_.get();
}

int TdxInspectorImageRow::GetMinHeight(TCanvas* Canvas) {
  const int text = inherited::GetMinHeight(Canvas);
  // With a text height of 16, pictures 24 high give 24 and pictures 12 high give 16; without an
  // image list the text height stands.
  return images_ ? std::max(text, images_->Height()) : text;
}

bool TdxInspectorImageRow::GetHintText(bool IsValue, const RECT& TextRect, String& Text) {
  // The hint for the row's name is left to the base row.
  if (!IsValue) return inherited::GetHintText(IsValue, TextRect, Text);
  TCustomdxInspectorControl* control = Inspector();
  // The text is measured on the control's canvas, so without an allocated handle there is no hint.
  if (!control || !control->HandleAllocated()) return false;
  const TdxImageValueInfo info =
      FindValueInfo(GetEditText(), imageIndexes_.get(), defaultImages_, values_.get(), descriptions_.get());
  // The lists are filled independently of each other, so a value may have no description at its
  // index.
  if (info.DescriptionIndex < 0 || info.DescriptionIndex >= descriptions_->Count()) return false;
  const String description = descriptions_->Strings(info.DescriptionIndex);
  if (description.empty()) return false;
  // Set before the width is known; the caller has to go by the result, not by whether Text was
  // filled.
  Text = description;
  TCanvas* canvas = control->Canvas();
  canvas->SetFont(control->Font());
  const int width = canvas->TextWidth(description) + (images_ ? images_->Width() : 0);
  // A description 90 wide beside a picture 16 wide needs 106: in a cell 100 wide the hint appears,
  // in one 106 wide it does not. The gap between picture and text is not counted.
  return width > TextRect.right - TextRect.left;
}

void TdxInspectorImageRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorImageRow*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  const TdxRowUpdateScope update(this);
  inherited::Assign(Source);
  SetDefaultImages(source->defaultImages_);
  SetDescriptions(source->descriptions_.get());
  SetImageIndexes(source->imageIndexes_.get());
  // Both rows then refer to the same image list, each registered with its own change link, while
  // the string lists above are copied.
  SetImages(source->images_);
  SetLargeImages(source->largeImages_);
  SetMultiLineText(source->multiLineText_);
  SetShowDescription(source->showDescription_);
  SetValues(source->values_.get());
  OnCloseUp = source->OnCloseUp;
}

void TdxInspectorImageRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  defaultImages_ = true;
  descriptions_->Clear();
  imageIndexes_->Clear();
  values_->Clear();
  // Goes through the setter, as clearing the field alone would leave the change link registered
  // with the old list.
  SetImages(nullptr);
  SetLargeImages(nullptr);
  multiLineText_ = false;
  showDescription_ = false;
}
