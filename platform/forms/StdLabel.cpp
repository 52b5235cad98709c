// TCustomLabel (drawn on its parent) and TCustomStaticText (a "STATIC" window), and accelerators.
#include "platform/classes/Published.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

// Shows captions in two ways: TCustomLabel paints its own text through DoDrawText, while
// TCustomStaticText leaves painting to its window and only measures. Both fit their bounds to the
// caption in AdjustBounds, which runs after loading and on changes of text or font. Measuring uses
// a TMeasuringDC, so a size can be had before any window exists. Both also answer CM_DIALOGCHAR,
// passing the focus to focusControl_ when IsAccel matches the typed character with the caption.
TRENVIK_IMPLEMENT_CLASS(TCustomLabel)
TRENVIK_IMPLEMENT_CLASS(TCustomStaticText)

TRENVIK_PUBLISHED(TLabel) {
  P.Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).Default(taLeftJustify);
  P.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
  P.Property("Caption", &TLabel::Caption, &TLabel::SetCaption);
  P.Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
  P.Property("Layout", &TLabel::Layout, &TLabel::SetLayout).Default(tlTop);
  P.Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
  P.Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
  P.Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
}

TRENVIK_PUBLISHED(TStaticText) {
  P.Property("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment).Default(taLeftJustify);
  P.Property("AutoSize", &TStaticText::AutoSize, &TStaticText::SetAutoSize).Default(true);
  P.Property("BorderStyle", &TStaticText::BorderStyle, &TStaticText::SetBorderStyle).Default(sbsNone);
  P.Property("Caption", &TStaticText::Caption, &TStaticText::SetCaption);
  P.Property("FocusControl", &TStaticText::FocusControl, &TStaticText::SetFocusControl);
  P.Property("ShowAccelChar", &TStaticText::ShowAccelChar, &TStaticText::SetShowAccelChar).Default(true);
}

Char GetHotkey(const String& Text) {
  // Looking one character ahead means a lone ampersand at the end is no accelerator, and empty
  // text never enters the loop.
  for (size_t i = 0; i + 1 < Text.size(); ++i) {
    if (Text[i] != u'&') continue;
    // A doubled ampersand is a literal one and is skipped as a pair. "R&&D" gives 0, while "A &&
    // E&xit" passes the pair and gives x.
    if (Text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return Text[i + 1];
  }
  return 0;
}

bool IsAccel(WORD CharCode, const String& Text) {
  Char hot = GetHotkey(Text);
  // A caption without an accelerator yields 0 and never matches, whatever CharCode is. Both sides
  // are upper-cased, so x and X both find "E&xit".
  return hot && AnsiUpperChar(hot) == AnsiUpperChar(static_cast<Char>(CharCode));
}

namespace {

// Measures and draws text with a font outside any window (for sizing before a window exists).
class TMeasuringDC {
 public:
  // A null argument gives a memory context compatible with the screen. The context is owned here,
  // but the font stays with its TFont and must outlive the measuring.
  explicit TMeasuringDC(TFont* font) : dc_(CreateCompatibleDC(nullptr)) { SelectObject(dc_, font->Handle()); }
  ~TMeasuringDC() { DeleteDC(dc_); }
  // A copy would delete the same context twice.
  TMeasuringDC(const TMeasuringDC&) = delete;
  TMeasuringDC& operator=(const TMeasuringDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
};

UINT AlignmentFlags(TAlignment a) {
  return a == taRightJustify ? DT_RIGHT : a == taCenter ? DT_CENTER : DT_LEFT;
}

}  // namespace

// --- TCustomLabel ---

TRENVIK_MESSAGE_MAP(TCustomLabel) {
  M.On(CM_TEXTCHANGED, &TCustomLabel::CMTextChanged);
  M.On(CM_FONTCHANGED, &TCustomLabel::CMFontChanged);
  M.On(CM_DIALOGCHAR, &TCustomLabel::CMDialogChar);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Labels start out opaque, so Paint fills the background. SetTransparent later adds or removes
  // csOpaque and keeps no field of its own.
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
  SetBounds(Left(), Top(), 65, 17);
}

String TCustomLabel::GetLabelText() { return Caption(); }

void TCustomLabel::DoDrawText(RECT& Rect, UINT Flags) {
  String text = GetLabelText();
  // Empty text, or a lone ampersand taken as a prefix, would measure as nothing. The added blank
  // gives an auto-sized label the height of one line. Drawing is not affected.
  if ((Flags & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == u"&"))) text += u' ';
  if (!showAccelChar_) Flags |= DT_NOPREFIX;
  // Measuring never touches the label's canvas, so AdjustBounds can call this when there is
  // nothing to draw on.
  if (Flags & DT_CALCRECT) {
    TMeasuringDC m(Font());
    DrawText(m.dc(), text, &Rect, Flags);
    return;
  }
  TCanvas* c = Canvas();
  c->Font()->Assign(Font());
  HDC dc = c->Handle();
  // Keeps DrawText from filling a box behind the letters, which would hide the parent under a
  // transparent label.
  SetBkMode(dc, TRANSPARENT);
  // Disabled text looks engraved: a light copy one pixel down and to the right, then the dark one
  // in place. In the other order the light copy would cover the dark text.
  if (!Enabled()) {
    RECT r = Rect;
    OffsetRect(&r, 1, 1);
    SetTextColor(dc, ColorToColorRef(clBtnHighlight));
    DrawText(dc, text, &r, Flags);
    SetTextColor(dc, ColorToColorRef(clBtnShadow));
    DrawText(dc, text, &Rect, Flags);
  } else {
    SetTextColor(dc, ColorToColorRef(Font()->Color()));
    DrawText(dc, text, &Rect, Flags);
  }
}

void TCustomLabel::Paint() {
  RECT r = ClientRect();
  if (!Transparent()) {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(r);
  }
  UINT flags = DT_EXPANDTABS | AlignmentFlags(alignment_) | (wordWrap_ ? DT_WORDBREAK : 0);
  // DrawText aligns vertically only for single lines, so the text is measured and the rectangle
  // moved instead. With a client height of 40 and text 16 high, free is 24: tlBottom moves the top
  // to 24 and centring to 12. Text taller than the label makes free negative, so it starts above
  // the top edge.
  if (layout_ != tlTop) {
    // DT_CALCRECT overwrites the rectangle it is given, and r is still needed.
    RECT calc = r;
    DoDrawText(calc, flags | DT_CALCRECT);
    int h = calc.bottom - calc.top;
    int free = static_cast<int>(r.bottom - r.top) - h;
    r.top += layout_ == tlBottom ? free : free / 2;
    r.bottom = r.top + h;
  }
  DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
  // Properties arrive one at a time during loading, so sizing waits until Loaded.
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !autoSize_) return;
  // The present width is the wrapping width when wordWrap_ is on, and then mainly the height
  // changes. Without wrapping, the right edge moves to fit the text.
  RECT r = ClientRect();
  DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
  int x = Left();
  // Keeps the right edge in place. At Left 100 and Width 65, text 40 wide gives x = 125, and the
  // edge stays at 165.
  if (alignment_ == taRightJustify) x += Width() - r.right;
  SetBounds(x, Top(), r.right, r.bottom);
}

void TCustomLabel::Loaded() {
  // Must come first, since AdjustBounds returns at once while csLoading is set.
  inherited::Loaded();
  AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage&) {
  // Marks the old area before the bounds may shrink, and repaints even when the new text has the
  // same size.
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TWMKey& Message) {
  // The focus moves only if the label is enabled and shows its accelerators, and the target can
  // take it. Otherwise Result is left alone, so the character does not count as handled.
  if (focusControl_ && Enabled() && showAccelChar_ && IsAccel(Message.CharCode(), Caption()) &&
      focusControl_->CanFocus()) {
    focusControl_->SetFocus();
    Message.Result = 1;
  }
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (autoSize_ == Value) return;
  autoSize_ = Value;
  AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  focusControl_ = Value;
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (layout_ == Value) return;
  layout_ = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (showAccelChar_ == Value) return;
  showAccelChar_ = Value;
  // An ampersand shown literally takes up width, so the size changes along with the drawing.
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (Transparent() == Value) return;
  if (Value)
    SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
  else
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  AdjustBounds();
  Invalidate();
}

// --- TCustomStaticText ---

TRENVIK_MESSAGE_MAP(TCustomStaticText) {
  M.On(CM_TEXTCHANGED, &TCustomStaticText::CMTextChanged);
  M.On(CM_FONTCHANGED, &TCustomStaticText::CMFontChanged);
  M.On(CM_DIALOGCHAR, &TCustomStaticText::CMDialogChar);
}

TCustomStaticText::TCustomStaticText(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csReplicatable, csDoubleClicks});
  SetBounds(Left(), Top(), 65, 17);
}

void TCustomStaticText::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  CreateSubClass(Params, kStaticClassName);
  // Without SS_NOTIFY a static window reports no clicks and lets the mouse through to what lies
  // behind it.
  Params.Style |= SS_NOTIFY;
  // Alignment, prefix handling and border are fixed here at creation, so their setters rebuild the
  // window.
  Params.Style |= alignment_ == taRightJustify ? SS_RIGHT : alignment_ == taCenter ? SS_CENTER : SS_LEFT;
  if (!showAccelChar_) Params.Style |= SS_NOPREFIX;
  if (borderStyle_ == sbsSingle) Params.Style |= WS_BORDER;
  if (borderStyle_ == sbsSunken) Params.Style |= SS_SUNKEN;
}

void TCustomStaticText::AdjustBounds() {
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !autoSize_) return;
  TMeasuringDC m(Font());
  // Starts from nothing and never wraps: the width is that of the longest line, and only line
  // breaks in the caption add height.
  RECT r{0, 0, 0, 0};
  String text = Caption();
  if (text.empty()) text = u" ";
  DrawText(m.dc(), text, &r, DT_EXPANDTABS | DT_CALCRECT | (showAccelChar_ ? 0 : DT_NOPREFIX));
  // Either border adds 4 pixels each way, so text measuring 50 by 13 gives a control of 54 by 17.
  int extra = borderStyle_ == sbsNone ? 0 : 4;
  SetBounds(Left(), Top(), r.right + extra, r.bottom + extra);
}

void TCustomStaticText::Loaded() {
  inherited::Loaded();
  AdjustBounds();
}

void TCustomStaticText::CMTextChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  AdjustBounds();
  Invalidate();
}

void TCustomStaticText::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  AdjustBounds();
}

void TCustomStaticText::CMDialogChar(TWMKey& Message) {
  if (focusControl_ && Enabled() && showAccelChar_ && IsAccel(Message.CharCode(), Caption()) &&
      focusControl_->CanFocus()) {
    focusControl_->SetFocus();
    Message.Result = 1;
  }
}

void TCustomStaticText::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  RecreateWnd();
}

void TCustomStaticText::SetAutoSize(bool Value) {
  if (autoSize_ == Value) return;
  autoSize_ = Value;
  AdjustBounds();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  RecreateWnd();
  // The border changes the extra space, so the size is worked out again.
  AdjustBounds();
}

void TCustomStaticText::SetFocusControl(TWinControl* Value) {
  focusControl_ = Value;
}

void TCustomStaticText::SetShowAccelChar(bool Value) {
  if (showAccelChar_ == Value) return;
  showAccelChar_ = Value;
  RecreateWnd();
  AdjustBounds();
}
