// The layer's message boxes and the framework's message dialogs: modal forms with an icon drawn
// here, the text, and standard buttons.
#include <algorithm>
#include <vector>

#include "platform/forms/ControlsInternal.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/UserLanguage.h"
#include "platform/win/Windows.h"

namespace {

enum class TBoxIcon { None, Error, Warning, Information, Question };

struct TBoxButton {
  String Caption;
  int Result;
};

// The function-local static is built on first use, so the hook can be set at any point of
// start-up. While it is empty, real dialogs are shown.
TMessageBoxHook& BoxHook() {
  static TMessageBoxHook hook;
  return hook;
}

// The standard buttons and the dialogs' titles speak the user's language, as a desktop's own boxes
// do. Buttons other than OK and Cancel (which Enter and Esc answer) carry an accelerator, distinct
// within every box's set of buttons.
struct TStandardButtonText {
  const char16_t* English;
  const char16_t* Russian;
  int Result;
};
// StandardButton indexes this table with the button kind itself, so the rows must stay in the
// order of TMsgDlgBtn. The Russian Abort, Retry and Ignore all begin with "П", hence their
// accelerators on the first, second and second letters: П, о and р.
constexpr TStandardButtonText kStandardButtons[] = {
    {u"&Yes", u"&Да", mrYes},
    {u"&No", u"&Нет", mrNo},
    {u"OK", u"ОК", mrOk},
    {u"Cancel", u"Отмена", mrCancel},
    {u"&Abort", u"&Прервать", mrAbort},
    {u"&Retry", u"П&овторить", mrRetry},
    {u"&Ignore", u"П&ропустить", mrIgnore},
    {u"&All", u"&Все", mrAll},
    {u"N&o to All", u"Н&ет для всех", mrNoToAll},
    {u"Yes to &All", u"Да для &всех", mrYesToAll},
    {u"&Help", u"&Справка", mrNone},
};

TBoxButton StandardButton(TMsgDlgBtn Kind) {
  const TStandardButtonText& text = kStandardButtons[Kind];
  return {InUserLanguage(text.English, text.Russian), text.Result};
}

String DialogTitle(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning:
      return InUserLanguage(u"Warning", u"Предупреждение");
    case mtError:
      return InUserLanguage(u"Error", u"Ошибка");
    case mtInformation:
      return InUserLanguage(u"Information", u"Информация");
    case mtConfirmation:
      return InUserLanguage(u"Confirm", u"Подтверждение");
    // A custom dialog has no standard title; the callers below pass the application's title for it
    // instead.
    default:
      return String();
  }
}

// CR LF, LF CR, a lone CR or LF: one line break each.
String NormalizeBreaks(const String& Text) {
  String out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    const Char c = Text[i];
    if (c == u'\r' || c == u'\n') {
      // Two break characters are joined only when they differ: "\r\n" gives one break, "\n\n"
      // gives two, and "\r\n\r\n" also gives two, so blank lines survive.
      if (i + 1 < Text.size() && (Text[i + 1] == u'\r' || Text[i + 1] == u'\n') && Text[i + 1] != c) ++i;
      out += u'\n';
    } else {
      out += c;
    }
  }
  return out;
}

constexpr int kIconSize = 32;
constexpr int kMargin = 11;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// Measuring and painting share these flags; if they differed, the text could wrap differently from
// the rectangle reserved for it. DT_NOPREFIX shows an ampersand in the message as it is.
constexpr UINT kTextFlags = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

// The text of a message box (named "Message", as the framework's message dialogs name theirs).
class TMessageText : public TGraphicControl {
  TRENVIK_CLASS(TMessageText, TGraphicControl);

 public:
  explicit TMessageText(TComponent* AOwner) : TGraphicControl(AOwner) {}

 protected:
  void Paint() override {
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    // A clear brush lets the form's background show between the letters.
    c->Brush()->SetStyle(bsClear);
    RECT r = ClientRect();
    const String text = Caption();
    DrawText(c->Handle(), text.c_str(), -1, &r, kTextFlags);
  }
};

class TMessageForm : public TForm {
  TRENVIK_CLASS(TMessageForm, TForm);

 public:
  explicit TMessageForm(TComponent* AOwner) : TForm(AOwner) {}

  // Meant to run once, before the form is shown. Both indexes are positions in Buttons, and a
  // negative one means there is no such button. The font is set before measuring because the whole
  // layout follows from the text's size.
  void Build(const String& Text, const String& Caption, TBoxIcon Icon, const std::vector<TBoxButton>& Buttons,
             int DefaultIndex, int CancelIndex) {
    text_ = NormalizeBreaks(Text);
    icon_ = Icon;
    SetBorderStyle(bsDialog);
    SetCaption(Caption);
    Font()->SetName(u"Tahoma");
    Font()->SetHeight(-11);
    // With no button to stand for closing, the title bar's close button goes too.
    if (CancelIndex < 0) SetBorderIcons({});

    // The text's size, wrapped at most at two thirds of the screen.
    const int maxText = std::max(200, (Screen ? Screen->Width() : 800) * 2 / 3);
    textRect_ = RECT{0, 0, maxText, 0};
    // A memory DC is enough for measuring, so the form needs no window yet.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    // DT_CALCRECT draws nothing: it fits the rectangle's width to the longest line and its height
    // to the wrapped text.
    DrawText(dc, text_.c_str(), -1, &textRect_, kTextFlags | DT_CALCRECT);
    // The form's font must be out of the DC before the DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    const int textW = textRect_.right - textRect_.left, textH = textRect_.bottom - textRect_.top;
    // The text starts at 11 without an icon, or at 11 + 32 + 11 = 54 with one.
    const int textLeft = kMargin + (icon_ != TBoxIcon::None ? kIconSize + kMargin : 0);
    const int top = kMargin;
    const int bodyH = std::max(textH, icon_ != TBoxIcon::None ? kIconSize : 0);
    // Text shorter than the icon is centred beside it: at 13 high in a body of 32 it moves down by
    // 9, to 20. Taller text starts at the top margin.
    OffsetRect(&textRect_, textLeft,
               top + (bodyH - textH) / 2 > top && icon_ != TBoxIcon::None ? top + (bodyH - textH) / 2 : top);
    const int n = static_cast<int>(Buttons.size());
    // Three buttons take 3 * 75 + 2 * 6 = 237, so with both margins the client area is at least
    // 259 wide, however short the text.
    const int buttonsW = n * kButtonWidth + (n - 1) * kButtonGap;
    const int clientW = std::max(textLeft + textW + kMargin, buttonsW + 2 * kMargin);
    const int buttonsTop = top + bodyH + kMargin + 4;
    const int clientH = buttonsTop + kButtonHeight + kMargin;
    SetClientSize(clientW, clientH);
    auto* message = new TMessageText(this);
    message->SetName(u"Message");
    message->SetParent(this);
    // The control gets the normalised text, the same string that was measured.
    message->SetCaption(text_);
    message->SetBoundsRect(textRect_);

    int x = (clientW - buttonsW) / 2;
    for (int i = 0; i < n; ++i) {
      auto* b = new TButton(this);
      b->SetParent(this);
      b->SetCaption(Buttons[static_cast<size_t>(i)].Caption);
      b->SetModalResult(Buttons[static_cast<size_t>(i)].Result);
      b->SetBounds(x, buttonsTop, kButtonWidth, kButtonHeight);
      b->SetTabStop(true);
      // Default and cancel may be the same button: a box with only OK answers both Enter and Esc
      // with it.
      if (i == DefaultIndex) {
        b->SetDefault(true);
        SetActiveControl(b);
      }
      if (i == CancelIndex) b->SetCancel(true);
      buttons_.push_back(b);
      x += kButtonWidth + kButtonGap;
    }
    // mrNone marks a box that cannot be closed without pressing one of its buttons.
    cancelResult_ = CancelIndex >= 0 ? Buttons[static_cast<size_t>(CancelIndex)].Result : mrNone;
    OnCloseQuery = [this](TObject*, bool& CanClose) {
      // The close button and Alt+F4 answer the cancel button; a box without one does not close so.
      if (ModalResult() == mrCancel && cancelResult_ == mrNone) CanClose = false;
      // In a Yes/No dialog from CreateMessageDialog, the cancel button is No, so closing the
      // window returns mrNo instead of mrCancel.
      if (ModalResult() == mrCancel && cancelResult_ != mrNone) SetModalResult(cancelResult_);
    };
  }

  const std::vector<TButton*>& Buttons() const { return buttons_; }

 protected:
  void Paint() override {
    TCanvas* c = Canvas();
    DrawIcon(c, kMargin, kMargin);
  }

 private:
  void DrawIcon(TCanvas* c, int x, int y) {
    if (icon_ == TBoxIcon::None) return;
    // The ellipses fill this box, but the other shapes use fixed offsets within 32 pixels, so
    // changing kIconSize alone would not scale them.
    const RECT box{x, y, x + kIconSize, y + kIconSize};
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetStyle(bsSolid);
    switch (icon_) {
      case TBoxIcon::Error:
        c->Pen()->SetColor(clMaroon);
        c->Brush()->SetColor(clRed);
        c->Ellipse(box);
        c->Pen()->SetColor(clWhite);
        c->Pen()->SetWidth(3);
        c->MoveTo(x + 10, y + 10);
        c->LineTo(x + 22, y + 22);
        c->MoveTo(x + 22, y + 10);
        c->LineTo(x + 10, y + 22);
        break;
      case TBoxIcon::Warning: {
        c->Pen()->SetColor(clBlack);
        c->Brush()->SetColor(clYellow);
        c->Polygon({POINT{x + 16, y + 1}, POINT{x + 31, y + 29}, POINT{x + 1, y + 29}});
        c->Brush()->SetColor(clBlack);
        c->FillRect(RECT{x + 15, y + 10, x + 18, y + 21});
        c->FillRect(RECT{x + 15, y + 23, x + 18, y + 26});
        break;
      }
      // Both icons are the same circle and differ only in the glyph.
      case TBoxIcon::Information:
      case TBoxIcon::Question: {
        c->Pen()->SetColor(clNavy);
        c->Brush()->SetColor(clWhite);
        c->Ellipse(box);
        c->Font()->SetName(u"Times New Roman");
        c->Font()->SetHeight(-22);
        c->Font()->SetStyle({fsBold});
        c->Font()->SetColor(clBlue);
        // An opaque text background would paint over the circle.
        c->Brush()->SetStyle(bsClear);
        RECT r = box;
        const String glyph = icon_ == TBoxIcon::Information ? u"i" : u"?";
        DrawText(c->Handle(), glyph.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
      }
      default:
        break;
    }
    // The error cross leaves the pen 3 wide; this puts the width back for later drawing on the
    // canvas.
    c->Pen()->SetWidth(1);
  }

  String text_;
  TBoxIcon icon_ = TBoxIcon::None;
  RECT textRect_{};
  // The buttons are created with the form as owner, so these pointers are not deleted here.
  std::vector<TButton*> buttons_;
  int cancelResult_ = mrNone;
};

// The Windows names MB_ICONERROR, MB_ICONWARNING and MB_ICONINFORMATION are aliases of the hand,
// exclamation and asterisk values, so they are covered too.
TBoxIcon IconOfType(UINT Type) {
  switch (Type & MB_ICONMASK) {
    case MB_ICONHAND:
      return TBoxIcon::Error;
    case MB_ICONQUESTION:
      return TBoxIcon::Question;
    case MB_ICONEXCLAMATION:
      return TBoxIcon::Warning;
    case MB_ICONASTERISK:
      return TBoxIcon::Information;
    default:
      return TBoxIcon::None;
  }
}

// Takes ownership of Form and frees it when the modal loop returns or throws.
int RunBox(TMessageForm* Form, HWND Owner) {
  std::unique_ptr<TMessageForm> guard(Form);
  Form->SetPosition(poScreenCenter);
  if (Owner && IsWindow(Owner) && IsWindowVisible(Owner)) {
    RECT r;
    GetWindowRect(Owner, &r);
    // The position must be poDesigned for the bounds set next to be used instead of centring on
    // the screen. For an owner from 100 to 900 and a form 300 wide, the left edge is 100 + (800 -
    // 300) / 2 = 350.
    Form->SetPosition(poDesigned);
    Form->SetBounds(r.left + (r.right - r.left - Form->Width()) / 2,
                    r.top + (r.bottom - r.top - Form->Height()) / 2, Form->Width(), Form->Height());
  }
  return Form->ShowModal();
}

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TMessageForm)
TRENVIK_IMPLEMENT_CLASS(TMessageText)

void SetMessageBoxHook(TMessageBoxHook Hook) { BoxHook() = std::move(Hook); }

bool forms_internal::MessageBoxHooked() { return static_cast<bool>(BoxHook()); }

int MessageBox(HWND Owner, const String& Text, const String& Caption, UINT Type) {
  // The hook replaces the whole box and is asked before the application check, so hooked calls
  // work without an Application.
  if (BoxHook()) return BoxHook()(Text, Caption, Type);
  if (!Application) throw EInvalidOperation("Message boxes need the application object");
  std::vector<TMsgDlgBtn> kinds;
  // Stays -1 for Abort/Retry/Ignore and Yes/No, which have no neutral answer, so those boxes
  // cannot be dismissed by closing.
  int cancel = -1;
  switch (Type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      kinds = {mbOK, mbCancel};
      cancel = 1;
      break;
    case MB_ABORTRETRYIGNORE:
      kinds = {mbAbort, mbRetry, mbIgnore};
      break;
    case MB_YESNOCANCEL:
      kinds = {mbYes, mbNo, mbCancel};
      cancel = 2;
      break;
    case MB_YESNO:
      kinds = {mbYes, mbNo};
      break;
    case MB_RETRYCANCEL:
      kinds = {mbRetry, mbCancel};
      cancel = 1;
      break;
    default:
      kinds = {mbOK};
      cancel = 0;
      break;
  }
  std::vector<TBoxButton> buttons;
  for (TMsgDlgBtn kind : kinds) buttons.push_back(StandardButton(kind));
  // MB_DEFBUTTON2 (0x100) becomes index 1. A default beyond the last button, such as MB_DEFBUTTON3
  // on a Yes/No box, falls back to the first.
  int def = static_cast<int>((Type & MB_DEFMASK) >> 8);
  if (def >= static_cast<int>(buttons.size())) def = 0;
  auto* form = new TMessageForm(Application);
  // RunBox takes over the form only later, so a failed Build has to free it here.
  try {
    form->Build(Text, Caption.empty() ? DialogTitle(mtError) : Caption, IconOfType(Type), buttons, def,
                cancel);
  } catch (...) {
    delete form;
    throw;
  }
  MessageBeep(Type & MB_ICONMASK);
  return RunBox(form, Owner);
}

// The caller must delete the returned form; it is built but not yet shown or positioned.
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  if (!Application) throw EInvalidOperation("Message dialogs need the application object");
  std::vector<TBoxButton> buttons;
  int def = -1, cancel = -1;
  // The first kind present wins, and a final choice that is not in the set leaves its index at -1.
  // Yes with No gives Yes as default and No as cancel; Abort, Retry and Ignore give Retry and no
  // cancel button.
  const TMsgDlgBtn defBtn = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : mbRetry;
  const TMsgDlgBtn cancelBtn = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
  // Buttons appear in enum order. The indexes count only the buttons present, so OK and Cancel
  // become 0 and 1 although earlier kinds are skipped.
  for (int b = mbYes; b <= mbHelp; ++b) {
    if (!Buttons.Contains(static_cast<TMsgDlgBtn>(b))) continue;
    if (b == defBtn) def = static_cast<int>(buttons.size());
    if (b == cancelBtn) cancel = static_cast<int>(buttons.size());
    buttons.push_back(StandardButton(static_cast<TMsgDlgBtn>(b)));
  }
  // Indexed by DlgType, so the order must match TMsgDlgType, as must iconTypes in MessageDlgPos.
  static const TBoxIcon icons[] = {TBoxIcon::Warning, TBoxIcon::Error, TBoxIcon::Information,
                                   TBoxIcon::Question, TBoxIcon::None};
  const String caption = DlgType == mtCustom ? Application->Title() : DialogTitle(DlgType);
  auto* form = new TMessageForm(Application);
  try {
    form->Build(Msg, caption, icons[DlgType], buttons, def, cancel);
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}

int MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int, int X, int Y) {
  if (BoxHook()) {
    // The hook takes Windows style flags, so the button set is translated: Yes, No and Cancel
    // together become MB_YESNOCANCEL.
    UINT type = MB_OK;
    if (Buttons.Contains(mbYes) && Buttons.Contains(mbNo))
      type = Buttons.Contains(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
    else if (Buttons.Contains(mbOK) && Buttons.Contains(mbCancel))
      type = MB_OKCANCEL;
    static const UINT iconTypes[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
    return BoxHook()(Msg, DlgType == mtCustom ? Application->Title() : DialogTitle(DlgType),
                     type | iconTypes[DlgType]);
  }
  std::unique_ptr<TForm> form(CreateMessageDialog(Msg, DlgType, Buttons));
  if (X >= 0) form->SetLeft(X);
  if (Y >= 0) form->SetTop(Y);
  // A negative coordinate means not given. One given coordinate is enough to turn off centring;
  // the other then keeps the form's own value.
  form->SetPosition(X >= 0 || Y >= 0 ? poDesigned : poScreenCenter);
  return form->ShowModal();
}

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

void ShowMessage(const String& Msg) {
  // A hooked message works without an Application and then has an empty title; without a hook,
  // CreateMessageDialog throws in that case.
  const String title = Application ? Application->Title() : String();
  if (BoxHook()) {
    BoxHook()(Msg, title, MB_OK);
    return;
  }
  std::unique_ptr<TForm> form(CreateMessageDialog(Msg, mtCustom, TMsgDlgButtons{mbOK}));
  form->SetPosition(poScreenCenter);
  form->ShowModal();
}
