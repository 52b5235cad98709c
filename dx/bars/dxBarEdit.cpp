/*
 * Keeps the text of bar items that are edited in place and passes what happens in their edits on
 * to event handlers. An item may be shown by several links, so most setters store the value and
 * then walk the links to repaint, limit or rebuild the controls. While a control has the focus its
 * edit holds the text being typed, apart from the item's stored text; CurText and DrawInterior
 * choose between the two. Handlers may free the item, so code that goes on after an event must
 * check that it still exists.
 */
#include "dx/bars/dxBarEdit.h"

#include <algorithm>

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/native/EditControls.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Text.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TdxBarWindowItem) {
  using W = TdxBarWindowItem;
  P.Property("Text", &W::Text, &W::SetText);
  P.Event("OnChange", &W::OnChange);
  P.Event("OnCurChange", &W::OnCurChange);
  P.Event("OnEnter", &W::OnEnter);
  P.Event("OnExit", &W::OnExit);
  P.Event("OnKeyDown", &W::OnKeyDown);
  P.Event("OnKeyUp", &W::OnKeyUp);
  P.Event("OnKeyPress", &W::OnKeyPress);
}

TRENVIK_PUBLISHED(TdxBarEdit) {
  P.Property("Glyph", &TdxBarEdit::Glyph, &TdxBarEdit::SetGlyph);
  P.Property("ImageIndex", &TdxBarEdit::ImageIndex, &TdxBarEdit::SetImageIndex).Default(-1);
  P.Property("MaxLength", &TdxBarEdit::MaxLength, &TdxBarEdit::SetMaxLength).Default(0);
  P.Property("ReadOnly", &TdxBarEdit::ReadOnly, &TdxBarEdit::SetReadOnly).Default(false);
  P.Property("ShowCaption", &TdxBarEdit::ShowCaption, &TdxBarEdit::SetShowCaption).Default(false);
  P.Property("Width", &TdxBarEdit::Width, &TdxBarEdit::SetWidth).Default(100);
}

TdxBarWindowItem::TdxBarWindowItem(TComponent* AOwner) : TdxBarItem(AOwner) {}

void TdxBarWindowItem::RefreshControls() {
  // A link that is not shown has no control and is skipped.
  for (int i = 0; i < LinkCount(); ++i)
    if (TdxBarItemControl* control = Links(i)->Control()) control->Repaint();
}

void TdxBarWindowItem::SetText(const String& Value) {
  if (Value == text_) return;
  // Stored before OnChange runs, so a handler that sets the same text again is stopped by the
  // comparison above instead of recursing.
  text_ = Value;
  RefreshControls();
  // OnChange may free the item (and its links with it).
  const TWeakComponent<TdxBarWindowItem> alive(this);
  Change();
  // Repeated because the handler may have altered what the controls show.
  if (alive) RefreshControls();
}

TdxBarWinControl* TdxBarWindowItem::FocusedControl() const {
  for (int i = 0; i < LinkCount(); ++i) {
    auto* control = dynamic_cast<TdxBarWinControl*>(Links(i)->Control());
    if (control && control->Focused()) return control;
  }
  return nullptr;
}

String TdxBarWindowItem::CurText() const {
  TdxBarWinControl* focused = FocusedControl();
  return focused ? focused->GetText() : text_;
}

void TdxBarWindowItem::SetFocus(bool VisibleOnly) {
  for (int i = 0; i < LinkCount(); ++i) {
    auto* control = dynamic_cast<TdxBarWinControl*>(Links(i)->Control());
    // Controls without a bar window cannot take the focus, so the search goes on to the next link.
    if (!control || !control->Parent()) continue;
    TCustomdxBarControl* window = control->Parent();
    if (VisibleOnly && !(window->HandleAllocated() && IsWindowVisible(window->Handle()))) continue;
    // A toolbar is put into menu mode before the click that leads to the edit; other bar windows
    // get the click alone.
    if (auto* toolbar = dynamic_cast<TdxBarControl*>(window)) toolbar->EnterMenuMode(control);
    control->ControlClick(false);
    return;
  }
}

void TdxBarWindowItem::Change() {
  // Text set while the item is still loading raises no event. CurChange makes no such check.
  if (!IsLoading() && OnChange) OnChange(this);
}

void TdxBarWindowItem::CurChange() {
  if (OnCurChange) OnCurChange(this);
}

void TdxBarWindowItem::Enter() {
  if (OnEnter) OnEnter(this);
}

void TdxBarWindowItem::Exit() {
  if (OnExit) OnExit(this);
}

// Key is passed by reference, so a change the handler makes to it reaches the caller; KeyUp and
// KeyPress work the same way.
void TdxBarWindowItem::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TdxBarWindowItem::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TdxBarWindowItem::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

TdxBarEdit::TdxBarEdit(TComponent* AOwner) : TdxBarWindowItem(AOwner) {}

void TdxBarEdit::SetMaxLength(int Value) {
  // Passed on to existing edits even when the value is unchanged. EM_LIMITTEXT restricts what the
  // user can enter and does not shorten text already there.
  maxLength_ = std::max(Value, 0);
  for (int i = 0; i < LinkCount(); ++i)
    if (auto* control = dynamic_cast<TdxBarWinControl*>(Links(i)->Control()))
      SendMessage(control->EditHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TdxBarEdit::SetShowCaption(bool Value) {
  if (showCaption_ == Value) return;
  showCaption_ = Value;
  SizeChanged();
}

void TdxBarEdit::SetWidth(int Value) {
  // Clamped before the comparison, so at the minimum of 20 a request for 5 changes nothing and
  // lays nothing out.
  Value = ClampWidth(Value);
  if (width_ == Value) return;
  width_ = Value;
  WidthChanged();
}

void TdxBarEdit::WidthChanged() {
  for (int i = 0; i < LinkCount(); ++i) {
    TdxBarItemLink* link = Links(i);
    auto* control = dynamic_cast<TdxBarEditControl*>(link->Control());
    // A link with a width of its own does not depend on the item's, so its bar is not rebuilt for
    // it.
    if (control && !link->UserDefine().Contains(udWidth) && control->Parent()) control->Parent()->Rebuild();
  }
}

bool TdxBarEdit::HasAccelerator(TdxBarItemLink* Link) const {
  bool inToolbar = Link && Link->Owner() && dynamic_cast<TdxBarControl*>(Link->Owner()->BarControl());
  // In a toolbar the accelerator counts only while the caption that would show it is drawn.
  // Elsewhere, and with no link, being enabled is enough.
  return Enabled() && (showCaption_ || !inToolbar);
}

void TdxBarEdit::DrawInterior(TCanvas* Canvas, RECT R, TdxBarItemLink* Link) {
  HDC dc = Canvas->Handle();
  // The whole rectangle is filled with the brush the caller has set before R is narrowed, so the
  // margins are covered too. R is a copy, and the caller's rectangle stays as it was.
  FillRect(dc, &R, Canvas->Brush()->Handle());
  R.left += 2;
  R.right -= 2;
  auto* control = Link ? dynamic_cast<TdxBarWinControl*>(Link->Control()) : nullptr;
  bool flat = control && control->IsFlat();
  if (flat) R.top += 2;
  // The focused control shows what is being typed; the item's other controls show the stored text.
  // An ampersand is drawn as it is, because of DT_NOPREFIX.
  String text = control && control->Focused() ? control->GetText() : Text();
  SetBkMode(dc, TRANSPARENT);
  ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &R, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}
