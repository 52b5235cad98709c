// The push button as a user meets it on a shown form: colours and kinds changed after showing,
// keys that open the drop-down menu, and what reaches OnClick.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/ImgList.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

// Most checks here read pixels back from the shown form, so a change has to be followed by Pump
// before the screen is compared.
class CxButtonByHand : public CxControlsTest {
 protected:
  // A form with a plain edit holding the focus and one button drawn by itself.
  TcxButton* ShowButton(bool AUseSystemPaint = false) {
    form_ = MakeForm(100, 100, 300, 200);
    edit_ = Add<TEdit>(form_, 10, 100, 100, 24);
    auto* b = Add<TcxButton>(form_, 10, 10, 120, 30);
    b->LookAndFeel()->SetKind(lfStandard);
    b->SetUseSystemPaint(AUseSystemPaint);
    form_->Show();
    // With the focus on the edit the button rests in its normal state, which the colour checks
    // rely on. Tests about keys move the focus to the button themselves.
    edit_->SetFocus();
    Pump();
    return b;
  }
  // Gives the button AKind and a one-item menu.
  void MakeDropDown(TcxButton* AButton, TcxButtonKind AKind) {
    // The form owns the menu and the menu owns its item, so deleting the form frees both.
    auto* menu = new TPopupMenu(form_);
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"One");
    menu->Items()->Add(item);
    AButton->SetKind(AKind);
    AButton->SetDropDownMenu(menu);
  }
  // Dark pixels (every channel below 0x40) inside a client rectangle of the button.
  static int DarkPixels(TControl* c, const RECT& R) {
    int n = 0;
    for (int y = R.top; y < R.bottom; ++y)
      for (int x = R.left; x < R.right; ++x) {
        const COLORREF p = ColorToRGB(ScreenPixel(c, x, y));
        n += GetRValue(p) < 0x40 && GetGValue(p) < 0x40 && GetBValue(p) < 0x40;
      }
    return n;
  }
  // Opens AButton's menu by AOpen, notes whether it showed, and closes it with Esc.
  bool MenuShowsOn(TcxButton* AButton, const std::function<void()>& AOpen) {
    bool showed = false;
    // The menu can hold control inside AOpen until it closes, so the hook has to notice it and
    // send Esc. The showed flag limits that to one Esc, and a menu that never opens leaves it
    // false.
    SetMessagePumpHook([&] {
      if (!showed && AButton->MenuShowing()) {
        showed = true;
        SimulateKeyPress(VK_ESCAPE);
      }
    });
    AOpen();
    Advance(50);
    EndScript();
    return showed;
  }

  // Both are set by ShowButton and stay nullptr in a test that makes its own form.
  TForm* form_ = nullptr;
  TEdit* edit_ = nullptr;
};

TEST_F(CxButtonByHand, AColourSetAfterShowingRepaintsTheFaceAndClNoneGivesItBack) {
  TcxButton* b = ShowButton();
  ASSERT_FALSE(b->IsSystemPaint());
  ASSERT_EQ(b->GetDrawState(), cxbsNormal);
  // The point (6, 15) is near the left edge at half the height of the 120 x 30 button, so it shows
  // the face and not the caption. This first reading is what clNone must bring back at the end.
  const TColor painters = ScreenPixel(b, 6, 15);
  ASSERT_NE(painters, ColorToRGB(clRed));

  b->Colors()->SetNormal(clRed);
  Pump();
  EXPECT_EQ(ScreenPixel(b, 6, 15), ColorToRGB(clRed));
  EXPECT_TRUE(b->Colors()->AssignedColors().Contains(cxbsNormal));
  KeepCheckedWindow(form_->Handle(), "red");

  b->Colors()->SetNormal(clNone);
  Pump();
  EXPECT_EQ(b->Colors()->Normal(), clDefault);
  EXPECT_FALSE(b->Colors()->AssignedColors().Contains(cxbsNormal));
  EXPECT_EQ(ScreenPixel(b, 6, 15), painters);
}

TEST_F(CxButtonByHand, DisablingAfterShowingDrawsTheDisabledColourAndGetDrawParamsMayChangeIt) {
  TcxButton* b = ShowButton();
  b->Colors()->SetDisabled(clLime);
  std::vector<TcxButtonState> asked;
  // The handler replaces the colour for the normal state only, so the blue must show while
  // enabled, and the lime from Colors must come through untouched once the button is disabled.
  b->OnGetDrawParams = [&](TcxCustomButton*, TcxButtonState AState, TColor& AColor, TFont*) {
    asked.push_back(AState);
    if (AState == cxbsNormal) AColor = clBlue;
  };
  b->Invalidate();
  Pump();
  EXPECT_EQ(ScreenPixel(b, 6, 15), ColorToRGB(clBlue));

  b->SetEnabled(false);
  Pump();
  EXPECT_EQ(b->GetDrawState(), cxbsDisabled);
  EXPECT_EQ(ScreenPixel(b, 6, 15), ColorToRGB(clLime));
  ASSERT_FALSE(asked.empty());
  // Earlier paints have recorded the normal state, so only the last entry tells what the disabled
  // button asked for.
  EXPECT_EQ(asked.back(), cxbsDisabled);
  KeepCheckedWindow(form_->Handle());
}

TEST_F(CxButtonByHand, ADropDownKindSetAfterShowingDrawsTheArrowPartItself) {
  TcxButton* b = ShowButton(/*AUseSystemPaint=*/true);
  b->SetCaption(u"");
  Pump();
  ASSERT_TRUE(b->IsSystemPaint());
  // On the 120 x 30 button this is x 108 to 116 and y 6 to 24, clear of the border. The caption is
  // empty and the count is 0 beforehand, so dark pixels found later belong to the arrow.
  const RECT arrowInside{b->Width() - 12, 6, b->Width() - 4, b->Height() - 6};
  EXPECT_EQ(DarkPixels(b, arrowInside), 0);

  b->SetKind(cxbkDropDownButton);
  Pump();
  // UseSystemPaint is still true here; the kind alone makes the button draw itself.
  EXPECT_FALSE(b->IsSystemPaint());
  EXPECT_GT(DarkPixels(b, arrowInside), 0) << "the down arrow of the arrow part";
  KeepCheckedWindow(form_->Handle());
}

TEST_F(CxButtonByHand, AltOrShiftWithUpOrDownOpensTheMenuOfAFocusedDropDownButton) {
  struct Case {
    UINT vk, modifiers;
    bool opens;
  };
  // Down with modifiers 4 and Up with modifiers 1 open the menu, while Down alone or with
  // modifiers 2 must leave it closed. None of the four may count as a click.
  const Case cases[] = {{VK_DOWN, 4, true}, {VK_UP, 1, true}, {VK_DOWN, 0, false}, {VK_DOWN, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vk " << c.vk << " modifiers " << c.modifiers);
    TcxButton* b = ShowButton();
    MakeDropDown(b, cxbkDropDownButton);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    b->SetFocus();
    Pump();
    EXPECT_EQ(MenuShowsOn(b, [&] { Key(c.vk, c.modifiers); }), c.opens);
    EXPECT_FALSE(b->MenuShowing());
    EXPECT_EQ(clicks, 0);
    if (c.opens) {
      EXPECT_TRUE(b->Focused()) << "the key stays with the button";
    }
    // Each pass builds its own form, so this one is taken off the fixture's hands and deleted
    // first. The next ShowButton sets form_ and edit_ again.
    Forget(form_);
    delete form_;
  }
}

TEST_F(CxButtonByHand, SpaceOnADropDownOpensTheMenuAndOnAStandardOwnerDrawnButtonClicks) {
  TcxButton* b = ShowButton();
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  b->SetFocus();
  Pump();
  Key(VK_SPACE);
  EXPECT_EQ(clicks, 1);

  // The same button and counter go on with another kind, so clicks has to stay at the 1 that the
  // standard kind produced.
  MakeDropDown(b, cxbkDropDown);
  b->SetFocus();
  Pump();
  EXPECT_TRUE(MenuShowsOn(b, [] { Key(VK_SPACE); }));
  EXPECT_EQ(clicks, 1) << "a drop-down kind opens its menu instead of clicking";
  EXPECT_FALSE(b->DropDownPending());
}

TEST_F(CxButtonByHand, TheFocusRectangleIsDrawnOnTheContentBoundsExceptWhileTheMenuIsOpen) {
  TcxButton* b = ShowButton();
  b->SetCaption(u"");
  MakeDropDown(b, cxbkDropDownButton);
  b->SetFocus();
  Pump();
  TTestCanvas measure(10, 10);
  // The main part is the button's width less the arrow part, plus 2 pixels where the two overlap.
  // The painter turns it into the content bounds, so the test follows the painter's own margins.
  const RECT main{0, 0, b->Width() - cxDropDownButtonWidth + 2, b->Height()};
  const RECT content = b->GetPainterClass()->GetButtonContentBounds(measure.Cx(), main);
  // The content rectangle's top row, which the dotted focus rectangle runs along.
  const auto topRow = [&] {
    std::vector<TColor> row;
    for (int x = content.left; x < content.right; ++x) row.push_back(ScreenPixel(b, x, content.top));
    return row;
  };
  const std::vector<TColor> focused = topRow();
  std::vector<TColor> whileOpen;
  // The row has to be read while the menu is up, which is possible only from inside the hook. A
  // filled whileOpen also stops a second reading and a second Esc.
  SetMessagePumpHook([&] {
    if (whileOpen.empty() && b->MenuShowing()) {
      whileOpen = topRow();
      SimulateKeyPress(VK_ESCAPE);
    }
  });
  Key(VK_DOWN, 4);
  Advance(50);
  EndScript();
  // If the menu never opened, whileOpen is empty and the sizes differ, so the test stops here
  // before front() is called on an empty vector.
  ASSERT_EQ(whileOpen.size(), focused.size());
  const TColor face = whileOpen.front();
  EXPECT_EQ(std::count(whileOpen.begin(), whileOpen.end(), face), static_cast<long>(whileOpen.size()))
      << "no focus rectangle while the menu is open";
  // A dotted line leaves gaps in the face colour, so only a number of differing pixels is asked
  // for, not the whole row.
  EXPECT_GT(std::count_if(focused.begin(), focused.end(), [&](TColor c) { return c != face; }), 10)
      << "a dotted focus rectangle otherwise";
  EXPECT_EQ(topRow(), focused) << "and again once the menu has closed";
}

TEST_F(CxButtonByHand, AnActionsImageBecomesTheGlyphOfAButtonWithoutOne) {
  TForm* form = MakeForm(100, 100, 300, 200);
  auto* images = new TImageList(form);
  images->SetWidth(12);
  images->SetHeight(10);
  TBitmap red;
  red.SetSize(12, 10);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect({0, 0, 12, 10});
  red.Canvas()->Brush()->SetColor(clFuchsia);
  // The left 3 of 12 columns take the mask colour, which leaves 9 x 10 = 90 red pixels to be
  // counted on the screen.
  red.Canvas()->FillRect({0, 0, 3, 10});
  images->AddMasked(&red, clFuchsia);
  auto* actions = new TActionList(form);
  actions->SetImages(images);
  const auto makeAction = [&](int AImageIndex) {
    auto* a = new TAction(form);
    a->SetActionList(actions);
    a->SetCaption(u"Go");
    a->SetImageIndex(AImageIndex);
    a->OnExecute = [](TObject*) {};
    return a;
  };
  auto* b = Add<TcxButton>(form, 10, 10, 120, 30);
  b->SetAction(makeAction(0));
  EXPECT_EQ(b->Caption(), u"Go");
  ASSERT_EQ(b->Glyph()->Width(), 12);
  ASSERT_EQ(b->Glyph()->Height(), 10);
  // Column 6 lies in the red part and column 1 in the masked part. The glyph holds the mask colour
  // itself there, and drawing leaves it out.
  EXPECT_EQ(b->Glyph()->Canvas()->Pixels(6, 5), ColorToRGB(clRed));
  EXPECT_EQ(b->Glyph()->Canvas()->Pixels(1, 5), ColorToRGB(clFuchsia)) << "the image's transparent part";
  form->Show();
  Pump();
  EXPECT_FALSE(b->IsSystemPaint());
  int redOnScreen = 0;
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x) redOnScreen += ScreenPixel(b, x, y) == ColorToRGB(clRed);
  EXPECT_EQ(redOnScreen, 9 * 10) << "the glyph is drawn";
  KeepCheckedWindow(form->Handle());

  // A button that has its glyph keeps it; an index outside the list gives none.
  auto* own = Add<TcxButton>(form, 10, 50, 120, 30);
  TBitmap blue;
  blue.SetSize(8, 8);
  own->SetGlyph(&blue);
  own->SetAction(makeAction(0));
  // The widths tell the two images apart: 8 is the button's own glyph, 12 would be the action's.
  EXPECT_EQ(own->Glyph()->Width(), 8);
  auto* outside = Add<TcxButton>(form, 10, 90, 120, 30);
  // The list holds one image, so index 5 is outside it and the glyph stays empty.
  outside->SetAction(makeAction(5));
  EXPECT_EQ(outside->Glyph()->Width(), 0);
}

}  // namespace
