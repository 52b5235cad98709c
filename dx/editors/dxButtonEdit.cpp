/*
 * Keeps a list of edit buttons, lays them out beside the text and turns a click or the shortcut
 * key into OnButtonClick. A changed button notifies its collection, whose Update restyles the
 * in-place editor that owns it. For layout, CreateViewData hands the list to the view data,
 * CalcButtons copies the visible buttons into it, and CalcViewInfo widens the last one when only
 * buttons are shown. Two numberings are in use: the layout and ButtonClick count visible buttons,
 * while the event reports the collection index.
 */
#include "dx/editors/dxButtonEdit.h"

#include "dx/editors/dxEditButtonInput.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Graphic.h"
#include "platform/rtl/Format.h"
#include "platform/win/Windows.h"

// --- Buttons ---

TRENVIK_PUBLISHED(TdxEditButton) {
  // The defaults declared here have to agree with the field initialisers of the class and, apart
  // from Default, with RestoreDefaults.
  P.Property("Default", &TdxEditButton::Default, &TdxEditButton::SetDefault).Default(false);
  P.Property("Glyph", &TdxEditButton::Glyph, &TdxEditButton::SetGlyph).Stored(&TdxEditButton::HasGlyph);
  P.Property("Kind", &TdxEditButton::Kind, &TdxEditButton::SetKind).Default(bkEllipsis);
  P.Property("LeftAlignment", &TdxEditButton::LeftAlignment, &TdxEditButton::SetLeftAlignment).Default(false);
  P.Property("Visible", &TdxEditButton::Visible, &TdxEditButton::SetVisible).Default(true);
  P.Property("Width", &TdxEditButton::Width, &TdxEditButton::SetWidth).Default(0);
}

namespace {

// Checked before the item joins its collection, so a refused button never enters it.
TCollection* CollectionWithRoom(TCollection* Collection) {
  // A ninth button is refused while the count is still 8. A null collection passes, so a button
  // can exist on its own.
  if (Collection && Collection->Count() >= dxMaxEditButtons)
    throw Exception(Format(u"Too many buttons ( >= %d)", {dxMaxEditButtons}));
  return Collection;
}

}  // namespace

TdxEditButton::TdxEditButton(TCollection* Collection) : TCollectionItem(CollectionWithRoom(Collection)) {
  // The collection heard of the item before it was complete: tell it again.
  if (Collection) Changed(true);
}

TdxEditButton::~TdxEditButton() = default;

// The setters of plain values go through here; writing the value a field already has sends no
// notification.
template <class T>
void TdxEditButton::Store(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Changed(true);
}

void TdxEditButton::SetDefault(bool Value) {
  if (default_ == Value) return;
  if (Value && Collection()) {
    // Clears the flags directly, this button's own included, so the collection hears of a single
    // change, from the Store below. This keeps at most one default button when the flag is set
    // through this method.
    for (int i = 0; i < Collection()->Count(); ++i)
      static_cast<TdxEditButton*>(Collection()->Items(i))->default_ = false;
  }
  Store(default_, Value);
}

// Creates the bitmap on first use and so does not return null. Code that only wants to know
// whether there is a picture should call HasGlyph, which creates nothing.
TBitmap* TdxEditButton::Glyph() {
  if (!glyph_) glyph_ = std::make_unique<TBitmap>();
  return glyph_.get();
}

bool TdxEditButton::HasGlyph() const { return glyph_ && !glyph_->Empty(); }

// The bitmap is assigned into the button's own one, so the caller keeps ownership of Value. Null
// drops the glyph.
void TdxEditButton::SetGlyph(TBitmap* Value) {
  if (Value)
    Glyph()->Assign(Value);
  else
    glyph_.reset();
  Changed(true);
}

void TdxEditButton::SetKind(TdxEditButtonKind Value) { Store(kind_, Value); }
void TdxEditButton::SetLeftAlignment(bool Value) { Store(leftAlignment_, Value); }
void TdxEditButton::SetVisible(bool Value) { Store(visible_, Value); }
void TdxEditButton::SetWidth(int Value) { Store(width_, Value); }

// Leaves default_ untouched; Assign therefore copies that flag itself.
void TdxEditButton::RestoreDefaults() {
  glyph_.reset();
  kind_ = bkEllipsis;
  leftAlignment_ = false;
  visible_ = true;
  width_ = 0;
  Changed(true);
}

void TdxEditButton::Assign(TPersistent* Source) {
  auto* from = dynamic_cast<TdxEditButton*>(Source);
  if (!from) {
    TCollectionItem::Assign(Source);
    return;
  }
  // RestoreDefaults and SetGlyph both notify, and the fields after them are written directly. The
  // update bracket holds the notifications back until the whole button has been copied. A source
  // of another type goes to the base class instead.
  if (Collection()) Collection()->BeginUpdate();
  RestoreDefaults();
  default_ = from->default_;
  SetGlyph(from->HasGlyph() ? from->glyph_.get() : nullptr);
  kind_ = from->kind_;
  leftAlignment_ = from->leftAlignment_;
  visible_ = from->visible_;
  width_ = from->width_;
  if (Collection()) Collection()->EndUpdate();
}

// --- Collections ---

TRENVIK_IMPLEMENT_CLASS(TdxEditButtons)
TRENVIK_IMPLEMENT_CLASS(TdxInplaceEditButtons)

TdxEditButtons::TdxEditButtons(TPersistent* AOwner) : TOwnedCollection(AOwner, TdxEditButton::StaticClass()) {}

int TdxEditButtons::VisibleCount() const {
  int n = 0;
  for (int i = 0; i < Count(); ++i) n += GetItem(i)->Visible() ? 1 : 0;
  return n;
}

// N is counted down over visible items only. With visible, hidden, visible, N = 1 skips index 1
// and returns 2. A negative N or one past the end gives -1, which GetVisibleItem turns into null.
int TdxEditButtons::VisibleIndexToIndex(int N) const {
  for (int i = 0; i < Count(); ++i) {
    if (!GetItem(i)->Visible()) continue;
    if (N-- == 0) return i;
  }
  return -1;
}

TdxEditButton* TdxEditButtons::GetVisibleItem(int N) const {
  const int i = VisibleIndexToIndex(N);
  return i < 0 ? nullptr : GetItem(i);
}

void TdxEditButtons::RestoreDefaults() {
  BeginUpdate();
  for (int i = 0; i < Count(); ++i) GetItem(i)->RestoreDefaults();
  EndUpdate();
}

// While the base constructor of a new button runs, the object is not yet a TdxEditButton and the
// cast yields null. GetItem casts without a check, so Update has to ask here before using it.
bool TdxEditButtons::AllItemsComplete() const {
  for (int i = 0; i < Count(); ++i)
    if (!dynamic_cast<TdxEditButton*>(Items(i))) return false;
  return true;
}

void TdxEditButtons::Update(TCollectionItem* Item) {
  TOwnedCollection::Update(Item);
  // An item still being made is not a button yet; it reports itself once complete.
  if (!AllItemsComplete()) return;
  // The rule is suspended while the owner loads. It sets the flag with SetDefaultDirect because
  // SetDefault would notify the collection and enter Update again.
  auto* owner = dynamic_cast<TComponent*>(const_cast<TdxEditButtons*>(this)->GetOwner());
  // A single button is the default one, so the click key always has a button to click.
  if (owner && !owner->ComponentState().Contains(csLoading) && Count() == 1) GetItem(0)->SetDefaultDirect(true);
}

void TdxInplaceEditButtons::Update(TCollectionItem* Item) {
  TdxEditButtons::Update(Item);
  // The base method may have stopped early without saying so, hence the same test before the
  // editor is restyled.
  if (!AllItemsComplete()) return;
  if (auto* editor = dynamic_cast<TdxInplaceButtonEdit*>(GetOwner())) editor->StyleChanged();
}

// --- Class operations ---

TRENVIK_IMPLEMENT_CLASS(TdxButtonEditViewData)

std::unique_ptr<TdxEditViewData> TdxButtonEditMetaClass::CreateViewDataObject() const {
  return std::make_unique<TdxButtonEditViewData>();
}

void TdxButtonEditMetaClass::CalcButtons(TdxDropDownEditViewData* ViewData) const {
  TdxDropDownEditMetaClass::CalcButtons(ViewData);
  auto* v = dynamic_cast<TdxButtonEditViewData*>(ViewData);
  // Without a button list, or with NoButtons set, the result of the inherited calculation stands.
  if (!v || !v->ButtonList || v->NoButtons) return;
  TdxEditButtons* list = v->ButtonList;
  v->ButtonCount = std::min(list->VisibleCount(), dxMaxEditButtons);
  for (int n = 0; n < v->ButtonCount; ++n) {
    TdxEditButton* b = list->GetVisibleItem(n);
    TdxEditButtonViewInfo& info = v->Buttons[n];
    info = TdxEditButtonViewInfo{};
    info.Glyph = b->HasGlyph() ? b->Glyph() : nullptr;
    // This is the position among visible buttons, the number that ButtonClick later translates
    // into a collection index.
    info.Index = n;
    info.Kind = b->Kind();
    info.LeftAlignment = b->LeftAlignment();
    // Width 0 means automatic. GetButtonWidth receives info, so the glyph and kind have to be
    // filled in before this line.
    info.Width = b->Width() != 0 ? b->Width() : GetButtonWidth(v, info);
  }
}

void TdxButtonEditMetaClass::CalcViewInfo(TdxEditViewData* ViewData, bool AutoSize, TdxEditViewInfo& ViewInfo) const {
  TdxDropDownEditMetaClass::CalcViewInfo(ViewData, AutoSize, ViewInfo);
  auto* v = static_cast<TdxButtonEditViewData*>(ViewData);
  if (!v->ButtonsOnly || v->ButtonCount == 0) return;
  // The last visible button takes what the text leaves, so the buttons fill the editor.
  v->Buttons[v->ButtonCount - 1].Width += ViewInfo.Inner.right - ViewInfo.Inner.left;
  ViewInfo.Inner.right = ViewInfo.Inner.left;
}

// --- The editor ---

TRENVIK_IMPLEMENT_CLASS(TdxInplaceButtonEdit)

TRENVIK_MESSAGE_MAP(TdxInplaceButtonEdit) { M.On(WM_GETDLGCODE, &TdxInplaceButtonEdit::WMGetDlgCode); }

// Without a text field nothing else takes Left and Right, which move between the host's columns.
void TdxInplaceButtonEdit::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  // The flag is added to the inherited answer, so the bits set there are kept.
  if (IsInplace()) Message.Result |= DLGC_WANTARROWS;
}

TdxInplaceEditClass TdxInplaceButtonEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplaceButtonEdit, TdxButtonEditMetaClass> c("TdxInplaceButtonEdit");
  return &c;
}

TdxInplaceButtonEdit::TdxInplaceButtonEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceDropDownEdit(AOwner, Class), buttons_(std::make_unique<TdxInplaceEditButtons>(this)) {
  // A new editor starts with one button, which the collection's Update makes the default one
  // unless the editor is loading.
  buttons_->Add();
}

TdxInplaceButtonEdit::~TdxInplaceButtonEdit() = default;

void TdxInplaceButtonEdit::SetTextMode(int Value) {
  if (textMode_ == Value) return;
  textMode_ = Value;
  // IsEditClass depends on the mode, so an existing window has to be created anew. Without a
  // window the mode is just stored.
  if (HandleAllocated()) RecreateWnd();
}

std::unique_ptr<TdxEditViewData> TdxInplaceButtonEdit::CreateViewData(bool FromDefinition) {
  auto v = TdxInplaceDropDownEdit::CreateViewData(FromDefinition);
  auto* b = static_cast<TdxButtonEditViewData*>(v.get());
  b->ButtonList = buttons_.get();
  // Count includes hidden buttons. If none is visible, CalcViewInfo finds ButtonCount 0 and leaves
  // the text area alone.
  b->ButtonsOnly = textMode_ == 2 && buttons_->Count() > 0;
  b->TextNotEditable = !IsEditClass();
  return v;
}

// ButtonIndex counts visible buttons. An index without a button raises no event, but DoDropDown is
// still called.
void TdxInplaceButtonEdit::ButtonClick(int ButtonIndex) {
  const int index = buttons_->VisibleIndexToIndex(ButtonIndex);
  const TWeakComponent<TdxInplaceButtonEdit> self(this);  // the handler may free the editor
  if (OnButtonClick && index >= 0) OnButtonClick(this, index);
  if (self) (void)DoDropDown();
}

// A default button that is hidden is passed over. The method returns right after the click, since
// the handler may have freed the editor and its list.
void TdxInplaceButtonEdit::ClickDefaultButton() {
  for (int n = 0; n < buttons_->VisibleCount(); ++n) {
    if (buttons_->GetVisibleItem(n)->Default()) {
      ButtonClick(n);
      return;
    }
  }
}

void TdxInplaceButtonEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // Without an editable text the arrows have no caret to move, so they change the column; setting
  // Key to 0 marks the key as handled.
  if (!IsEditClass() && (Key == VK_LEFT || Key == VK_RIGHT)) {
    MoveToAdjacentColumn(Key == VK_LEFT);
    Key = 0;
    return;
  }
  if (buttons_->Count() > 0 && KeyToShortCut(Key, Shift) == ClickKey) {
    // Drops the character message already queued for this key press, so that it is not handled as
    // typed input as well. It is done before the click because the handler may free the editor.
    if (HandleAllocated()) RemovePendingMessage(Handle(), WM_CHAR);
    ClickDefaultButton();
    Key = 0;
    return;
  }
  TdxInplaceDropDownEdit::KeyDown(Key, Shift);
}

void TdxInplaceButtonEdit::DefineProperties(TFiler* Filer) {
  TdxInplaceDropDownEdit::DefineProperties(Filer);
  // The flag is written only when there are buttons. An editor stored without them leaves
  // storedButtons_ false, and Loaded then clears the list.
  Filer->DefineProperty(
      u"ExistButtons", [this](TReader* Reader) { storedButtons_ = Reader->ReadBoolean(); },
      [this](TWriter* Writer) { Writer->WriteBoolean(buttons_->Count() > 0); }, buttons_->Count() > 0);
}

void TdxInplaceButtonEdit::Loaded() {
  TdxInplaceDropDownEdit::Loaded();
  // An editor stored without buttons does not keep the one its constructor made.
  if (!storedButtons_) buttons_->Clear();
}
