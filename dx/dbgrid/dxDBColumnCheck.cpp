/*
 * Turns coded field values into a check box state or into an image with a description, for painted
 * cells and for in-place editors. The columns copy their settings into the editor or view data
 * they are given, and stop after the inherited work when a cast shows another kind. StateOfText
 * and TextOfState are the one pair of conversions that the check column's display, editing and
 * comparison share. The image column leaves the value itself alone and looks up a description for
 * the cell's text.
 */
#include "dx/dbgrid/dxDBColumnCheck.h"

#include <algorithm>

#include "dx/dbgrid/dxDBCtrl.h"
#include "dx/editors/dxEditorRoutines.h"
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLControl.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_PUBLISHED(TdxDBTreeListCheckColumn) {
  using C = TdxDBTreeListCheckColumn;
  // The defaults given here repeat the initial values in TSettings and the width set by the
  // constructor, so a change to one has to be made in the other as well.
  P.Property("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed).Default(false);
  P.Property("Border3D", &C::Border3D, &C::SetBorder3D).Default(false);
  // HasGlyph decides about storing because it looks without creating the bitmap that a call to
  // Glyph would make.
  P.Property("Glyph", &C::Glyph, &C::SetGlyph).Stored(&C::HasGlyph);
  P.Property("GlyphCount", &C::GlyphCount, &C::SetGlyphCount).Default(6);
  P.Property("MinWidth", &C::MinWidth, &C::SetMinWidth).Default(16);
  P.Property("ShowNullFieldStyle", &C::ShowNullFieldStyle, &C::SetShowNullFieldStyle).Default(nsUnchecked);
  P.Property("ValueChecked", &C::ValueChecked, &C::SetValueChecked).Stored(&C::IsValueCheckedStored);
  P.Property("ValueGrayed", &C::ValueGrayed, &C::SetValueGrayed);
  P.Property("ValueUnchecked", &C::ValueUnchecked, &C::SetValueUnchecked).Stored(&C::IsValueUncheckedStored);
  P.Event("OnToggleClick", &C::OnToggleClick);
}

TRENVIK_PUBLISHED(TdxDBTreeListImageColumn) {
  using C = TdxDBTreeListImageColumn;
  PublishDropDownSettings(P);
  P.Property("DefaultImages", &C::DefaultImages, &C::SetDefaultImages).Default(true);
  P.Property("Descriptions", &C::Descriptions, &C::SetDescriptions);
  P.Property("ImageIndexes", &C::ImageIndexes, &C::SetImageIndexes);
  P.Property("Images", &C::Images, &C::SetImages);
  P.Property("Incremental", &C::Incremental, &C::SetIncremental).Default(false);
  P.Property("LargeImages", &C::LargeImages, &C::SetLargeImages);
  // ListWidth forwards to the drop-down width and holds no state of its own to store.
  P.Property("ListWidth", &C::ListWidth, &C::SetListWidth).Stored(false);
  P.Property("MultiLineText", &C::MultiLineText, &C::SetMultiLineText).Default(false);
  P.Property("ShowDescription", &C::ShowDescription, &C::SetShowDescription).Default(false);
  P.Property("Values", &C::Values, &C::SetValues);
  P.Event("OnCloseUp", &C::OnCloseUp);
}

namespace {

// Keeps a flag raised while an editor is being filled, however the filling ends.
class TFlagScope {
 public:
  explicit TFlagScope(bool& Flag) : flag_(Flag) { flag_ = true; }
  // Lowers the flag instead of restoring its earlier value, so scopes over the same flag must not
  // be nested: the inner one would end the protection early.
  ~TFlagScope() { flag_ = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// --- Check ---

TdxDBTreeListCheckColumn::TdxDBTreeListCheckColumn(TComponent* AOwner) : TdxDBTreeListColumn(AOwner) {
  SetMinWidth(16);
}

TdxDBTreeListCheckColumn::~TdxDBTreeListCheckColumn() = default;

TBitmap* TdxDBTreeListCheckColumn::Glyph() {
  if (!glyph_) glyph_ = std::make_unique<TBitmap>();
  return glyph_.get();
}

// The column fills its own bitmap from Value, which stays with the caller. After a null or empty
// bitmap, editors and view data receive nullptr.
void TdxDBTreeListCheckColumn::SetGlyph(TBitmap* Value) {
  if (!Value || Value->Empty())
    glyph_.reset();
  else
    Glyph()->Assign(Value);
  Changed(true);
}

bool TdxDBTreeListCheckColumn::HasGlyph() const { return glyph_ && !glyph_->Empty(); }

// The checked text is tested first, so it wins if both settings hold the same text. A text that
// matches neither gives cbsGrayed.
TdxCheckBoxState TdxDBTreeListCheckColumn::StateOfText(const String& Text) const {
  if (AnsiSameText(Text, check_.ValueChecked)) return cbsChecked;
  if (Text == check_.ValueUnchecked) return cbsUnchecked;
  return cbsGrayed;
}

const String& TdxDBTreeListCheckColumn::TextOfState(TdxCheckBoxState State) const {
  switch (State) {
    case cbsChecked:
      return check_.ValueChecked;
    case cbsUnchecked:
      return check_.ValueUnchecked;
    default:
      return check_.ValueGrayed;
  }
}

// Goes from value to state and back to text, so the cell shows the configured spelling and not the
// field's own. With ValueChecked set to "Y", a field text of "y" gives cbsChecked and then "Y",
// while an unlisted "maybe" ends as ValueGrayed. Null and empty variants are looked up as an empty
// string.
String TdxDBTreeListCheckColumn::ValueToText(const Variant& Value) {
  return TextOfState(StateOfText(VarIsNull(Value) || VarIsEmpty(Value) ? String() : VarToStr(Value)));
}

bool TdxDBTreeListCheckColumn::IsFieldValueEqual(const Variant& Value) {
  // Value is expected in the form InitEditValue hands out, the state as an integer. Null, empty
  // and string variants are not states, so they count as different and never reach AsInteger.
  if (!Field() || VarIsNull(Value) || VarIsEmpty(Value) || VarIsStr(Value)) return false;
  // Comparing states instead of texts makes two different unlisted texts equal, since both are
  // cbsGrayed.
  return StateOfText(Field()->Text()) == Value.AsInteger();
}

void TdxDBTreeListCheckColumn::Assign(TPersistent* Source) {
  TdxTreeListUpdateScope update(TreeList());
  inherited::Assign(Source);
  if (auto* source = dynamic_cast<TdxDBTreeListCheckColumn*>(Source)) {
    check_ = source->check_;
    OnToggleClick = source->OnToggleClick;
    SetGlyph(source->HasGlyph() ? source->glyph_.get() : nullptr);
  }
}

void TdxDBTreeListCheckColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  // A change the editor reports while it is being set up must not look like a click. The OnChange
  // handler below stays quiet while this flag is up.
  TFlagScope initializing(initializingEditor_);
  inherited::InitEditProperties(Editor);
  auto* check = dynamic_cast<TdxInplaceCheckEdit*>(Editor);
  if (!check) return;
  check->SetAllowGrayed(check_.AllowGrayed);
  check->SetNullStyle(check_.ShowNullFieldStyle);
  check->SetGlyph(HasGlyph() ? glyph_.get() : nullptr);
  check->SetGlyphCount(check_.GlyphCount);
  check->ApplyAlignment(taCenter);
  // The handler captures the column and the editor as plain pointers, so both must be alive
  // whenever the editor reports a change.
  check->OnChange = [this, check](TObject*) {
    if (!initializingEditor_ && OnToggleClick)
      OnToggleClick(this, TextOfState(check->State()), check->State());
  };
}

void TdxDBTreeListCheckColumn::InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  auto* check = dynamic_cast<TdxInplaceCheckEdit*>(Editor);
  if (!check || !Field()) {
    inherited::InitEditValue(Node, Editor, Value);
    return;
  }
  // Loading the state is not a click either, so the flag is raised again around SetState.
  TFlagScope initializing(initializingEditor_);
  check->SetState(StateOfText(Field()->Text()));
  // The state is read back from the editor, so Value matches what the editor holds.
  Value = Variant(static_cast<int>(check->State()));
}

void TdxDBTreeListCheckColumn::SaveEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) {
  auto* check = dynamic_cast<TdxInplaceCheckEdit*>(Editor);
  if (!check || !Field()) {
    inherited::SaveEditValue(Node, Editor, Value);
    return;
  }
  // A state with an empty text clears the field instead of storing an empty string, so grayed
  // stands for Null as long as ValueGrayed is empty.
  const String& text = TextOfState(check->State());
  if (text.empty())
    Field()->Clear();
  else
    Field()->SetText(text);
  // Read again after the write, so the caller gets the node's value and not the state number.
  Value = GetNodeValue(Node);
}

void TdxDBTreeListCheckColumn::PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) {
  inherited::PrepareCellViewData(ViewData, Node);
  auto* view = dynamic_cast<TdxCheckEditViewData*>(ViewData);
  if (!view) return;
  // Data is taken as text after the inherited call and replaced by a state number; with the
  // default settings "False" becomes the number of cbsUnchecked.
  view->Data = Variant(static_cast<int>(StateOfText(VarToStr(view->Data))));
  view->Alignment = taCenter;
  view->CaptionText.clear();
  view->CheckGlyph = HasGlyph() ? glyph_.get() : nullptr;
  view->CheckGlyphCount = check_.GlyphCount;
  view->NullLook = check_.ShowNullFieldStyle;
  view->ButtonStyle = check_.Border3D ? bts3D : btsSimple;
}

int TdxDBTreeListCheckColumn::GetMinCellHeight(TCanvas*) {
  int width = 0, height = 0;
  // The glyph's height is used when GetGlyphSize can supply one. Otherwise the standard box plus 2
  // counts, so a box 13 high gives 15.
  if (TdxInplaceCheckEdit::GetGlyphSize(HasGlyph() ? glyph_.get() : nullptr, check_.GlyphCount, width,
                                        height))
    return height;
  return dxDefaultCheckSize().cy + 2;
}

void TdxDBTreeListCheckColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Replaces the settings block at once. The glyph is not part of it and stays.
  check_ = TSettings();
  SetMinWidth(16);
}

// --- Image ---

TdxDBTreeListImageColumn::TdxDBTreeListImageColumn(TComponent* AOwner)
    : TdxDBTreeListDropDownColumn(AOwner),
      descriptions_(std::make_unique<TStringList>()),
      imageIndexes_(std::make_unique<TStringList>()),
      values_(std::make_unique<TStringList>()) {
  SetMinWidth(16);
  // A cell's text is the description of its value, made when its record is read.
  const auto listChanged = [this](TObject*) {
    Changed(false);
    NotifyFieldChanged(false);
  };
  // The lists of values and descriptions share this handler. imageIndexes_ has none, so
  // SetImageIndexes calls Changed itself.
  values_->OnChange = listChanged;
  descriptions_->OnChange = listChanged;
}

TdxDBTreeListImageColumn::~TdxDBTreeListImageColumn() {
  SetImages(nullptr);
  SetLargeImages(nullptr);
}

// Needs no Changed call here, because the list's OnChange handler makes it.
void TdxDBTreeListImageColumn::SetDescriptions(TStrings* Value) { descriptions_->Assign(Value); }

void TdxDBTreeListImageColumn::SetImageIndexes(TStrings* Value) {
  imageIndexes_->Assign(Value);
  Changed(false);
}

void TdxDBTreeListImageColumn::SetValues(TStrings* Value) { values_->Assign(Value); }

void TdxDBTreeListImageColumn::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  images_ = Value;
  Changed(true);
}

void TdxDBTreeListImageColumn::SetLargeImages(TCustomImageList* Value) {
  if (largeImages_ == Value) return;
  // No Changed call follows, since the cell view data takes images_ and not this list, which goes
  // to the editor.
  largeImages_ = Value;
}

String TdxDBTreeListImageColumn::DescriptionOf(const String& Value) const {
  const TdxImageValueInfo info =
      FindValueInfo(Value, imageIndexes_.get(), image_.DefaultImages, values_.get(), descriptions_.get());
  // A negative index means that no description was found; the value itself is then shown, so an
  // unlisted code stays visible.
  return info.DescriptionIndex >= 0 ? descriptions_->Strings(info.DescriptionIndex) : Value;
}

String TdxDBTreeListImageColumn::ValueToText(const Variant& Value) {
  return DescriptionOf(inherited::ValueToText(Value));
}

int TdxDBTreeListImageColumn::GetBestFitWidth(TCanvas* Canvas, TdxTreeListNode* Node) {
  // Room for the picture is added to the inherited width: 80 with images 16 wide gives 96.
  return inherited::GetBestFitWidth(Canvas, Node) + (images_ ? images_->Width() : 0);
}

int TdxDBTreeListImageColumn::GetMinCellHeight(TCanvas*) { return images_ ? images_->Height() : 0; }

void TdxDBTreeListImageColumn::DoCloseUp(TdxInplaceEdit*, Variant& Value, bool& Accept) {
  // The handler works on a text copy, which is written back to Value even when Accept ends up
  // false.
  String text = VarToStr(Value);
  if (OnCloseUp) OnCloseUp(this, text, Accept);
  Value = text;
}

void TdxDBTreeListImageColumn::Assign(TPersistent* Source) {
  TdxTreeListUpdateScope update(TreeList());
  inherited::Assign(Source);
  if (auto* source = dynamic_cast<TdxDBTreeListImageColumn*>(Source)) {
    image_ = source->image_;
    OnCloseUp = source->OnCloseUp;
    // The string lists are copied into this column's own, while the image lists are merely
    // referenced by both columns.
    descriptions_->Assign(source->descriptions_.get());
    imageIndexes_->Assign(source->imageIndexes_.get());
    values_->Assign(source->values_.get());
    SetImages(source->images_);
    SetLargeImages(source->largeImages_);
  }
}

void TdxDBTreeListImageColumn::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* image = dynamic_cast<TdxInplaceImageEdit*>(Editor);
  if (!image) return;
  image->Values()->Assign(values_.get());
  image->Descriptions()->Assign(descriptions_.get());
  image->ImageIndexes()->Assign(imageIndexes_.get());
  image->SetImages(images_);
  image->SetLargeImages(largeImages_);
  image->DefaultImages = image_.DefaultImages;
  image->ShowDescription = image_.ShowDescription;
  image->MultiLineText = image_.MultiLineText;
  image->Incremental = image_.Incremental;
}

void TdxDBTreeListImageColumn::PrepareCellViewData(TdxEditViewData* ViewData, TdxTreeListNode* Node) {
  inherited::PrepareCellViewData(ViewData, Node);
  auto* view = dynamic_cast<TdxImageEditViewData*>(ViewData);
  if (!view) return;
  // The cell's text is the description; the picture is found by the value the node keeps.
  view->Data = Variant(inherited::ValueToText(GetNodeValue(Node)));
  // The lists are lent and stay owned by the column, so the view data must not use them after the
  // column is gone.
  view->Values = values_.get();
  view->Descriptions = descriptions_.get();
  view->ImageIndexes = imageIndexes_.get();
  view->Images = images_;
  view->DefaultImages = image_.DefaultImages;
  view->ShowDescription = image_.ShowDescription;
}

void TdxDBTreeListImageColumn::RestoreDefaults() {
  inherited::RestoreDefaults();
  image_ = TSettings();
  SetMinWidth(16);
}
