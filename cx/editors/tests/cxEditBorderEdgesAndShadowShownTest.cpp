// An edit's border, edges and shadow changed while it is shown, in each order: the screen follows
// each change without a forced repaint.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Colors.h"

namespace border_edges_shadow {

class EditBorderShown : public CxControlsTest {
 protected:
  TcxTextEdit* ShowSingleRedBorder() {
    TForm* form = MakeForm();
    auto* edit = PlacedEdit<TcxTextEdit>(form);  // 180 x 24
    edit->Style()->SetBorderStyle(ebsSingle);
    edit->Style()->SetBorderColor(clRed);
    edit->Style()->SetHotTrack(false);
    form->Show();
    Pump();
    return edit;
  }
  // The match is exact, on a single pixel. ColorToRGB comes first because a system colour such as
  // clBtnShadow is an index, not an RGB value that a screen pixel could equal.
  static bool Red(TcxTextEdit* AEdit, int X, int Y) { return ScreenPixel(AEdit, X, Y) == ColorToRGB(clRed); }
  static bool Shadow(TcxTextEdit* AEdit, int X, int Y) {
    return ScreenPixel(AEdit, X, Y) == ColorToRGB(clBtnShadow);
  }
};

}  // namespace border_edges_shadow

using namespace border_edges_shadow;

TEST_F(EditBorderShown, EdgesRemovedAfterShowTakeTheirBorderAway) {
  TcxTextEdit* edit = ShowSingleRedBorder();
  const int w = edit->Width(), h = edit->Height();
  // The single border is probed one pixel inside the outline: for 180 by 24 that is x 1 and 178 on
  // row 12, and y 1 and 22 in column 90. Mid-side points keep clear of the corners, where two
  // edges meet.
  ASSERT_TRUE(Red(edit, 1, h / 2));
  ASSERT_TRUE(Red(edit, w - 2, h / 2));
  ASSERT_TRUE(Red(edit, w / 2, 1));
  ASSERT_TRUE(Red(edit, w / 2, h - 2));
  edit->Style()->SetEdges(TcxBorders{bLeft, bTop});
  Pump();
  EXPECT_TRUE(Red(edit, 1, h / 2));
  EXPECT_TRUE(Red(edit, w / 2, 1));
  EXPECT_FALSE(Red(edit, w - 2, h / 2));
  EXPECT_FALSE(Red(edit, w / 2, h - 2));
  edit->Style()->SetEdges(cxBordersAll);
  Pump();
  EXPECT_TRUE(Red(edit, w - 2, h / 2));
  EXPECT_TRUE(Red(edit, w / 2, h - 2));
}

TEST_F(EditBorderShown, ShadowThenEdgesAndEdgesThenShadowDrawTheSame) {
  // Each round builds its own form and edit, so nothing set in the first order reaches the second,
  // and the checks after the branches hold for both.
  for (const bool shadowFirst : {true, false}) {
    SCOPED_TRACE(shadowFirst ? "shadow first" : "edges first");
    TcxTextEdit* edit = ShowSingleRedBorder();
    const int w = edit->Width(), h = edit->Height();
    if (shadowFirst) {
      edit->Style()->SetShadow(true);
      Pump();
      // The edit grows by the shadow, which lies outside the border.
      EXPECT_EQ(edit->Width(), w + 3);
      EXPECT_TRUE(Red(edit, w - 2, h / 2));
      // w and h were read before the shadow was added, so they still measure the bordered box:
      // column 180 is the first of the three added ones, and row 24 lies just below the border.
      EXPECT_TRUE(Shadow(edit, w, h / 2));
      EXPECT_TRUE(Shadow(edit, w / 2, h));
    }
    edit->Style()->SetEdges(TcxBorders{bLeft, bTop});
    Pump();
    if (!shadowFirst) {
      edit->Style()->SetShadow(true);
      Pump();
    }
    EXPECT_TRUE(Red(edit, 1, h / 2));
    EXPECT_TRUE(Red(edit, w / 2, 1));
    EXPECT_FALSE(Red(edit, w - 2, h / 2));
    EXPECT_FALSE(Red(edit, w / 2, h - 2));
    EXPECT_TRUE(Shadow(edit, w, h / 2));
    EXPECT_TRUE(Shadow(edit, w / 2, h));
    // The corner above the right strip is the form's, not the edit's.
    EXPECT_FALSE(Shadow(edit, w, 2));
    EXPECT_NE(ScreenPixel(edit, w, 2), ColorToRGB(clWindow));
    edit->Style()->SetShadow(false);
    Pump();
    EXPECT_EQ(edit->Width(), w);
    // With the width back at 180, column 180 is outside the edit, so the probes move in to column
    // 178 and row 22.
    EXPECT_FALSE(Shadow(edit, w - 2, h / 2));
    EXPECT_FALSE(Shadow(edit, w / 2, h - 2));
  }
}

TEST_F(EditBorderShown, BorderStyleChangedAfterShowRedrawsTheFrame) {
  TcxTextEdit* edit = ShowSingleRedBorder();
  const int w = edit->Width(), h = edit->Height();
  edit->Style()->SetBorderStyle(ebsThick);
  Pump();
  EXPECT_TRUE(Red(edit, 0, h / 2));  // two pixels wide now
  EXPECT_TRUE(Red(edit, 1, h / 2));
  EXPECT_TRUE(Red(edit, w - 1, h / 2));
  edit->Style()->SetBorderStyle(ebsNone);
  Pump();
  EXPECT_FALSE(Red(edit, 1, h / 2));
  EXPECT_FALSE(Red(edit, w - 2, h / 2));
  // Column 1 is red in the thick style as well as the single one, so passing through ebsNone is
  // what shows that this change draws it anew.
  edit->Style()->SetBorderStyle(ebsSingle);
  Pump();
  EXPECT_TRUE(Red(edit, 1, h / 2));
  EXPECT_FALSE(Red(edit, 2, h / 2));
}
