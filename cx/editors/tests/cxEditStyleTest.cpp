/*
 * Checks how a style value is resolved: the style's own if assigned, otherwise that of its
 * controller or the controllers behind it, otherwise a default from the look and feel or the
 * owning edit. Most tests work on a bare style without an edit, change the controller or the
 * assigned set, and read the value back through the style's getters. The last test writes a
 * controller as form text and reads it into another one.
 */
#include <memory>

#include "cx/editors/cxEditStyle.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace {

TEST(CxEditStyle, ValuesComeFromTheControllerUntilAssignedLocally) {
  // Declared before the style, so it is destroyed after it.
  TcxEditStyleController controller(nullptr);
  TcxEditStyle style(nullptr, false);
  int changes = 0;
  style.OnChanged = [&](TObject*) { ++changes; };
  style.SetStyleController(&controller);
  controller.Style()->SetColor(clYellow);
  controller.Style()->SetButtonStyle(btsUltraFlat);
  EXPECT_EQ(style.Color(), clYellow);
  EXPECT_EQ(style.ButtonStyle(), btsUltraFlat);
  EXPECT_TRUE(style.AssignedValues().Empty());

  style.SetColor(clAqua);
  EXPECT_EQ(style.Color(), clAqua);
  // Counted from here because the controller's changes and the first assignment may have reported
  // too; only the repeated clAqua is measured.
  const int before = changes;
  style.SetColor(clAqua);
  EXPECT_EQ(changes, before) << "the same assigned value reports nothing";

  // Taking svColor out of the set drops the local clAqua, so the clYellow set on the controller
  // shows through.
  style.SetAssignedValues(style.AssignedValues() - TcxEditStyleValues{svColor});
  EXPECT_EQ(style.Color(), clYellow) << "inherited again";
}

TEST(CxEditStyle, DefaultsFollowTheLookAndFeelAndTheChainEndsWithoutAController) {
  TcxEditStyle style(nullptr, false);
  struct Case {
    TcxLookAndFeelKind kind;
    TcxEditBorderStyle border;
  };
  for (const Case& c : {Case{lfFlat, ebsFlat}, Case{lfStandard, ebs3D}, Case{lfUltraFlat, ebsUltraFlat}}) {
    // No border is ever assigned here, so each new kind must change the answer of the same style.
    style.LookAndFeel()->SetKind(c.kind);
    EXPECT_EQ(style.BorderStyle(), c.border);
  }
  EXPECT_EQ(style.BorderColor(), clWindowFrame);
  EXPECT_EQ(style.Color(), clWindow);
  EXPECT_TRUE(style.HotTrack());
  EXPECT_EQ(style.ButtonTransparency(), ebtNone);

  // Two controllers in a chain: the far one's value shows through.
  TcxEditStyleController nearController(nullptr), farController(nullptr);
  // The near controller assigns no shadow itself, so the question passes through it to the far
  // one.
  nearController.Style()->SetStyleController(&farController);
  farController.Style()->SetShadow(true);
  style.SetStyleController(&nearController);
  EXPECT_TRUE(style.Shadow());
}

TEST(CxEditStyle, ControllerFontIsCopiedWithoutBecomingAssigned) {
  TcxEditStyleController controller(nullptr);
  TcxEditStyle style(nullptr, false);
  style.SetStyleController(&controller);
  controller.Style()->Font()->SetSize(14);
  EXPECT_EQ(style.Font()->Size(), 14);
  // If the copied font counted as assigned, later controller fonts would no longer reach this
  // style.
  EXPECT_FALSE(style.AssignedValues().Contains(svFont));
  style.Font()->SetSize(9);
  EXPECT_TRUE(style.AssignedValues().Contains(svFont)) << "the user's change is the style's own";
  controller.Style()->Font()->SetSize(20);
  EXPECT_EQ(style.Font()->Size(), 9);
}

TEST(CxEditStyle, DirectAccessModeReportsEverythingAssignedAndNoEdges) {
  // Declared before the style that uses it, so it outlives that style; the style must hand back
  // this very object, not a copy.
  TFont borrowed;
  TcxEditStyle style(nullptr, true);
  style.SetFont(&borrowed);
  style.SetEdges({bLeft});
  EXPECT_EQ(style.Font(), &borrowed);
  EXPECT_TRUE(style.Edges().Empty());
  // The eleven lowest bits are all set, although only the font and the edges were given.
  EXPECT_EQ(style.AssignedValues().Bits(), 0x7FFu);
  EXPECT_FALSE(style.Shadow());

  // Reported assigned, a value never set still follows its default: the border the look gives.
  for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat}) {
    style.LookAndFeel()->SetKind(kind);
    EXPECT_EQ(style.BorderStyle(), kind == lfFlat ? ebsFlat : kind == lfStandard ? ebs3D : ebsUltraFlat) << kind;
  }
  style.SetBorderStyle(ebsSingle);
  EXPECT_EQ(style.BorderStyle(), ebsSingle);
}

TEST(CxEditStyle, AnEditsStyleIsAnEditStyleAndDefaultsToItsColour) {
  TTestEdit edit(nullptr);
  // The qualified call goes through the container's own accessor, so the cast tests what the base
  // class really holds.
  ASSERT_NE(dynamic_cast<TcxCustomEditStyle*>(edit.TcxContainer::Style()), nullptr);
  edit.SetColor(clYellow);
  EXPECT_EQ(edit.Style()->Color(), clYellow);
}

// A form file writes a style's colours by their identifiers, as it writes a control's.
TEST(CxEditStyle, ColoursAreWrittenByTheirIdentifiers) {
  TcxEditStyleController controller(nullptr);
  controller.SetName(u"Controller");
  controller.Style()->SetColor(clBtnFace);
  controller.Style()->SetBorderColor(clHighlight);
  const String text = FormText(&controller);
  EXPECT_TRUE(Has(text, u"Style.Color = clBtnFace")) << StringToUtf8(text);
  EXPECT_TRUE(Has(text, u"Style.BorderColor = clHighlight")) << StringToUtf8(text);
  // A fresh controller, so the colours can only have come from the text.
  TcxEditStyleController read(nullptr);
  ReadFormText(text, &read);
  EXPECT_EQ(read.Style()->Color(), clBtnFace);
  EXPECT_EQ(read.Style()->BorderColor(), clHighlight);
}

}  // namespace
