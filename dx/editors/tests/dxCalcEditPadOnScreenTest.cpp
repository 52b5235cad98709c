// The calc editor's drop-down pad driven as a user drives it: opened with the keys, typed into
// through the screen's input, closed by its keys, placed on the work area and looked at.
#include <algorithm>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace calc_pad_screen {

constexpr UINT kAlt = 4;
constexpr UINT kCtrl = 2;

class DxCalcPadOnScreenTest : public DxEditorsLocaleTest {
 protected:
  // A focused calc editor with its pad dropped down by Alt+Down.
  TdxInplaceCalcEdit* OpenPad(const std::function<void(TdxInplaceCalcEdit*)>& SetUp = nullptr,
                              RECT Cell = RECT{10, 10, 160, 30}) {
    auto* edit = ShowOnNewHost<TdxInplaceCalcEdit>(SetUp, Cell);
    Key(VK_DOWN, kAlt);
    EXPECT_TRUE(PadShown(edit));
    return edit;
  }
  static bool PadShown(TdxInplaceCalcEdit* Edit) {
    TdxPopupCalculator* pad = Edit->CalculatorPopup();
    return pad && pad->HandleAllocated() && IsWindowVisible(pad->Handle());
  }
  static std::string TextOf(TdxInplaceCalcEdit* Edit) { return StringToUtf8(Edit->Text()); }
  // Whether the key's rectangle on screen holds a pixel of the colour.
  static bool KeyShowsColour(TdxPopupCalculator* Pad, TdxCalcButtonKind K, COLORREF Colour) {
    Pump();
    RECT r = Pad->KeyRecord(K).Bounds;
    const POINT topLeft = Pad->ClientToScreen(POINT{0, 0});
    OffsetRect(&r, topLeft.x, topLeft.y);
    const std::vector<COLORREF> pixels = ReadScreenPixels(r);
    return std::find(pixels.begin(), pixels.end(), Colour) != pixels.end();
  }
};

// Enter works out the sum and closes; Esc closes leaving the text; with QuickClose "=" closes;
// Alt+Up and F4 close too.
TEST_F(DxCalcPadOnScreenTest, ClosingKeysLeaveTheWorkedOutText) {
  struct TCase {
    const char* name;
    bool quickClose;
    const char* typed;
    UINT closingKey;
    UINT modifiers;
    const char* shown;
    bool stillShown;
  } const cases[] = {
      {"enter", false, "2+3", VK_RETURN, 0, "5", false},
      {"escape", false, "2+3", VK_ESCAPE, 0, "3", false},
      {"alt-up", false, "12", VK_UP, kAlt, "12", false},
      {"f4", false, "12", VK_F4, 0, "12", false},
      {"equals without quick close", false, "2+3=", 0, 0, "5", true},
      {"equals with quick close", true, "2+3=", 0, 0, "5", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TdxInplaceCalcEdit* edit = OpenPad([&](TdxInplaceCalcEdit* e) { e->QuickClose = c.quickClose; });
    Type(c.typed);
    if (c.closingKey) Key(c.closingKey, c.modifiers);
    EXPECT_EQ(TextOf(edit), c.shown);
    EXPECT_EQ(PadShown(edit), c.stillShown);
    EXPECT_EQ(edit->Focused(), !c.stillShown);
    FreeForm(GetParentForm(edit));
  }
}

// "MC" and "MR" are drawn greyed while the memory is empty and in their red once a value is stored
// (Ctrl+M); "MR" then recalls it into an open entry.
TEST_F(DxCalcPadOnScreenTest, MemoryKeysUngreyOnScreenWhenAValueIsStored) {
  TdxInplaceCalcEdit* edit = OpenPad();
  TdxPopupCalculator* pad = edit->CalculatorPopup();
  const COLORREF red = RGB(255, 0, 0);
  EXPECT_FALSE(KeyShowsColour(pad, cbMC, red));
  EXPECT_FALSE(KeyShowsColour(pad, cbMR, red));
  EXPECT_TRUE(KeyShowsColour(pad, cbMS, red));
  Type("12");
  Key('M', kCtrl);
  EXPECT_TRUE(KeyShowsColour(pad, cbMC, red));
  EXPECT_TRUE(KeyShowsColour(pad, cbMR, red));
  Type("+5=");
  Key('R', kCtrl);
  Type("3");
  EXPECT_EQ(TextOf(edit), "123");
  Key('C');  // "C" keeps the memory
  Key('R', kCtrl);
  EXPECT_EQ(TextOf(edit), "12");
  Key('L', kCtrl);
  EXPECT_FALSE(KeyShowsColour(pad, cbMC, red));
}

// The decimal key shows the locale's separator and the typed separator is that one; a pasted amount
// with the currency string reads the amount.
TEST_F(DxCalcPadOnScreenTest, DecimalSeparatorAndPastedAmountFollowTheLocale) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    SwitchLocale(locale);
    TdxInplaceCalcEdit* edit = OpenPad();
    TdxPopupCalculator* pad = edit->CalculatorPopup();
    EXPECT_EQ(pad->KeyRecord(cbDecimal).Caption, String(1, FormatSettings().DecimalSeparator));
    Type(StringToUtf8(NumberInLocale(u"2.5*2=")).c_str());
    EXPECT_EQ(TextOf(edit), "5");
    Clipboard()->SetAsText(NumberInLocale(u"12.5") + u" " + FormatSettings().CurrencyString);
    Key('V', kCtrl);
    EXPECT_EQ(TextOf(edit), StringToUtf8(NumberInLocale(u"12.5")));
    Type("+1=");
    EXPECT_EQ(TextOf(edit), StringToUtf8(NumberInLocale(u"13.5")));
    FreeForm(GetParentForm(edit));
  }
}

// Characters that are no keys of the pad (an emoji, a letter with a combining mark) type nothing,
// and Backspace takes back one digit.
TEST_F(DxCalcPadOnScreenTest, CharactersThatAreNoKeysTypeNothing) {
  TdxInplaceCalcEdit* edit = OpenPad();
  Type("1\xF0\x9F\x98\x80" "2e\xCC\x81" "3");
  EXPECT_EQ(TextOf(edit), "123");
  Key(VK_BACK);
  EXPECT_EQ(TextOf(edit), "12");
  Type("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD=");
  EXPECT_EQ(TextOf(edit), "12");
  EXPECT_TRUE(PadShown(edit));
  EXPECT_TRUE(exceptions_.empty());
}

// The pad's look settings reach the shown pad: the extra-flat keys get their edges only under the
// mouse and lose them when it leaves the pad; the button frame adds a rounded frame in every key.
TEST_F(DxCalcPadOnScreenTest, ExtraFlatKeysLightUnderTheMouseAndButtonFramesShow) {
  auto keyPixels = [](TdxPopupCalculator* Pad, TdxCalcButtonKind K) {
    Pump();
    RECT r = Pad->KeyRecord(K).Bounds;
    const POINT topLeft = Pad->ClientToScreen(POINT{0, 0});
    OffsetRect(&r, topLeft.x, topLeft.y);
    return ReadScreenPixels(r);
  };
  auto* standard = OpenPad();
  const std::vector<COLORREF> standardKey = keyPixels(standard->CalculatorPopup(), cbNum7);
  FreeForm(GetParentForm(standard));
  auto* framed = OpenPad([](TdxInplaceCalcEdit* e) { e->ShowButtonFrame = true; });
  EXPECT_NE(keyPixels(framed->CalculatorPopup(), cbNum7), standardKey);
  FreeForm(GetParentForm(framed));

  TdxInplaceCalcEdit* edit = OpenPad([](TdxInplaceCalcEdit* e) { e->ButtonStyle = bsExtraFlat; });
  TdxPopupCalculator* pad = edit->CalculatorPopup();
  const std::vector<COLORREF> resting = keyPixels(pad, cbNum7), resting8 = keyPixels(pad, cbNum8);
  EXPECT_NE(resting, standardKey);
  const RECT r = pad->KeyRecord(cbNum7).Bounds;
  SimulateMouseMove(At(pad, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
  Pump();
  Application->DoMouseIdle();  // the mouse enters and leaves controls at the idle check
  EXPECT_NE(keyPixels(pad, cbNum7), resting);
  EXPECT_EQ(keyPixels(pad, cbNum8), resting8) << "only the key under the mouse lights";
  SimulateMouseMove(POINT{1020, 10});
  Pump();
  Application->DoMouseIdle();
  EXPECT_EQ(keyPixels(pad, cbNum7), resting);
  EXPECT_TRUE(PadShown(edit));
}

// A press on the drop-down button dragged into the pad that opens and released over a key works
// that key, as a click on it does; the pad stays open for the next one.
TEST_F(DxCalcPadOnScreenTest, PressOnTheButtonDraggedOntoAKeyWorksTheKey) {
  TdxInplaceCalcEdit* edit =
      ShowOnNewHost<TdxInplaceCalcEdit>([](TdxInplaceCalcEdit* e) { e->SetText(u"12"); });
  PressAndHoldDropDownButton(edit);
  ASSERT_TRUE(PadShown(edit));
  TdxPopupCalculator* pad = edit->CalculatorPopup();
  const RECT r = pad->KeyRecord(cbNum7).Bounds;
  const POINT key = At(pad, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SimulateMouseMove(POINT{key.x + 2, key.y + 2});
  Pump();
  SimulateMouseMove(key);
  Pump();
  SimulateMouseUp(TSimButton::Left, key);
  Pump();
  EXPECT_EQ(TextOf(edit), "7");
  EXPECT_TRUE(edit->GetModified());
  EXPECT_TRUE(PadShown(edit));
  EXPECT_EQ(edit->PushedButton(), -1);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A read-only editor opens no pad; a host that refuses changes leaves the text as it was.
TEST_F(DxCalcPadOnScreenTest, ReadOnlyOrRefusingHostKeepsTheText) {
  TdxInplaceCalcEdit* ro = ShowOnNewHost<TdxInplaceCalcEdit>([](TdxInplaceCalcEdit* e) {
    e->SetReadOnly(true);
    e->SetText(u"7");
  });
  Key(VK_DOWN, kAlt);
  EXPECT_FALSE(PadShown(ro));
  FreeForm(GetParentForm(ro));

  TdxInplaceCalcEdit* edit = OpenPad([](TdxInplaceCalcEdit* e) { e->SetText(u"7"); });
  shownHost_->AllowModify = false;
  Type("2+3=");
  EXPECT_EQ(TextOf(edit), "7");
  EXPECT_FALSE(edit->GetModified());
}

// Near the bottom of the work area the pad opens above its editor; near the right edge it ends at
// that edge.
TEST_F(DxCalcPadOnScreenTest, PadNearTheScreenEdgesStaysOnTheWorkArea) {
  TForm* f = MakeForm(700, 600, 320, 160);
  auto* host = new TTestContainer(f);
  host->SetParent(f);
  host->SetBounds(0, 0, 300, 120);
  f->Show();
  Pump();
  auto* edit = new TdxInplaceCalcEdit(host);
  edit->SetParent(host);
  edit->ShowAt(RECT{150, 80, 300, 100});
  edit->SetFocus();
  Pump();
  Key(VK_DOWN, kAlt);
  ASSERT_TRUE(PadShown(edit));
  RECT pad{}, ed{}, work{};
  GetWindowRect(edit->CalculatorPopup()->Handle(), &pad);
  GetWindowRect(edit->Handle(), &ed);
  GetMonitorWorkArea(POINT{ed.left, ed.bottom}, work);
  EXPECT_LE(pad.bottom, ed.top + 1);
  EXPECT_LE(pad.right, work.right);
  EXPECT_GE(pad.left, work.left);
}

}  // namespace calc_pad_screen
