// Style values an editor inherits from a chain of style controllers, wins back by assigning them, and
// loses to the defaults when its controller goes; the direct-access styles of controlless painting;
// and the shown editor following each of these without a forced repaint.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Colors.h"

namespace style_chain {

// Counts the changes one style reports. The handler captures this, so the counter has to stay at
// its address for as long as the style can still report a change.
struct ChangeCount {
  explicit ChangeCount(TcxCustomEditStyle* AStyle) { AStyle->OnChanged = [this](TObject*) { ++count; }; }
  int count = 0;
};

}  // namespace style_chain

using namespace style_chain;

TEST(EditStyleChain, LocalValueWinsAndRemovingItsBitInheritsAgain) {
  // The lookup runs style -> inner -> outer. Inner assigns nothing but the shadow, so the colour
  // and the border style have to be found one controller further up.
  TcxEditStyleController outer(nullptr), inner(nullptr);
  outer.Style()->SetColor(clRed);
  outer.Style()->SetBorderStyle(ebsThick);
  inner.Style()->SetStyleController(&outer);
  inner.Style()->SetShadow(true);
  TcxEditStyle style(nullptr, false);
  style.SetStyleController(&inner);
  EXPECT_EQ(style.Color(), clRed);  // two controllers up
  EXPECT_EQ(style.BorderStyle(), ebsThick);
  EXPECT_TRUE(style.Shadow());
  EXPECT_TRUE(style.AssignedValues().Empty());
  style.SetColor(clLime);
  EXPECT_EQ(style.Color(), clLime);
  // Bits are given up by editing a local set and writing it back. Taking out svColor withdraws the
  // lime alone, and the next read finds outer's red again.
  TcxEditStyleValues v = style.AssignedValues();
  v.Exclude(svColor);
  style.SetAssignedValues(v);
  EXPECT_EQ(style.Color(), clRed);
  // Cutting the chain above leaves the values set nowhere to the defaults.
  inner.Style()->SetStyleController(nullptr);
  EXPECT_EQ(style.Color(), clWindow);
  EXPECT_EQ(style.BorderStyle(), style.DefaultBorderStyle());
  // The style is still attached to inner, which assigns the shadow itself, so cutting inner off
  // from outer does not touch this value.
  EXPECT_TRUE(style.Shadow());
}

TEST(EditStyleChain, ControllerFontArrivesUnassignedAndAUserFontChangeAssignsIt) {
  TcxEditStyleController controller(nullptr);
  TcxEditStyle style(nullptr, false);
  style.SetStyleController(&controller);
  // The change is made on the font object and not through a style setter. Size 17 must reach the
  // follower without counting as a change by its user, or svFont would be set and later controller
  // fonts would be shut out.
  controller.Style()->Font()->SetSize(17);
  EXPECT_EQ(style.Font()->Size(), 17);
  EXPECT_FALSE(style.AssignedValues().Contains(svFont));
  // The same kind of call on the style's own font does count as the user's: it sets svFont, so the
  // controller's later 20 leaves the 9 alone.
  style.Font()->SetSize(9);
  EXPECT_TRUE(style.AssignedValues().Contains(svFont));
  controller.Style()->Font()->SetSize(20);
  EXPECT_EQ(style.Font()->Size(), 9);
  // Giving the bit up takes the controller's font again.
  TcxEditStyleValues v = style.AssignedValues();
  v.Exclude(svFont);
  style.SetAssignedValues(v);
  // The 20 was set while the style still held its own font, so clearing the bit has to fetch the
  // controller's present font. Waiting for its next change would leave 9 here.
  EXPECT_EQ(style.Font()->Size(), 20);
  EXPECT_FALSE(style.AssignedValues().Contains(svFont));
}

TEST(EditStyleChain, SettersReportOnlyRealChanges) {
  TcxEditStyle style(nullptr, false);
  ChangeCount changes(&style);
  style.SetBorderColor(clWindowFrame);  // equal to the default but not assigned yet: it becomes assigned
  EXPECT_EQ(changes.count, 1);
  EXPECT_TRUE(style.AssignedValues().Contains(svBorderColor));
  style.SetBorderColor(clWindowFrame);
  // Writing back an unchanged set of bits has to be as silent as setting an equal colour; the
  // count stays at 1 after both calls.
  style.SetAssignedValues(style.AssignedValues());
  EXPECT_EQ(changes.count, 1);
  // The close button is compared by value alone: true is what a new style already has, so even
  // this first call is silent, unlike the first border colour above. Switching to false is a real
  // change and brings the count to 2.
  style.SetPopupCloseButton(true);
  EXPECT_EQ(changes.count, 1);
  style.SetPopupCloseButton(false);
  EXPECT_EQ(changes.count, 2);
  EXPECT_FALSE(style.IsPopupCloseButton());
}

TEST(EditStyleChain, DirectAccessStyleReportsEverythingAssignedAndBorrowsItsFont) {
  // Declared before the style, so it is destroyed after it. The style keeps a pointer to this font
  // and must not outlive it.
  TFont borrowed;
  borrowed.SetSize(15);
  TcxEditStyle style(nullptr, true);
  style.SetFont(&borrowed);
  style.SetEdges(TcxBorders{bLeft});
  style.SetShadow(true);
  style.SetColor(clYellow);
  // 0x7FF is the eleven low bits set, one for each style value. They read as assigned whether or
  // not a setter was called; the border style, for instance, was never set here.
  EXPECT_EQ(style.AssignedValues().Bits(), 0x7FFu);
  // The edges and the shadow set above read back as empty and false, while the colour set beside
  // them is kept. A direct-access style holds some values and answers fixed ones for the rest.
  EXPECT_TRUE(style.Edges().Empty());
  EXPECT_FALSE(style.Shadow());
  EXPECT_EQ(style.BorderColor(), clDefault);
  EXPECT_EQ(style.Color(), clYellow);
  EXPECT_EQ(style.Font(), &borrowed);
  // Changing the caller's font after SetFont shows through the style, which proves that the font
  // is shared and not copied.
  borrowed.SetSize(16);
  EXPECT_EQ(style.Font()->Size(), 16);
}

TEST(EditStyleChain, AssignCopiesLocalValuesAndTheirBitsIntoTheOwnFont) {
  TcxEditStyleController controller(nullptr);
  TcxEditStyle source(nullptr, false);
  source.SetStyleController(&controller);
  source.SetColor(clAqua);
  source.SetButtonStyle(btsHotFlat);
  source.Font()->SetSize(13);
  TcxEditStyle dest(nullptr, false);
  // The pointer is kept to show that Assign copies into the existing font object, so whoever holds
  // that font does not end up with a stale pointer.
  TFont* own = dest.Font();
  // Gives the target a bit the source lacks. Assign has to replace the set of bits, not merge into
  // it, or this shadow would survive.
  dest.SetShadow(true);
  dest.Assign(&source);
  EXPECT_EQ(dest.Font(), own);
  EXPECT_EQ(dest.Font()->Size(), 13);
  EXPECT_EQ(dest.AssignedValues(), source.AssignedValues());
  EXPECT_EQ(dest.Color(), clAqua);
  EXPECT_EQ(dest.ButtonStyle(), btsHotFlat);
  EXPECT_FALSE(dest.Shadow());  // not assigned in the source: inherited again
  EXPECT_EQ(dest.StyleController(), &controller);
}

class EditStyleShownChain : public CxControlsTest {
 protected:
  // A text edit's background colour as the screen shows it, away from its border and text.
  static TColor ShownBackground(TcxCustomEdit* AEdit) {
    // Samples eight pixels in from the right at half height: a client area of 120 by 24 is read at
    // (112, 12).
    return ScreenPixel(AEdit, AEdit->ClientWidth() - 8, AEdit->ClientHeight() / 2);
  }
};

TEST_F(EditStyleShownChain, ControllerColourChangedAfterShowReachesTheScreen) {
  TForm* form = MakeForm();
  auto* controller = new TcxEditStyleController(form);
  controller->Style()->SetColor(clYellow);
  auto* edit = PlacedEdit<TcxTextEdit>(form);
  edit->Style()->SetStyleController(controller);
  form->Show();
  Pump();
  EXPECT_EQ(ShownBackground(edit), ColorToRGB(clYellow));
  // Nothing here invalidates the edit. The controller's change has to cause the repaint by itself,
  // and Pump just gives it the chance to happen.
  controller->Style()->SetColor(clLime);
  Pump();
  EXPECT_EQ(ShownBackground(edit), ColorToRGB(clLime));
  // The editor's own colour wins; giving it up shows the controller's again.
  edit->Style()->SetColor(clAqua);
  Pump();
  EXPECT_EQ(ShownBackground(edit), ColorToRGB(clAqua));
  TcxEditStyleValues v = edit->Style()->AssignedValues();
  v.Exclude(svColor);
  edit->Style()->SetAssignedValues(v);
  Pump();
  EXPECT_EQ(ShownBackground(edit), ColorToRGB(clLime));
}

TEST_F(EditStyleShownChain, ControllerFreedWhileShownLeavesTheEditOnItsDefaults) {
  TForm* form = MakeForm();
  // Has no owner and is held by the test, so it can be freed at a chosen moment while the form and
  // an edit are still showing.
  auto controller = std::make_unique<TcxEditStyleController>(nullptr);
  controller->Style()->SetColor(clYellow);
  auto* first = PlacedEdit<TcxTextEdit>(form);
  auto* second = PlacedEdit<TcxTextEdit>(form);
  // Both edits come from the same placing helper, so the second is moved down to keep its sampled
  // pixel clear of the first.
  second->SetTop(50);
  first->Style()->SetStyleController(controller.get());
  second->Style()->SetStyleController(controller.get());
  form->Show();
  Pump();
  ASSERT_EQ(ShownBackground(second), ColorToRGB(clYellow));
  delete first;  // leaves the controller's listeners
  // Two edits were listening and one is gone. An entry left behind would make the controller call
  // into a freed style when it is reset next.
  EXPECT_EQ(controller->ListenerCount(), 1);
  controller.reset();
  Pump();
  EXPECT_EQ(second->Style()->StyleController(), nullptr);
  // The inherited colour was the edit's own colour while shown, and its default stays that.
  EXPECT_EQ(ShownBackground(second), ColorToRGB(second->Style()->Color()));
  second->Style()->SetColor(clAqua);
  Pump();
  EXPECT_EQ(ShownBackground(second), ColorToRGB(clAqua));
}

TEST_F(EditStyleShownChain, RestoringDefaultsWhileShownBringsBackTheWindowColour) {
  TForm* form = MakeForm();
  auto* edit = PlacedEdit<TcxTextEdit>(form);
  form->Show();
  Pump();
  edit->Style()->SetColor(clYellow);
  // Assigns the font as well as the colour, so RestoreDefaults has two bits to clear and the edit
  // has a parent font to go back to.
  edit->Style()->Font()->SetSize(14);
  Pump();
  ASSERT_EQ(ShownBackground(edit), ColorToRGB(clYellow));
  edit->Style()->RestoreDefaults();
  Pump();
  EXPECT_TRUE(edit->Style()->AssignedValues().Empty());
  EXPECT_EQ(edit->Color(), clWindow);
  EXPECT_TRUE(edit->ParentFont());
  EXPECT_EQ(ShownBackground(edit), ColorToRGB(clWindow));
}

TEST(EditStyleChain, AControllerChainThatWouldCloseOnItselfIsRefused) {
  TcxEditStyleController a(nullptr), b(nullptr);
  a.Style()->SetColor(clRed);
  // The shortest loop, a controller linked to itself. It is refused by leaving the link null, so a
  // keeps its own red.
  a.Style()->SetStyleController(&a);
  EXPECT_EQ(a.Style()->StyleController(), nullptr);
  b.Style()->SetStyleController(&a);
  a.Style()->SetStyleController(&b);  // a -> b -> a
  EXPECT_EQ(a.Style()->StyleController(), nullptr);
  // Refusing a -> b must not disturb the accepted link b -> a, through which b still finds red.
  EXPECT_EQ(b.Style()->Color(), clRed);
  TcxEditStyle style(nullptr, false);
  style.SetStyleController(&b);
  EXPECT_EQ(style.Color(), clRed);
  b.Style()->Font()->SetSize(19);  // a font change travels down the chain once
  EXPECT_EQ(style.Font()->Size(), 19);
}

TEST(EditStyleChain, DirectAccessStyleTellsNobodyAndBracketsReportOnce) {
  TcxEditStyle direct(nullptr, true);
  ChangeCount directChanges(&direct);
  // A handler is attached and two values change, yet the count stays at 0: a direct-access style
  // does not report to OnChanged.
  direct.SetColor(clRed);
  direct.SetBorderStyle(ebsFlat);
  EXPECT_EQ(directChanges.count, 0);

  TcxEditStyle style(nullptr, false);
  ChangeCount changes(&style);
  // Holds back notices until EndUpdate. Three changes, one of them made on the font object, must
  // add up to a single call.
  style.BeginUpdate();
  style.SetColor(clRed);
  style.SetShadow(true);
  style.Font()->SetSize(12);
  EXPECT_EQ(changes.count, 0);
  style.EndUpdate();
  EXPECT_EQ(changes.count, 1);
}
