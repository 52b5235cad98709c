/*
 * Shows a coded value as a picture with an optional description, and lets the user choose another.
 * FindValueInfo turns the value's text into positions in parallel lists, and painting reads those
 * lists through the view data, which borrows them from the editor. DropDown fills the list box in
 * the order of the values, so CloseUp can turn the selected row straight back into a value.
 * Closing the list, stepping with keys and searching by typed character all end in SetValueText,
 * which does nothing for an unchanged or refused value and guards against a handler freeing the
 * editor.
 */
#include "dx/editors/dxImageEdit.h"

#include "dx/editors/dxDrawUtils.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Windows.h"

namespace {

// The numbers are kept as text, so "7" gives 7, while a position outside the list or a text that
// is no number gives -1.
int ImageNumberOf(TStrings* ImageIndexes, int Position) {
  if (!ImageIndexes || Position < 0 || Position >= ImageIndexes->Count()) return -1;
  return StrToIntDef(ImageIndexes->Strings(Position), -1);
}

}  // namespace

// The lists are matched by position. With Values A, B, C and ImageIndexes 5, 7, the value B gets
// image 7, while C, at position 2 past the end of ImageIndexes, falls back to its own position, 2.
// An unknown value gets -1 for both results.
TdxImageValueInfo FindValueInfo(const String& Value, TStrings* ImageIndexes, bool DefaultImages, TStrings* Values,
                                TStrings* Descriptions) {
  TdxImageValueInfo info;
  const int position = Values ? Values->IndexOf(Value) : -1;
  // A position of -1 passes the count test and stays -1, so an unknown value needs no test of its
  // own here.
  info.DescriptionIndex = Descriptions && position < Descriptions->Count() ? position : -1;
  const bool byPosition = DefaultImages || position < 0 || !ImageIndexes || position >= ImageIndexes->Count();
  info.ImageIndex = byPosition ? position : ImageNumberOf(ImageIndexes, position);
  return info;
}

// --- Class painting ---

TRENVIK_IMPLEMENT_CLASS(TdxImageEditViewData)

std::unique_ptr<TdxEditViewData> TdxImageEditMetaClass::CreateViewDataObject() const {
  return std::make_unique<TdxImageEditViewData>();
}

// The picture sets a lower limit only: a base height of 17 with pictures 32 high gives 32, with
// pictures 16 high it stays 17.
int TdxImageEditMetaClass::GetMinHeight(TdxEditViewData* ViewData) const {
  const int base = TdxDropDownEditMetaClass::GetMinHeight(ViewData);
  auto* v = dynamic_cast<TdxImageEditViewData*>(ViewData);
  return v && v->Images ? std::max(base, v->Images->Height()) : base;
}

// With descriptions shown, the picture's strip is kept even for a value that has no picture, so
// the texts of all rows start at the same x: with Rect.left 10 and pictures 16 wide, at 26. When
// only measuring, nothing is painted here, but the text rectangle is still narrowed, so the base
// class measures the same room it would draw in.
bool TdxImageEditMetaClass::DrawContent(HDC DC, const RECT& Rect, bool LiveWindow, TdxEditViewData* ViewData) const {
  auto* v = static_cast<TdxImageEditViewData*>(ViewData);
  const String value = v->Data.Type() == varEmpty || VarIsNull(v->Data) ? String() : v->Data.AsString();
  const TdxImageValueInfo info = FindValueInfo(value, v->ImageIndexes, v->DefaultImages, v->Values, v->Descriptions);
  TCustomImageList* images = v->Images;
  const int imageWidth = images ? images->Width() : 0;
  const bool imageShown = images && info.ImageIndex >= 0 && info.ImageIndex < images->Count();
  // A picture alone is centred in the cell: from 0 to 100, a picture 16 wide starts at 42.
  if (!v->ShowDescription) {
    if (imageWidth <= 0) return true;
    if (!v->Transparent && !v->MeasureOnly) FillRect(DC, &Rect, v->Brush);
    if (imageShown && !v->MeasureOnly)
      DrawImageListImage(DC, (Rect.left + Rect.right - imageWidth) / 2,
                         (Rect.top + Rect.bottom - images->Height()) / 2, images, info.ImageIndex);
    return true;
  }
  RECT text = Rect;
  if (imageWidth > 0) {
    RECT strip{Rect.left, Rect.top, Rect.left + imageWidth, Rect.bottom};
    if (!v->Transparent && !v->MeasureOnly) FillRect(DC, &strip, v->Brush);
    if (imageShown && !v->MeasureOnly)
      DrawImageListImage(DC, strip.left, (Rect.top + Rect.bottom - images->Height()) / 2, images, info.ImageIndex);
    text.left = strip.right;
  }
  // The base class draws Data, so the description takes its place for this one call and the coded
  // value is put back afterwards. A value without a description is drawn as its own text.
  const Variant saved = v->Data;
  if (info.DescriptionIndex >= 0) v->Data = Variant(v->Descriptions->Strings(info.DescriptionIndex));
  const bool drawn = TdxDropDownEditMetaClass::DrawContent(DC, text, LiveWindow, v);
  v->Data = saved;
  return drawn;
}

// --- The list ---

TRENVIK_IMPLEMENT_CLASS(TdxPopupImageListBox)

TdxPopupImageListBox::TdxPopupImageListBox(TComponent* AOwner) : TCustomdxPopupListBox(AOwner) {
  // Fixed owner drawing gives all rows one height, the one UpdateItemHeight sets.
  SetStyle(lbOwnerDrawFixed);
}

// Font and Images must be set before this call, and the window must exist for the text to be
// measured; without one the current item height is the starting point. A text height of 13 gives
// 18, and pictures 32 high raise that to 34.
void TdxPopupImageListBox::UpdateItemHeight() {
  Canvas()->Font()->Assign(Font());
  int height = HandleAllocated() ? Canvas()->TextHeight(u"Wg") + 5 : ItemHeight();
  if (Images) height = std::max(height, Images->Height() + 2);
  SetItemHeight(height);
}

void TdxPopupImageListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  TCanvas* canvas = Canvas();
  const bool selected = State.Contains(odSelected);
  canvas->Brush()->SetColor(selected ? clHighlight : Color());
  canvas->FillRect(Rect);
  HDC dc = canvas->Handle();
  // An item with no entry in ImageNumbers counts as -2, which fails the test below, so only its
  // text is drawn.
  const int image = Index < static_cast<int>(ImageNumbers.size()) ? ImageNumbers[Index] : -2;
  const int imageWidth = Images ? Images->Width() : 0;
  if (Images && image >= 0 && image < Images->Count())
    DrawImageListImage(dc, Rect.left + 1, (Rect.top + Rect.bottom - Images->Height()) / 2, Images, image);
  const String text = Items()->Strings(Index);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToColorRef(selected ? clHighlightText : Font()->Color()));
  RECT r = Rect;
  // Both layouts start the text at imageWidth + 3: here 2 come from the inset and 1 from the line
  // after it.
  if (MultiLine) {
    InflateRect(&r, -2, -2);
    r.left += imageWidth + 1;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_WORDBREAK | DT_END_ELLIPSIS | DT_EXPANDTABS | DT_NOPREFIX);
  } else {
    r.left += imageWidth + 3;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

// --- The editor ---

TRENVIK_IMPLEMENT_CLASS(TdxInplaceImageEdit)

TRENVIK_MESSAGE_MAP(TdxInplaceImageEdit) { M.On(WM_GETDLGCODE, &TdxInplaceImageEdit::WMGetDlgCode); }

// The inherited handler runs first because its result is extended, not replaced. Without the arrow
// flag, dialog navigation would take the arrow keys before KeyDown could step the value.
void TdxInplaceImageEdit::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  Message.Result |= DLGC_WANTARROWS;
}

// The static object is made on the first call and lasts to the end of the program, so the returned
// pointer stays valid.
TdxInplaceEditClass TdxInplaceImageEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplaceImageEdit, TdxImageEditMetaClass> c("TdxInplaceImageEdit");
  return &c;
}

TdxInplaceImageEdit::TdxInplaceImageEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceDropDownEdit(AOwner, Class),
      values_(std::make_unique<TStringList>()),
      descriptions_(std::make_unique<TStringList>()),
      imageIndexes_(std::make_unique<TStringList>()),
      list_(std::make_unique<TdxPopupImageListBox>(nullptr)) {
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse});
  clickOpensPopup_ = true;
  list_->SetVisible(false);
  list_->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    ListMouseUp(Sender, Button, Shift, X, Y);
  };
  // A change inside either image list may alter the picture size, so the editor is measured again
  // as well as repainted.
  imagesLink_.OnChange = [this](TObject*) { StyleChanged(); };
  largeImagesLink_.OnChange = [this](TObject*) { StyleChanged(); };
}

// The change links are unregistered while they still exist, and DropDownWindow is cleared before
// the list it may point to is destroyed.
TdxInplaceImageEdit::~TdxInplaceImageEdit() {
  SetImages(nullptr);
  SetLargeImages(nullptr);
  DropDownWindow = nullptr;
  list_.reset();
}

// The link leaves the old list before joining the new one, and setting the same list again returns
// early, so it is never registered twice. Null just disconnects.
void TdxInplaceImageEdit::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  if (images_) images_->UnRegisterChanges(&imagesLink_);
  images_ = Value;
  if (images_) images_->RegisterChanges(&imagesLink_);
  StyleChanged();
}

void TdxInplaceImageEdit::SetLargeImages(TCustomImageList* Value) {
  if (largeImages_ == Value) return;
  if (largeImages_) largeImages_->UnRegisterChanges(&largeImagesLink_);
  largeImages_ = Value;
  if (largeImages_) largeImages_->RegisterChanges(&largeImagesLink_);
  StyleChanged();
}

// The view data holds plain pointers to the editor's lists, so it must not outlive the editor. The
// cast relies on the editor's class making a TdxImageEditViewData.
std::unique_ptr<TdxEditViewData> TdxInplaceImageEdit::CreateViewData(bool FromDefinition) {
  auto v = TdxInplaceDropDownEdit::CreateViewData(FromDefinition);
  auto* d = static_cast<TdxImageEditViewData*>(v.get());
  d->DefaultImages = DefaultImages;
  d->Descriptions = descriptions_.get();
  d->ImageIndexes = imageIndexes_.get();
  d->Images = images_;
  d->ShowDescription = ShowDescription;
  d->Values = values_.get();
  if (MultiLineText) d->VertAlignment = dxVertMultiLine;
  // The focused look is kept only for a stand-alone editor whose list is closed.
  d->Focused = d->Focused && !IsInplace() && !DropDownShown;
  d->Data = Variant(Text());
  return v;
}

void TdxInplaceImageEdit::SetValueText(const String& Text) {
  if (Text == this->Text() || !CanChangeValue()) return;
  const TWeakComponent<TdxInplaceImageEdit> self(this);  // the change's handler may free the editor
  SetText(Text);
  if (!self) return;
  SetModified(true);
  InvalidateEditor();
}

// --- Drop-down ---

void TdxInplaceImageEdit::DropDown() {
  if (!IsEditable() || !HandleAllocated()) return;
  ::SetFocus(Handle());
  // Taking the focus can run other code, so the list opens only if the focus really arrived.
  if (GetFocus() != Handle()) return;
  if (!DoDropDown()) return;
  if (values_->Count() == 0) return;
  TdxPopupImageListBox* list = list_.get();
  DropDownWindow = list;
  list->SetParent(this);
  list->SetColor(Color());
  list->Font()->Assign(Font());
  list->Images = largeImages_ ? largeImages_ : images_;
  list->MultiLine = MultiLineText;
  list->SetPopupBorder(GetActualPopupBorder());
  list->SetShadow(Style()->Shadow());
  // The window is made once parent and font are set, and before the measuring below, which needs
  // it.
  list->HandleNeeded();
  list->UpdateItemHeight();
  list->Items()->Clear();
  list->ImageNumbers.clear();
  int widest = 10;
  for (int i = 0; i < values_->Count(); ++i) {
    const String text = i < descriptions_->Count() ? descriptions_->Strings(i) : String();
    list->Items()->Add(text);
    const int number = DefaultImages ? i : ImageNumberOf(imageIndexes_.get(), i);
    // Rows without a number are still added, with -2, to keep the rows and the numbers in step.
    list->ImageNumbers.push_back(number < 0 ? -2 : number);
    widest = std::max(widest, list->Canvas()->TextWidth(text) + 2);
  }
  // The list shows at most DropDownRows rows: 20 values with 8 rows of 18 pixels give a height of
  // 144.
  list->SetClientHeight(std::min(values_->Count(), DropDownRows) * list->ItemHeight());
  const int imageWidth = list->Images ? list->Images->Width() : list->ItemHeight();
  if (DropDownWidth != 0)
    list->SetClientWidth(DropDownWidth);
  else
    list->SetClientWidth(widest + imageWidth + 4);
  list->SetItemIndex(values_->IndexOf(Text()));
  PlacePopup(list, true);
  ShowListWindow(list);
}

// The value is copied out of the list before DoCloseUp runs, and only an accepted close stores it.
// With no row selected, the list is just hidden.
void TdxInplaceImageEdit::CloseUp(bool Accept) {
  if (!DropDownShown) return;
  TdxPopupImageListBox* list = list_.get();
  HideListWindow(list);
  const int selected = list->ItemIndex();
  if (selected < 0 || selected >= values_->Count()) return;
  Variant value = Variant(values_->Strings(selected));
  const TWeakComponent<TdxInplaceImageEdit> self(this);  // the handler may free the editor
  DoCloseUp(value, Accept);
  if (self && Accept) SetValueText(value.AsString());
}

// Steps stop at the ends instead of wrapping: with 5 values, index 7 selects 4 and -2 selects 0.
void TdxInplaceImageEdit::StepTo(int Index) {
  if (values_->Count() == 0) return;
  SetValueText(values_->Strings(std::clamp(Index, 0, values_->Count() - 1)));
}

// A text that is not among the values goes to the first one whatever Delta is. The cycle argument
// is ignored, so the ends hold.
void TdxInplaceImageEdit::SelectNextValue(int Delta, bool) {
  if (ReadOnly() || values_->Count() == 0) return;
  const int position = values_->IndexOf(Text());
  StepTo(position < 0 ? 0 : position + Delta);
}

void TdxInplaceImageEdit::KeyDown(WORD& Key, TShiftState Shift) {
  const bool steps = !IsInplace() || Incremental;
  const int position = values_->IndexOf(Text());
  int target = -1;
  switch (Key) {
    // A page is one less than the visible rows, so one row stays in common: with 8 rows, position
    // 10 goes to 3 or 17.
    case VK_PRIOR: target = position + 1 - DropDownRows; break;
    case VK_NEXT: target = position + DropDownRows - 1; break;
    case VK_END: target = values_->Count() - 1; break;
    case VK_HOME: target = 0; break;
    case VK_RIGHT:
    case VK_DOWN: target = position + 1; break;
    case VK_LEFT:
    case VK_UP: target = position - 1; break;
    default: break;
  }
  const bool navigation = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_RIGHT ||
                          Key == VK_DOWN || Key == VK_LEFT || Key == VK_UP;
  if (navigation && steps && !IsDroppedDown()) {
    // The key is consumed even when read-only, so it has no other effect. An unknown text starts
    // at the first value, except that End still goes to the last.
    if (!ReadOnly()) StepTo(position < 0 && Key != VK_END ? 0 : target);
    Key = 0;
    return;
  }
  // In a cell without Incremental, left and right leave for the neighbouring column; the other
  // navigation keys go on to the base class.
  if (!steps && (Key == VK_LEFT || Key == VK_RIGHT) && !IsDroppedDown()) {
    MoveToAdjacentColumn(Key == VK_LEFT);
    Key = 0;
    return;
  }
  TdxInplaceDropDownEdit::KeyDown(Key, Shift);
}

void TdxInplaceImageEdit::KeyPress(Char& Key) {
  if (Key < 32) {
    TdxInplaceDropDownEdit::KeyPress(Key);
    return;
  }
  // Characters arrive one UTF-16 unit at a time: the first half of a pair waits for its second,
  // and a combining mark typed right after a character makes one character with it, searched
  // again from the value before that character.
  const String units = typedUnits_.Take(Key);
  Key = 0;
  if (units.empty()) return;
  const String joined = typedChar_ + units;
  // Typing "e" and then a combining accent searches again for both together, starting from the
  // value before the "e". This holds only while the value is still the one the last search showed;
  // otherwise a new character begins.
  if (!typedChar_.empty() && Text() == typedShown_ && ::CharCount(joined) == 1) {
    typedChar_ = joined;
  } else {
    typedChar_ = units;
    typedFrom_ = Text();
  }
  const TWeakComponent<TdxInplaceImageEdit> self(this);  // the change's handler may free the editor
  SearchDescriptions(typedChar_, typedFrom_);
  if (self) typedShown_ = Text();
}

// From position 1 of 4 the order is 2, 3, 0, and the current value itself is skipped. An unknown
// From starts at 0 and tries each position once. Typing the same letter again therefore moves on
// to the next match.
void TdxInplaceImageEdit::SearchDescriptions(const String& Typed, const String& From) {
  const int count = values_->Count();
  const int current = values_->IndexOf(From);
  // From after the current value to the end, then from the start up to it.
  for (int step = 1; step <= count; ++step) {
    const int i = current < 0 ? step - 1 : (current + step) % count;
    if (i == current || i >= descriptions_->Count()) continue;
    if (StartsWithTextLength(Typed, descriptions_->Strings(i)) > 0) {
      SetValueText(values_->Strings(i));
      return;
    }
  }
  // A whole character that matches nothing leaves the value as it was before it.
  if (Text() != From) SetValueText(From);
}
