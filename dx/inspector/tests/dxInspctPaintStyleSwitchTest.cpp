// The paint style switched on a shown inspector: the colours the styles share as defaults follow
// the style, a colour the user chose stays, and the pixels change without anything else repainting.
#include <gtest/gtest.h>

#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/forms/Colors.h"

namespace {

class TStyleSwitchControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class PaintStyleSwitchTest : public InspectorTest {
 protected:
  // A shown control, 300 x 200, divider at 100, text rows "Name" (focused) and
  // "Other", both "WWWW", and the empty area below.
  TStyleSwitchControl* Shown() {
    auto* c = PlaceOnForm<TStyleSwitchControl>(300, 200);
    c->SetDividerPos(100);
    for (const char16_t* caption : {u"Name", u"Other"}) {
      auto* row = static_cast<TdxInspectorTextRow*>(c->AddRowOfClass(TdxInspectorTextRow::StaticClass()));
      row->SetCaption(caption);
      row->SetText(u"WWWW");
    }
    c->SetOptionFlags(kDefaultInspectorOptions & ~(1 << inoEditing));
    form_->Show();
    Pump();
    return c;
  }
  // Pixels of one colour in the value cell of the row that is not focused (the focused row's value
  // takes the editor's colours).
  static int ValueInk(TStyleSwitchControl* c, TColor color) {
    const RECT r = c->GetNodeRect(c->Items(1));
    int n = 0;
    for (int y = r.top; y < r.bottom - 1; ++y)
      for (int x = 105; x < 150; ++x) n += Pixel(c, x, y) == ColorToColorRef(color);
    return n;
  }
  static COLORREF Below(TStyleSwitchControl* c) { return Pixel(c, 200, 150); }
};

TEST_F(PaintStyleSwitchTest, LeavingAndEnteringTheDottedStylesSwapsUnchangedDefaults) {
  auto* c = Shown();
  const TColor navy = TColor(0x800000);
  EXPECT_EQ(c->Color(), clBtnFace);
  EXPECT_EQ(Below(c), ColorToColorRef(clBtnFace));
  EXPECT_GT(ValueInk(c, navy), 0);

  c->SetPaintStyle(ipsNET);
  Pump();
  EXPECT_EQ(c->Color(), clWindow);
  EXPECT_EQ(c->GridColor(), clBtnFace);
  EXPECT_EQ(Below(c), ColorToColorRef(clWindow));
  EXPECT_EQ(ValueInk(c, navy), 0);
  EXPECT_GT(ValueInk(c, c->Font()->Color()), 0);

  c->SetPaintStyle(ipsCategorized);
  Pump();
  EXPECT_EQ(c->Color(), clBtnFace);
  EXPECT_EQ(c->GridColor(), clBtnShadow);
  EXPECT_EQ(c->ValueTextColor(), navy);
  EXPECT_EQ(Below(c), ColorToColorRef(clBtnFace));
}

TEST_F(PaintStyleSwitchTest, AColourTheUserChoseStaysAcrossStyleSwitches) {
  auto* c = Shown();
  c->SetColor(clAqua);
  c->SetGridColor(clRed);
  Pump();
  EXPECT_EQ(Below(c), ColorToColorRef(clAqua));
  c->SetPaintStyle(ipsSimple);
  Pump();
  EXPECT_EQ(c->Color(), clAqua);
  EXPECT_EQ(c->GridColor(), clRed);
  EXPECT_EQ(Below(c), ColorToColorRef(clAqua));
  c->SetPaintStyle(ipsExtended);
  Pump();
  EXPECT_EQ(c->Color(), clAqua);
  EXPECT_EQ(c->GridColor(), clRed);
}

}  // namespace
