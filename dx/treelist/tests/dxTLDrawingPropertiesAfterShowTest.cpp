// Every property that draws, set on a tree list already on the screen: the screen changes, and it
// shows what a full repaint of the form shows (nothing left as it was before the change).
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLDrawingPropertiesAfterShowTest : public DxTreeListTest {
 protected:
  // Three bands with columns, a parent with an expanded child, tall rows, a focused cell, the
  // control focused.
  TTestTreeList* MakeShown() {
    auto* tl = MakeThreeBands();
    tl->SetShowIndicator(true);
    tl->SetShowGrid(true);
    tl->SetDefaultRowHeight(40);
    tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
    auto* child = AddText(tl, tl->GetFirstNode(), "kid");
    child->SetString(1, u"x");
    tl->GetFirstNode()->SetString(1, u"abc");
    tl->GetFirstNode()->Expand(false);
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetFirstNode(), 1, true);
    Pump();
    return tl;
  }
};

TEST_F(DxTLDrawingPropertiesAfterShowTest, EachPropertyRepaintsWhatItDraws) {
  TFont red;
  red.SetColor(clRed);
  const struct {
    const char* Name;
    std::function<void(TTestTreeList*)> Set;
  } cases[] = {  // (the test font draws every glyph as one box: case and masking show no pixels)
      {"GridLineColor", [](TTestTreeList* t) { t->SetGridLineColor(clRed); }},
      {"HighlightColor", [](TTestTreeList* t) { t->SetHighlightColor(clRed); }},
      {"HighlightTextColor", [](TTestTreeList* t) { t->SetHighlightTextColor(clRed); }},
      {"TreeLineColor", [](TTestTreeList* t) { t->SetTreeLineColor(clRed); }},
      {"TreeLineStyle", [](TTestTreeList* t) { t->SetTreeLineStyle(tlSolid); }},
      {"HeaderColor", [](TTestTreeList* t) { t->SetHeaderColor(clRed); }},
      {"BandColor", [](TTestTreeList* t) { t->SetBandColor(clRed); }},
      {"HeaderFont", [&](TTestTreeList* t) { t->SetHeaderFont(&red); }},
      {"BandFont", [&](TTestTreeList* t) { t->SetBandFont(&red); }},
      {"ShowButtons", [](TTestTreeList* t) { t->SetShowButtons(false); }},
      {"ShowLines", [](TTestTreeList* t) { t->SetShowLines(false); }},
      {"ShowGrid", [](TTestTreeList* t) { t->SetShowGrid(false); }},
      {"ShowIndicator", [](TTestTreeList* t) { t->SetShowIndicator(false); }},
      {"LookAndFeel", [](TTestTreeList* t) { t->SetLookAndFeel(lfUltraFlat); }},
      {"PaintStyle", [](TTestTreeList* t) { t->SetPaintStyle(psOutlook); }},
      {"Color", [](TTestTreeList* t) { t->SetColor(clYellow); }},
      {"Font", [&](TTestTreeList* t) { t->Font()->SetColor(clRed); }},
      {"column Color", [](TTestTreeList* t) { t->GetColumn(0)->SetColor(clRed); }},
      {"column Font", [&](TTestTreeList* t) { t->GetColumn(0)->SetFont(&red); }},
      {"column Alignment", [](TTestTreeList* t) { t->GetColumn(1)->SetAlignment(taRightJustify); }},
      {"column VertAlignment", [](TTestTreeList* t) { t->GetColumn(1)->SetVertAlignment(tlBottom); }},
      {"column HeaderAlignment", [](TTestTreeList* t) { t->GetColumn(1)->SetHeaderAlignment(taRightJustify); }},
      {"column Caption", [](TTestTreeList* t) { t->GetColumn(1)->SetCaption(u"WWW"); }},
      {"band Alignment", [](TTestTreeList* t) { t->Bands()->Items(0)->SetAlignment(taRightJustify); }},
      {"band Caption", [](TTestTreeList* t) { t->Bands()->Items(0)->SetCaption(u"WWW"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* tl = MakeShown();
    auto before = ScreenSnapshot();
    c.Set(tl);
    Pump();
    EXPECT_NE(ScreenSnapshot(), before);
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete forms_.back();
    forms_.pop_back();
    Pump();
  }
}

}  // namespace
