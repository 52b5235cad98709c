// An appearance property set on a shown tree list: the screen changes and shows what a tree list
// given the same value before it was shown shows.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

#include <memory>

#include "platform/forms/Graphics.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Backend.h"

namespace appearance_after_show {

// Checks, property by property, that setting a value on a shown tree list leaves the same pixels
// as setting it before Show. Each case runs through Make twice: the first list is shown,
// photographed, changed and photographed again, then its form is deleted and a second list gets
// the setter before it appears. The first list's changed picture must differ from its earlier one
// and equal the second list's. Both lists get the same layout, preparation and focus, so only the
// moment of the setter differs.
struct AppearanceCase {
  const char* name;
  // Runs once on a shown list and once on a list not yet shown. A setter that flips the current
  // value therefore relies on both lists holding the same value when it is called.
  std::function<void(TTestTreeList*)> set;
  // What the property needs to draw, given to both controls before Show.
  std::function<void(TTestTreeList*)> needs = nullptr;
  bool focused = true;  // false: an edit beside the tree list holds the focus
};

// Two bands, a column in each, a tree of a root with two children and two more roots; focused.
void AppearanceSetUp(TTestTreeList* tl) {
  tl->SetShowIndicator(false);
  tl->SetDefaultLayout(false);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::BandHeaderWidth);
  tl->SetShowBands(true);
  for (int i = 0; i < 2; ++i) {
    // A band the list already has is reused and a missing one added, so band i exists before a
    // column is assigned to it below.
    TdxTreeListBand* b = i < tl->Bands()->Count() ? tl->Bands()->Items(i) : tl->Bands()->Add();
    b->SetCaption(Utf8ToString(i ? "B" : "A"));
    b->SetWidth(110);
    TdxTreeListColumn* c = tl->CreateColumn(TdxTreeListColumn::StaticClass());
    c->SetBandIndex(i);
    c->SetWidth(110);
    c->SetCaption(Utf8ToString(i ? "c1" : "c0"));
  }
  TdxTreeListNode* r = DxTreeListTest::AddText(tl, nullptr, "root");
  DxTreeListTest::AddText(tl, r, "kid1");
  DxTreeListTest::AddText(tl, r, "kid2");
  // With the root open, its two children are on screen and five rows are showing in all.
  r->Expand(false);
  DxTreeListTest::AddText(tl, nullptr, "two");
  DxTreeListTest::AddText(tl, nullptr, "three");
}

class AppearanceSetAfterShowTest : public DxTreeListTest, public ::testing::WithParamInterface<AppearanceCase> {
 public:
  // What the screen shows of the tree list's window, frame included.
  static std::vector<std::uint32_t> Shown(TTestTreeList* tl) {
    // Left and Top are relative to the parent, so the parent's handle does the conversion.
    // Converting the list's own client origin would leave out its frame.
    POINT p{tl->Left(), tl->Top()};
    ClientToScreen(tl->Parent()->Handle(), &p);
    const auto all = ScreenSnapshot();
    const int w = ScreenSurface()->Width();
    std::vector<std::uint32_t> out;
    // The snapshot is one array, row after row, w pixels each: with w 1024 and the list at (10,
    // 20), copying starts at 20 * 1024 + 10 = 20490. Nothing clips here, so the list must lie
    // wholly on the screen.
    for (int y = p.y; y < p.y + tl->Height(); ++y)
      out.insert(out.end(), all.begin() + y * w + p.x, all.begin() + y * w + p.x + tl->Width());
    return out;
  }
  TTestTreeList* Make(const std::function<void(TTestTreeList*)>& BeforeShow) {
    auto* tl = MakeTreeListOf<TTestTreeList>(240, 160, [&](TTestTreeList* t) {
      // The order matters: layout, then what the case needs, then the setter, which so finds the
      // state it would find on the shown list. An empty BeforeShow, as made from nullptr, is
      // skipped.
      AppearanceSetUp(t);
      if (GetParam().needs) GetParam().needs(t);
      if (BeforeShow) BeforeShow(t);
    });
    if (GetParam().focused) {
      tl->SetFocus();
    } else {
      // Owned by the form, so it goes when the form is deleted. It must stay clear of the list's
      // rectangle, or it would appear in the picture.
      auto* edit = new TEdit(tl->Owner());
      edit->SetParent(tl->Parent());
      edit->SetBounds(0, 170, 80, 20);
      edit->SetFocus();
    }
    Pump();
    return tl;
  }
};

TEST_P(AppearanceSetAfterShowTest, ScreenMatchesTheValueGivenBeforeShow) {
  auto* after = Make(nullptr);
  const auto before = Shown(after);
  GetParam().set(after);
  Pump();
  const auto changed = Shown(after);
  // Without this a property that draws nothing would pass, as both lists would look alike anyway.
  EXPECT_NE(changed, before) << "the property drew nothing";
  // Deleting the form takes the first list with it, so after must not be used again; changed is a
  // copy and stays valid. The entry is popped as well so that forms_ keeps no pointer to a deleted
  // form.
  delete forms_.back();
  forms_.pop_back();
  Pump();

  auto* given = Make(GetParam().set);
  const auto expected = Shown(given);
  // Counting gives a failure one number to report instead of two long pixel lists. The loop stops
  // at the shorter picture, and the size check below catches a difference in length.
  int differing = 0;
  for (size_t i = 0; i < expected.size() && i < changed.size(); ++i) differing += expected[i] != changed[i];
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(changed.size(), expected.size());
}

void AppearanceGrid(TTestTreeList* t) { t->SetShowGrid(true); }
// Twelve rows on top of the five make seventeen, which 160 pixels could hold only at 9 pixels a
// row or less, so there is something to scroll.
void AppearanceManyRows(TTestTreeList* t) {
  for (int i = 0; i < 12; ++i) DxTreeListTest::AddText(t, nullptr, "more");
}

// The font is freed on return, so the setter passed in has to take its values and not keep the
// pointer.
void AppearanceBiggerFont(TTestTreeList* t, void (TCustomdxTreeList::*Setter)(TFont*)) {
  std::unique_ptr<TFont> font(new TFont);
  font->SetSize(14);
  (t->*Setter)(font.get());
}

// Most switches are flipped from their current value, so those cases hold whichever default the
// list has; ShowBands is set to false because AppearanceSetUp turned it on. Cases whose property
// shows only under another setting name that setting as their third member, such as the grid for
// GridLineColor.
INSTANTIATE_TEST_SUITE_P(
    Properties, AppearanceSetAfterShowTest,
    ::testing::Values(
        AppearanceCase{"BandColor", [](TTestTreeList* t) { t->SetBandColor(static_cast<TColor>(0x00A0FF)); }},
        AppearanceCase{"HeaderColor", [](TTestTreeList* t) { t->SetHeaderColor(static_cast<TColor>(0x00A0FF)); }},
        AppearanceCase{"GridLineColor", [](TTestTreeList* t) { t->SetGridLineColor(static_cast<TColor>(0x00A000)); },
                       AppearanceGrid},
        AppearanceCase{"TreeLineColor", [](TTestTreeList* t) { t->SetTreeLineColor(static_cast<TColor>(0x00A000)); }},
        AppearanceCase{"TreeLineStyle", [](TTestTreeList* t) { t->SetTreeLineStyle(t->TreeLineStyle() == tlDot ? tlSolid : tlDot); }},
        AppearanceCase{"HighlightColor", [](TTestTreeList* t) { t->SetHighlightColor(static_cast<TColor>(0x0000C0)); }},
        AppearanceCase{"HideSelectionColorUnfocused",
                       [](TTestTreeList* t) { t->SetHideSelectionColor(static_cast<TColor>(0xC00000)); },
                       [](TTestTreeList* t) { t->SetHideSelection(false); }, false},
        AppearanceCase{"HideSelectionUnfocused", [](TTestTreeList* t) { t->SetHideSelection(!t->HideSelection()); },
                       nullptr, false},
        AppearanceCase{"HideFocusRectUnfocused", [](TTestTreeList* t) { t->SetHideFocusRect(!t->HideFocusRect()); },
                       [](TTestTreeList* t) { t->SetOptionFlags(t->OptionFlags() & ~dxtlo::RowSelect); }, false},
        AppearanceCase{"ShowGrid", [](TTestTreeList* t) { t->SetShowGrid(!t->ShowGrid()); }},
        AppearanceCase{"ShowHeader", [](TTestTreeList* t) { t->SetShowHeader(!t->ShowHeader()); }},
        AppearanceCase{"ShowBands", [](TTestTreeList* t) { t->SetShowBands(false); }},
        AppearanceCase{"ShowFooter", [](TTestTreeList* t) { t->SetShowFooter(!t->ShowFooter()); }},
        AppearanceCase{"ShowButtons", [](TTestTreeList* t) { t->SetShowButtons(!t->ShowButtons()); }},
        AppearanceCase{"ShowLines", [](TTestTreeList* t) { t->SetShowLines(!t->ShowLines()); }},
        AppearanceCase{"ShowRoot", [](TTestTreeList* t) { t->SetShowRoot(!t->ShowRoot()); }},
        AppearanceCase{"ShowNewItemRow", [](TTestTreeList* t) { t->SetShowNewItemRow(!t->ShowNewItemRow()); }},
        AppearanceCase{"PaintStyleOutlook", [](TTestTreeList* t) { t->SetPaintStyle(psOutlook); }},
        AppearanceCase{"GroupNodeColorOutlook",
                       [](TTestTreeList* t) {
                         // The style belongs to the setter here, so the change on screen includes
                         // the style's own drawing, which PaintStyleOutlook covers separately.
                         t->SetPaintStyle(psOutlook);
                         t->SetGroupNodeColor(static_cast<TColor>(0x40C0C0));
                       }},
        AppearanceCase{"HeaderFont", [](TTestTreeList* t) { AppearanceBiggerFont(t, &TCustomdxTreeList::SetHeaderFont); }},
        AppearanceCase{"BandFont", [](TTestTreeList* t) { AppearanceBiggerFont(t, &TCustomdxTreeList::SetBandFont); }},
        AppearanceCase{"DefaultRowHeight", [](TTestTreeList* t) { t->SetDefaultRowHeight(30); }},
        AppearanceCase{"RowSeparatorLineWidth", [](TTestTreeList* t) { t->SetRowSeparatorLineWidth(3); }, AppearanceGrid},
        AppearanceCase{"LookAndFeelFlat", [](TTestTreeList* t) { t->SetLookAndFeel(lfFlat); }},
        AppearanceCase{"LookAndFeelUltraFlat", [](TTestTreeList* t) { t->SetLookAndFeel(lfUltraFlat); }},
        AppearanceCase{"UltraFlatWithBorder",
                       [](TTestTreeList* t) {
                         // Both values are set before the next Pump, so the test compares their
                         // combined result and not a picture between them.
                         t->SetLookAndFeel(lfUltraFlat);
                         t->SetBorderStyle(bsSingle);
                       }},
        AppearanceCase{"BorderStyle", [](TTestTreeList* t) { t->SetBorderStyle(bsSingle); }},
        AppearanceCase{"ScrollBars", [](TTestTreeList* t) { t->SetScrollBars(ssBoth); }, AppearanceManyRows}),
    [](const ::testing::TestParamInfo<AppearanceCase>& i) { return std::string(i.param.name); });

}  // namespace appearance_after_show
