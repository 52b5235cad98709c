// What an edit on a shown form looks like after its settings change, after they were set before the
// form was shown, and after the focus or the mouse leaves it: checked on the screen's pixels.
#include <functional>

#include "cx/editors/cxEditViewInfo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/StdCtrls.h"

namespace {

class CxEditShownLookTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 260);
    // The form's first control, where the focus goes when it is shown: no edit starts focused.
    sink = Add<TEdit>(form, 300, 220, 80, 21);
  }
  TcxTextEdit* AddEdit(int ATop, int AWidth = 200) {
    auto* edit = Add<TcxTextEdit>(form, 10, ATop, AWidth, 24);
    edit->SetAutoSize(false);
    edit->SetBounds(10, ATop, AWidth, 24);
    return edit;
  }
  static TcxEditButton* AddButton(TcxTextEdit* AEdit) {
    AEdit->Style()->SetButtonStyle(bts3D);
    TcxEditButton* button = AEdit->Properties()->Buttons()->Add();
    button->Kind = bkEllipsis;
    return button;
  }
  void Show() {
    form->Show();
    Pump();
    ASSERT_TRUE(sink->Focused());
  }
  void MoveAway() {
    MoveTo(form, 400, 240);
    Advance(100);
  }
  // A pixel of a button's face, clear of its 3-D frame and of its dots.
  TColor ButtonFace(TcxTextEdit* AEdit, const RECT& AButton) { return ScreenPixel(AEdit, AButton.left + 4, AButton.top + 4); }
  static int InnerRight(TcxTextEdit* AEdit) { return AEdit->InnerControl()->BoundsRect().right; }

  TForm* form = nullptr;
  TEdit* sink = nullptr;
};

// The usual way to build a form: the style is set up first, the form shown afterwards.
TEST_F(CxEditShownLookTest, AStyleColourSetBeforeTheFormIsShownIsPainted) {
  auto* controller = new TcxEditStyleController(form);
  controller->Style()->SetColor(clAqua);
  TcxTextEdit* local = AddEdit(10);
  local->Style()->SetColor(clYellow);
  TcxTextEdit* shared = AddEdit(50);
  shared->Style()->SetStyleController(controller);
  Show();
  struct Case {
    TcxTextEdit* edit;
    TColor color;
    const char* name;
  };
  for (const Case& c : {Case{local, clYellow, "local"}, Case{shared, clAqua, "style controller"}}) {
    EXPECT_EQ(ScreenPixel(c.edit, 100, 12), ColorToRGB(c.color)) << "text area, " << c.name;
    EXPECT_EQ(ScreenPixel(c.edit, 3, 3), ColorToRGB(c.color)) << "next to the border, " << c.name;
  }
  KeepCheckedScreen();

  // A controller changed while the form is shown reaches its edits too.
  controller->Style()->SetColor(clLime);
  Pump();
  EXPECT_EQ(ScreenPixel(shared, 100, 12), ColorToRGB(clLime));
}

// The control's own colour is its style's: the text area and the strip up to a button take it,
// set before the form is shown or after it, or taken from the parent.
TEST_F(CxEditShownLookTest, TheControlsColourFillsTheTextAreaUpToTheButtonSetBeforeOrAfterShow) {
  form->SetColor(clAqua);
  TcxTextEdit* before = AddEdit(10);
  TcxTextEdit* after = AddEdit(50);
  TcxTextEdit* parent = AddEdit(90);
  for (TcxTextEdit* edit : {before, after, parent}) AddButton(edit);
  before->SetColor(clYellow);
  Show();
  after->SetColor(clYellow);
  parent->SetParentColor(true);
  Pump();
  struct Case {
    TcxTextEdit* edit;
    TColor color;
    const char* name;
  };
  for (const Case& c : {Case{before, clYellow, "before"}, Case{after, clYellow, "after"},
                        Case{parent, clAqua, "parent's"}}) {
    const RECT button = c.edit->EditViewInfo()->Button(0)->Bounds;
    int others = 0;
    for (int y = 3; y < c.edit->Height() - 3; ++y)
      for (int x = 3; x < button.left; ++x) others += ScreenPixel(c.edit, x, y) != ColorToRGB(c.color);
    EXPECT_EQ(others, 0) << c.name;
  }
  EXPECT_FALSE(parent->Style()->AssignedValues().Contains(svColor)) << "the parent's colour is not the style's own";
  KeepCheckedScreen();
}

// Without the pointer passing over the edit: the text area takes a hidden button's place, a wider
// button is drawn wider, and only a button that is there can be clicked.
TEST_F(CxEditShownLookTest, HidingOrWideningAButtonOnAShownEditTakesEffectAtOnce) {
  TcxTextEdit* edit = AddEdit(10);
  TcxEditButton* button = AddButton(edit);
  int clicks = 0;
  edit->Properties()->OnButtonClick = [&](TObject*, int) { ++clicks; };
  Show();
  ASSERT_EQ(edit->EditViewInfo()->ButtonCount(), 1);
  const RECT shown = edit->EditViewInfo()->Button(0)->Bounds;
  ASSERT_EQ(ButtonFace(edit, shown), ColorToRGB(clBtnFace));

  button->SetVisible(false);
  Pump();
  EXPECT_EQ(edit->EditViewInfo()->ButtonCount(), 0);
  EXPECT_EQ(InnerRight(edit), 200 - 2) << "the text area reaches the border";
  EXPECT_EQ(ButtonFace(edit, shown), ColorToRGB(clWindow));
  KeepCheckedScreen("hidden");
  Click(edit, shown.left + 4, 12);
  EXPECT_EQ(clicks, 0) << "no hidden button is clicked";
  MoveAway();

  button->SetVisible(true);
  button->SetWidth(40);
  Pump();
  ASSERT_EQ(edit->EditViewInfo()->ButtonCount(), 1);
  const RECT wide = edit->EditViewInfo()->Button(0)->Bounds;
  EXPECT_EQ(wide.right - wide.left, 40);
  EXPECT_EQ(InnerRight(edit), wide.left);
  EXPECT_EQ(ButtonFace(edit, wide), ColorToRGB(clBtnFace));
  KeepCheckedScreen("wide");
  Click(edit, wide.left + 4, 12);
  EXPECT_EQ(clicks, 1);
}

// A glyph drawn into a shown edit's button: given whole, then changed in place.
TEST_F(CxEditShownLookTest, AGlyphGivenToAShownButtonIsDrawnAtOnce) {
  TcxTextEdit* edit = AddEdit(10);
  TcxEditButton* button = AddButton(edit);
  button->SetKind(bkGlyph);
  Show();
  TBitmap glyph;
  glyph.SetSize(10, 10);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(RECT{0, 0, 10, 10});
  glyph.Canvas()->SetPixels(0, 9, clBlue);  // the colour drawn transparent
  const auto centre = [&] {
    const RECT& b = edit->EditViewInfo()->Button(0)->Bounds;
    return ScreenPixel(edit, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  };
  ASSERT_NE(centre(), ColorToRGB(clRed));
  button->SetGlyph(&glyph);
  Pump();
  EXPECT_EQ(centre(), ColorToRGB(clRed));
  button->Glyph()->Canvas()->Brush()->SetColor(clLime);
  button->Glyph()->Canvas()->FillRect(RECT{1, 0, 10, 9});
  Pump();
  EXPECT_EQ(centre(), ColorToRGB(clLime)) << "a change of the button's own glyph";
  KeepCheckedScreen();
}

// Tab leaves each edit from its text control: the look that only a focused edit has goes with it.
TEST_F(CxEditShownLookTest, AnEditTheFocusLeavesLosesItsFocusedLook) {
  struct Case {
    const char* name;
    std::function<void(TcxTextEdit*)> setUp;
    // Where to look: the border, or a button.
    std::function<POINT(TcxTextEdit*)> at;
    TColor focused;
    TColor left;
  };
  const auto border = [](TcxTextEdit*) { return POINT{1, 12}; };
  const auto buttonFace = [](TcxTextEdit* AEdit) {
    const RECT b = AEdit->EditViewInfo()->Button(0)->Bounds;
    return POINT{b.left + 4, b.top + 4};
  };
  const Case cases[] = {
      {"ultra-flat highlight", [](TcxTextEdit*) {}, border, clHighlight, clBtnShadow},
      {"flat border drawn 3-D while focused", [](TcxTextEdit* e) { e->Style()->SetBorderStyle(ebsFlat); }, border,
       cl3DDkShadow, clBtnFace},
      {"button hidden while inactive",
       [](TcxTextEdit* e) {
         AddButton(e);
         e->Style()->SetButtonTransparency(ebtHideInactive);
       },
       buttonFace, clBtnFace, clWindow},
  };
  std::vector<TcxTextEdit*> edits;
  int top = 10;
  for (const Case& c : cases) {
    edits.push_back(AddEdit(top));
    c.setUp(edits.back());
    top += 40;
  }
  AddEdit(top);  // the last Tab's target
  Show();
  for (size_t i = 0; i < edits.size(); ++i) {
    const Case& c = cases[i];
    TcxTextEdit* edit = edits[i];
    edit->SetFocus();
    Pump();
    ASSERT_TRUE(edit->InnerControl()->Focused()) << c.name;
    const POINT p = c.at(edit);
    EXPECT_EQ(ScreenPixel(edit, p.x, p.y), ColorToRGB(c.focused)) << "focused: " << c.name;
    Key(VK_TAB);
    ASSERT_FALSE(edit->Focused()) << c.name;
    EXPECT_EQ(ScreenPixel(edit, p.x, p.y), ColorToRGB(c.left)) << "left: " << c.name;
    if (c.focused == clBtnFace) {
      EXPECT_EQ(edit->EditViewInfo()->ButtonCount(), 0) << c.name;
      EXPECT_EQ(InnerRight(edit), 200 - 2) << c.name;
    }
  }
  KeepCheckedScreen();
}

// A button shown only under the pointer is drawn there, beside the text control it narrows.
TEST_F(CxEditShownLookTest, AButtonShownUnderThePointerIsPaintedBesideTheTextArea) {
  TcxTextEdit* edit = AddEdit(10);
  AddButton(edit);
  edit->Style()->SetButtonTransparency(ebtHideUnselected);
  Show();
  ASSERT_EQ(edit->EditViewInfo()->ButtonCount(), 0);
  MoveTo(edit, 60, 12);
  ASSERT_EQ(edit->EditViewInfo()->ButtonCount(), 1) << "hot";
  const RECT b = edit->EditViewInfo()->Button(0)->Bounds;
  EXPECT_EQ(InnerRight(edit), b.left);
  EXPECT_EQ(ButtonFace(edit, b), ColorToRGB(clBtnFace));
  KeepCheckedScreen("hot");
  MoveAway();
  EXPECT_EQ(edit->EditViewInfo()->ButtonCount(), 0);
  EXPECT_EQ(InnerRight(edit), 200 - 2);
  EXPECT_EQ(ButtonFace(edit, b), ColorToRGB(clWindow));
}

// A single border one pixel inside the client extent: its own pixel makes the edit hot (drawn
// thick, one pixel further out) and keeps it hot while the pointer stays there; the pixel outside
// it does not.
TEST_F(CxEditShownLookTest, ASingleBorderIsHotFromItsOwnPixelOn) {
  TcxTextEdit* edit = AddEdit(10);
  edit->Style()->SetBorderStyle(ebsSingle);
  Show();
  const TColor frame = ColorToRGB(clWindowFrame);
  const TColor outside = ScreenPixel(edit, 0, 12);
  ASSERT_EQ(ScreenPixel(edit, 1, 12), frame);
  ASSERT_NE(outside, frame);
  const RECT visible = edit->GetVisibleBounds();
  EXPECT_EQ(visible.left, 1);
  EXPECT_EQ(visible.top, 1);

  MoveTo(edit, 0, 12);
  Advance(100);
  EXPECT_EQ(ScreenPixel(edit, 0, 12), outside) << "not hot outside the border";
  MoveTo(edit, 1, 12);
  Advance(100);
  EXPECT_EQ(ScreenPixel(edit, 0, 12), frame) << "hot on the border: drawn thick";
  KeepCheckedScreen("hot");
  MoveAway();
  EXPECT_EQ(ScreenPixel(edit, 0, 12), outside);
}

}  // namespace
