/*
 * Keeps an edit's list of buttons and reports changes to it through one callback. A change to a
 * button goes through Changed to the collection's Update, which calls OnChanged with the whole
 * list, whichever item changed. Hidden buttons stay in the list, so the visible-index methods
 * translate between what is shown and what is stored.
 */
#include "cx/editors/cxEditProperties.h"
#include "platform/classes/Published.h"

TRENVIK_PUBLISHED(TcxEditButton) {
  P.Property("Default", &TcxEditButton::GetDefault, &TcxEditButton::SetDefault).Default(false);
  P.Property("Glyph", &TcxEditButton::Glyph, &TcxEditButton::SetGlyph).Stored(&TcxEditButton::IsGlyphStored);
  P.Property("Kind", &TcxEditButton::GetKind, &TcxEditButton::SetKind).Default(bkDown);
  P.Property("LeftAlignment", &TcxEditButton::GetLeftAlignment, &TcxEditButton::SetLeftAlignment).Default(false);
  P.Property("Visible", &TcxEditButton::GetVisible, &TcxEditButton::SetVisible).Default(true);
  P.Property("Width", &TcxEditButton::GetWidth, &TcxEditButton::SetWidth).Default(0);
}
TRENVIK_IMPLEMENT_CLASS(TcxEditButtons)

namespace {

// The component the list of buttons belongs to (an edit, a repository item), or nullptr.
TComponent* ButtonsOwningComponent(TCollection* AButtons) {
  TPersistent* owner = AButtons ? AButtons->GetOwner() : nullptr;
  while (owner && !dynamic_cast<TComponent*>(owner)) owner = owner->GetOwner();
  return static_cast<TComponent*>(owner);
}

}  // namespace

// Joins the list only once constructed: joining tells the editors, which read the button. The first
// button a designer adds is the one the click key presses.
TcxEditButton::TcxEditButton(TCollection* ACollection) : TCollectionItem(nullptr) {
  if (ACollection && ACollection->Count() == 0)
    if (TComponent* owner = ButtonsOwningComponent(ACollection)) {
      const TComponentState state = owner->ComponentState();
      // At run time, and while a form is loading, this gives false and leaves the choice to code
      // or to the stream. No notification is needed, as the button is not in the list yet.
      Default = state.Contains(csDesigning) && !state.Contains(csLoading);
    }
  SetCollection(ACollection);
}
TcxEditButton::~TcxEditButton() = default;

TBitmap* TcxEditButton::Glyph() {
  // Created on first use: reading Glyph never gives null, but it does create a bitmap.
  if (!glyph_) {
    glyph_ = std::make_unique<TBitmap>();
    glyph_->OnChange = [this](TObject*) { Changed(false); };
  }
  return glyph_.get();
}

void TcxEditButton::SetGlyph(TBitmap* Value) {
  if (!Value) {
    if (!glyph_) return;
    glyph_.reset();
    Changed(false);
    return;
  }
  Glyph()->Assign(Value);
}

void TcxEditButton::SetDefault(bool Value) {
  if (!Value || !Collection()) {
    SetAndChange(Default, Value);
    return;
  }
  // Clears the flag on every button, this one included, so that one default is left; writing the
  // fields directly keeps it to a single notification.
  for (int i = 0; i < Collection()->Count(); ++i) static_cast<TcxEditButton*>(Collection()->Items(i))->Default = false;
  Default = true;
  Changed(true);
}

void TcxEditButton::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxEditButton*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // A source without a glyph passes null, which drops this button's own.
  SetGlyph(source->glyph_.get());
  Kind = source->Kind;
  Caption = source->Caption;
  Default = source->Default;
  Enabled = source->Enabled;
  LeftAlignment = source->LeftAlignment;
  Visible = source->Visible;
  Width = source->Width;
  Changed(false);
}

TcxEditButtons::TcxEditButtons(TPersistent* AOwner) : TOwnedCollection(AOwner, TcxEditButton::StaticClass()) {}
TcxEditButtons::~TcxEditButtons() = default;

int TcxEditButtons::VisibleCount() const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) count += Items(i)->Visible;
  return count;
}

// The counter drops on visible buttons only. With visible, hidden, visible buttons, index 1
// becomes 0 at the first, skips the second and returns 2 at the third; a negative or too large
// index gives -1.
int TcxEditButtons::VisibleIndexToIndex(int AVisibleIndex) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Visible && AVisibleIndex-- == 0) return i;
  return -1;
}

void TcxEditButtons::Update(TCollectionItem*) {
  if (OnChanged) OnChanged(this);
}
