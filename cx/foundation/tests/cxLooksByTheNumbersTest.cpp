// Figures of the foundation a caller can compute by hand: proportional widths, class registries,
// painter sizes and geometry, look-and-feel chains and the canvas's text placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cx/foundation/cxButtonGlyph.h"
#include "cx/foundation/cxClasses.h"
#include "cx/foundation/cxGraphics.h"
#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/cxLookAndFeels.h"
#include "cx/foundation/cxTextLayout.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/win/SysColors.h"
#include "platform/win/Windows.h"

// Three classes: a base, a class derived from it and one derived from that.
class NumbersBase : public TObject {
  TRENVIK_CLASS(NumbersBase, TObject);
};
class NumbersMiddle : public NumbersBase {
  TRENVIK_CLASS(NumbersMiddle, NumbersBase);
};
class NumbersLeaf : public NumbersMiddle {
  TRENVIK_CLASS(NumbersLeaf, NumbersMiddle);
};
class NumbersBaseView : public TObject {
  TRENVIK_CLASS(NumbersBaseView, TObject);
};
class NumbersMiddleView : public TObject {
  TRENVIK_CLASS(NumbersMiddleView, TObject);
};

TRENVIK_IMPLEMENT_CLASS(NumbersBase)
TRENVIK_IMPLEMENT_CLASS(NumbersMiddle)
TRENVIK_IMPLEMENT_CLASS(NumbersLeaf)
TRENVIK_IMPLEMENT_CLASS(NumbersBaseView)
TRENVIK_IMPLEMENT_CLASS(NumbersMiddleView)

namespace {

struct NumbersAutoWidthCase {
  int available;
  std::vector<int> widths;
  std::vector<int> minimums;
  std::vector<bool> fixed;
  std::vector<int> expected;
};

TEST(cxAutoWidthByHand, SharesMinimumsAndFixedItems) {
  const NumbersAutoWidthCase cases[] = {
      // Running totals 3.33, 6.67, 10 round to 3, 7, 10.
      {10, {1, 1, 1}, {0, 0, 0}, {false, false, false}, {3, 4, 3}},
      // Only fixed items: each keeps its own width whatever is available.
      {500, {40, 60}, {10, 10}, {true, true}, {40, 60}},
      // A share equal to the minimum settles the item at it; the rest share what is left.
      {100, {20, 80}, {20, 0}, {false, false}, {20, 80}},
      // 30 of 100 for the first is not more than its minimum of 50: it takes 50, the other 50.
      {100, {30, 70}, {50, 10}, {false, false}, {50, 50}},
      // A fixed item comes off first; the others share the rest in proportion.
      {100, {40, 10, 30}, {0, 0, 0}, {true, false, false}, {40, 15, 45}},
      // Minimums above the width available: what is left for the last item is below its minimum of
      // 0, so it settles there too.
      {50, {10, 10, 10}, {30, 30, 0}, {false, false, false}, {30, 30, 0}},
  };
  for (const auto& c : cases) {
    TcxAutoWidthObject object(static_cast<int>(c.widths.size()));
    for (size_t i = 0; i < c.widths.size(); ++i) {
      TcxAutoWidthItem* item = object.AddItem();
      EXPECT_EQ(item->AutoWidth, -1);
      item->Width = c.widths[i];
      item->MinWidth = c.minimums[i];
      item->Fixed = c.fixed[i];
    }
    object.AvailableWidth = c.available;
    object.Calculate();
    std::vector<int> got;
    for (int i = 0; i < object.Count(); ++i) got.push_back(object.Items(i)->AutoWidth);
    EXPECT_EQ(got, c.expected) << "available " << c.available;
  }
}

TEST(cxRegisteredClassListByHand, TheMostDerivedRegisteredAncestorAnswers) {
  TcxRegisteredClassList list;
  list.Register(NumbersMiddle::StaticClass(), NumbersMiddleView::StaticClass());
  list.Register(NumbersBase::StaticClass(), NumbersBaseView::StaticClass());
  ASSERT_EQ(list.Count(), 2);
  // The base went in before its descendant although it came second.
  EXPECT_EQ(list.Items(0).ItemClass, NumbersBase::StaticClass());
  EXPECT_EQ(list.Items(1).ItemClass, NumbersMiddle::StaticClass());
  EXPECT_EQ(list.FindClass(NumbersLeaf::StaticClass()), NumbersMiddleView::StaticClass());
  EXPECT_EQ(list.FindClass(NumbersMiddle::StaticClass()), NumbersMiddleView::StaticClass());
  EXPECT_EQ(list.FindClass(NumbersBase::StaticClass()), NumbersBaseView::StaticClass());
  EXPECT_EQ(list.FindClass(TObject::StaticClass()), nullptr);

  int index = 42;
  EXPECT_FALSE(list.Find(TObject::StaticClass(), index));
  EXPECT_EQ(index, 0) << "a registered descendant is reported at the lowest position";
}

TEST(cxRegisteredClassesByHand, NamesAreExactAndTheFirstDescriptionStays) {
  TcxRegisteredClasses classes;
  classes.Register(NumbersBase::StaticClass(), u"first");
  classes.Register(NumbersBase::StaticClass(), u"second");
  classes.Register(NumbersLeaf::StaticClass(), u"leaf");
  ASSERT_EQ(classes.Count(), 2);
  EXPECT_EQ(classes.Descriptions(0), S("first"));
  EXPECT_EQ(classes.FindByClassName(u"NumbersLeaf"), NumbersLeaf::StaticClass());
  EXPECT_EQ(classes.FindByClassName(u"numbersleaf"), nullptr);
  EXPECT_EQ(classes.GetIndexByClass(NumbersMiddle::StaticClass()), -1);
  classes.Unregister(NumbersBase::StaticClass());
  EXPECT_EQ(classes.GetIndexByClass(NumbersLeaf::StaticClass()), 0);
}

struct NumbersPainterSizes {
  TcxLookAndFeelPainterClass painter;
  const char* name;
  int border, buttonDefault, buttonNormal, offsetX, offsetY, expand;
  bool hotTrack;
  SIZE sortingMark;
  int footerCellOffset;
  SIZE closeButton;
  int contentInset;
};

TEST(cxPaintersByHand, SizesAndFlagsOfTheThreeLooks) {
  const NumbersPainterSizes looks[] = {
      {TcxStandardLookAndFeelPainter::Class(), "standard", 2, 3, 2, 1, 1, 12, false, {8, 7}, 1, {16, 14}, 4},
      {TcxFlatLookAndFeelPainter::Class(), "flat", 1, 2, 1, 1, 1, 11, false, {8, 7}, 1, {16, 14}, 4},
      {TcxUltraFlatLookAndFeelPainter::Class(), "ultra-flat", 1, 2, 1, 2, 0, 11, true, {7, 8}, 2, {16, 15}, 3},
  };
  TTestCanvas canvas(40, 40);
  for (const auto& l : looks) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(l.painter->GetBorderSize(), l.border);
    EXPECT_EQ(l.painter->GetButtonBorderSize(cxbsDefault), l.buttonDefault);
    EXPECT_EQ(l.painter->GetButtonBorderSize(cxbsPressed), l.buttonNormal);
    EXPECT_EQ(l.painter->GetButtonPressedTextOffsetX(), l.offsetX);
    EXPECT_EQ(l.painter->GetButtonPressedTextOffsetY(), l.offsetY);
    EXPECT_EQ(l.painter->GetExpandButtonSize(), l.expand);
    EXPECT_EQ(l.painter->IsButtonHotTrack(), l.hotTrack);
    EXPECT_EQ(l.painter->GetSortingMarkSize().cx, l.sortingMark.cx);
    EXPECT_EQ(l.painter->GetSortingMarkSize().cy, l.sortingMark.cy);
    EXPECT_EQ(l.painter->GetSortingMarkAreaSize().cx, 16);
    EXPECT_EQ(l.painter->GetSortingMarkAreaSize().cy, l.sortingMark.cy);
    EXPECT_EQ(l.painter->GetFooterCellOffset(), l.footerCellOffset);
    EXPECT_EQ(l.painter->GetCloseButtonSize().cx, l.closeButton.cx);
    EXPECT_EQ(l.painter->GetCloseButtonSize().cy, l.closeButton.cy);
    const RECT content = l.painter->GetButtonContentBounds(canvas.Cx(), {0, 0, 30, 20});
    EXPECT_EQ(content, (RECT{l.contentInset, l.contentInset, 30 - l.contentInset, 20 - l.contentInset}));
    // Too small to deflate: the rectangle itself.
    const RECT tiny = l.painter->GetButtonContentBounds(canvas.Cx(), {0, 0, 6, 6});
    EXPECT_EQ(tiny, (RECT{0, 0, 6, 6}));
    // A 13-pixel font: 17 plus a border above and below.
    EXPECT_EQ(l.painter->GetHeaderHeight(13), 17 + 2 * l.painter->GetHeaderBorderSize());
  }
}

TEST(cxPaintersByHand, ArrowTriangles) {
  using P = TcxCustomLookAndFeelPainter;
  struct Case {
    RECT r;
    TcxArrowDirection direction;
    bool proportional;
    TcxArrowPoints expected;
  } cases[] = {
      // 9 x 9: base 5 wide ((9 - 1) div 2 = 4, made odd), 3 high; the apex first for up.
      {{0, 0, 9, 9}, adUp, true, {{{4, 2}, {2, 4}, {6, 4}}}},
      {{0, 0, 9, 9}, adDown, true, {{{2, 3}, {6, 3}, {4, 5}}}},
      // Proportional squares a wide rectangle around its centre first: 21 x 9 behaves as 9 x 9 at x 6.
      {{0, 0, 21, 9}, adDown, true, {{{8, 3}, {12, 3}, {10, 5}}}},
      {{0, 0, 9, 9}, adLeft, true, {{{3, 4}, {5, 2}, {5, 6}}}},
      {{0, 0, 9, 9}, adRight, true, {{{3, 2}, {3, 6}, {5, 4}}}},
  };
  for (const auto& c : cases) {
    const TcxArrowPoints got = P::CalculateArrowPoints(c.r, c.direction, c.proportional);
    // The order of the corners is the routine's own; compare them as a set.
    std::vector<std::pair<int, int>> a, b;
    for (const POINT& p : got) a.emplace_back(p.x, p.y);
    for (const POINT& p : c.expected) b.emplace_back(p.x, p.y);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "direction " << c.direction << " in " << c.r;
  }
}

TEST(cxPaintersByHand, ScrollBarArrowDirections) {
  using P = TcxCustomLookAndFeelPainter;
  EXPECT_EQ(P::GetArrowDirection(false, sbpLineUp), adUp);
  EXPECT_EQ(P::GetArrowDirection(false, sbpLineDown), adDown);
  EXPECT_EQ(P::GetArrowDirection(false, sbpPageUp), adDown);
  EXPECT_EQ(P::GetArrowDirection(true, sbpLineUp), adLeft);
  EXPECT_EQ(P::GetArrowDirection(true, sbpLineDown), adRight);
}

TEST(cxPaintersByHand, AShortButtonsCaptionAreaStartsAbove) {
  // A 17-pixel button without border: the area becomes 16 high (even) and, being under 18, moves up
  // one pixel, so a one-line caption of 16 pixels starts one pixel above the button.
  TTestCanvas canvas(60, 40);
  const RECT button{10, 10, 50, 27};
  TcxCustomLookAndFeelPainter::Class()->PaintButton(canvas.Cx(), button, u"W", cxbsNormal, false, clWhite,
                                                    clBlack);
  const RECT ink = canvas.Bounds(clBlack);
  // The fixed font inks rows 2..12 of its cell: the cell starts at 9.
  EXPECT_EQ(ink.top, 9 + 2);
  EXPECT_EQ(ink.left, (10 + 50 - 8) / 2 + 1);
}

TEST(cxPaintersByHand, UltraFlatButtonColoursByState) {
  auto painter = TcxUltraFlatLookAndFeelPainter::Class();
  EXPECT_EQ(painter->GetButtonColor(cxbsHot), cxFaceTintColor());
  EXPECT_EQ(painter->GetButtonColor(cxbsPressed), cxHighlightTintColor());
  EXPECT_EQ(painter->GetButtonColor(cxbsNormal), clBtnFace);
  EXPECT_EQ(painter->GetButtonTextColor(cxbsPressed), clHighlightText);
  EXPECT_EQ(painter->GetButtonTextColor(cxbsDisabled), clBtnShadow);
  EXPECT_EQ(painter->GetButtonPaintState(cxbsPressed), cxbsNormal);
  EXPECT_EQ(TcxStandardLookAndFeelPainter::Class()->GetButtonPaintState(cxbsPressed), cxbsPressed);
  const TcxBorders both = painter->GetHeaderBorders(TcxNeighbors{bLeft, bTop});
  EXPECT_FALSE(both.Contains(bLeft));
  EXPECT_FALSE(both.Contains(bTop));
  EXPECT_TRUE(both.Contains(bRight));
  EXPECT_TRUE(both.Contains(bBottom));
  EXPECT_EQ(TcxFlatLookAndFeelPainter::Class()->GetHeaderBorders(TcxNeighbors{bLeft, bTop}), cxBordersAll);
}

TEST(cxLookAndFeelByHand, ChangesTravelDownTheChainUntilALocalValue) {
  std::vector<std::pair<TcxLookAndFeel*, TcxLookAndFeelValues>> seen;
  TcxLookAndFeel top(nullptr), middle(nullptr), bottom(nullptr), local(nullptr);
  middle.SetMasterLookAndFeel(&top);
  bottom.SetMasterLookAndFeel(&middle);
  local.SetMasterLookAndFeel(&middle);
  local.SetKind(lfFlat);
  for (TcxLookAndFeel* l : {&top, &middle, &bottom, &local})
    l->OnChanged = [&seen](TcxLookAndFeel* Sender, TcxLookAndFeelValues AValues) { seen.emplace_back(Sender, AValues); };

  top.SetKind(lfStandard);
  EXPECT_EQ(bottom.Kind(), lfStandard);
  EXPECT_EQ(local.Kind(), lfFlat);
  // Listeners hear of a change before the owner's event: the deepest follower announces first.
  ASSERT_EQ(seen.size(), 3u) << "top, middle and bottom announce; the local Kind hides the change";
  EXPECT_EQ(seen[0].first, &bottom);
  EXPECT_EQ(seen[1].first, &middle);
  EXPECT_EQ(seen[2].first, &top);
  EXPECT_TRUE(seen[0].second.Contains(lfvKind));
  EXPECT_EQ(bottom.Painter(), TcxStandardLookAndFeelPainter::Class());

  // Clearing the local value falls back to the master's Kind and says so.
  seen.clear();
  local.SetAssignedValues({});
  EXPECT_EQ(local.Kind(), lfStandard);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].second.Contains(lfvKind));

  // Setting the Kind it already has marks it stored but announces nothing.
  seen.clear();
  local.SetKind(lfStandard);
  EXPECT_TRUE(local.IsKindStored());
  EXPECT_TRUE(seen.empty());
  for (TcxLookAndFeel* l : {&top, &middle, &bottom, &local}) l->OnChanged = nullptr;
}

TEST(cxLookAndFeelByHand, NativeStyleWithoutThemesPaintsTheKind) {
  TcxLookAndFeel look(nullptr);
  look.SetKind(lfFlat);
  look.SetNativeStyle(true);
  if (!dxThemesAvailable({})) {
    EXPECT_EQ(look.Painter(), TcxFlatLookAndFeelPainter::Class());
  }
  EXPECT_TRUE(look.NativeStyle());
}

TEST(cxCanvasByHand, SingleLineTextPlacementEnabledAndDisabled) {
  // Single line without prefix or ellipsis: placed by hand, the disabled copy one pixel further in.
  struct Case {
    int flags;
    bool enabled;
    RECT ink;  // of the text's own colour (clBtnShadow when disabled)
  } cases[] = {
      {cxtfSingleLine | cxtfRight | cxtfBottom, true, FixedFontInk(100 - 16, 50 - 16, 2)},
      {cxtfSingleLine | cxtfRight | cxtfBottom, false, FixedFontInk(100 - 16 - 1, 50 - 16 - 1, 2)},
      {cxtfSingleLine | cxtfHorzCenter | cxtfVertCenter, true, FixedFontInk((10 + 100 - 16) / 2, (10 + 50 - 16) / 2, 2)},
      {cxtfSingleLine | cxtfLeft | cxtfTop, false, FixedFontInk(10, 10, 2)},
  };
  for (const auto& c : cases) {
    // A background apart from both disabled colours.
    TTestCanvas canvas(120, 70, clYellow);
    canvas.Cx()->DrawText(u"ab", {10, 10, 100, 50}, c.flags, c.enabled);
    EXPECT_EQ(canvas.Bounds(c.enabled ? clBlack : clBtnShadow), c.ink) << "flags " << c.flags;
    if (!c.enabled) {
      RECT highlight = c.ink;
      OffsetRect(&highlight, 1, 1);
      EXPECT_EQ(canvas.Bounds(clBtnHighlight), highlight);
    }
  }
}

TEST(cxCanvasByHand, CalcTextRectPlacesTheMeasuredTextInside) {
  struct Case {
    int flags;
    RECT expected;
  } cases[] = {
      {cxtfLeft | cxtfTop | cxtfSingleLine, {10, 10, 26, 26}},
      {cxtfRight | cxtfBottom | cxtfSingleLine, {84, 44, 100, 60}},
      {cxtfHorzCenter | cxtfVertCenter | cxtfSingleLine, {47, 27, 63, 43}},
  };
  for (const auto& c : cases) {
    TTestCanvas canvas(120, 80);
    RECT r{10, 10, 100, 60};
    canvas.Cx()->CalcTextRect(u"ab", r, c.flags);
    EXPECT_EQ(r, c.expected) << "flags " << c.flags;
    EXPECT_EQ(canvas.Count(clBlack), 0) << "measuring draws nothing";
  }
}

TEST(cxCanvasByHand, IntersectingTheUnclippedCanvasPaintsOnlyInsideTheRegion) {
  TTestCanvas canvas(40, 40);
  std::unique_ptr<TcxRegion> whole(canvas.Cx()->GetClipRegion());
  RECT box{};
  GetRgnBox(whole->Handle(), &box);
  EXPECT_EQ(box, (RECT{0, 0, 107374182, 107374182}));
  canvas.Cx()->SetClipRegion(TcxRegion::CreateFromBounds(5, 5, 15, 15), roIntersect);
  canvas.Cx()->Brush()->SetColor(clRed);
  canvas.Cx()->FillRect({0, 0, 40, 40});
  EXPECT_EQ(canvas.Bounds(clRed), (RECT{5, 5, 15, 15}));
  canvas.Cx()->SetClipRegion(TcxRegion::CreateFromBounds(0, 0, 10, 10), roSubtract);
  canvas.Cx()->Brush()->SetColor(clBlue);
  canvas.Cx()->FillRect({0, 0, 40, 40});
  EXPECT_EQ(canvas.Count(clBlue), 10 * 10 - 5 * 5);
}

TEST(cxTextLayoutByHand, AWordBreakAfterTheSpaceAndRowsSpreadOverTheHeight) {
  TTestCanvas canvas(200, 200);
  {
    // "ab c" fits in 35 pixels of 8-pixel cells, u"ab cd" does not: the row ends after the space.
    const String text = u"ab cd";
    TcxTextParams params = cxPrepareTextParams(canvas.Cx(), cxtlWordBreak);
    TcxTextRows rows;
    int count = 0;
    EXPECT_TRUE(cxMakeTextRows(canvas.Cx(), text, {0, 0, 35, 100}, params, rows, count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(String(rows[0].Text, rows[0].TextLength), S("ab "));
    EXPECT_EQ(rows[0].Width, 24);
    EXPECT_EQ(String(rows[1].Text, rows[1].TextLength), S("cd"));
    EXPECT_EQ(rows[1].StartOffset, 3);
  }
  {
    // Three rows of 16 pixels over 101: rows 42 apart, the spare pixel to the first.
    const String text = u"a\r\nb\r\nc";
    TcxTextParams params = cxPrepareTextParams(canvas.Cx(), cxtlVJustify);
    TcxTextRows rows;
    int count = 0;
    const RECT r{0, 10, 100, 111};
    cxMakeTextRows(canvas.Cx(), text, r, params, rows, count);
    ASSERT_EQ(count, 3);
    cxPlaceTextRows(r, params, rows, count);
    EXPECT_EQ(params.RowHeight, 42);
    EXPECT_EQ(rows[0].Y, 10);
    EXPECT_EQ(rows[1].Y, 10 + 43);
    EXPECT_EQ(rows[2].Y, 10 + 43 + 42);
  }
}

TEST(cxButtonGlyphByHand, GlyphAndCaptionPlacement) {
  // A 16 x 16 glyph and a two-letter caption (16 x 16 in the fixed font) in a 100 x 30 client.
  struct Case {
    TButtonLayout layout;
    const char16_t* caption;
    int margin, spacing;
    POINT glyph;
    int captionLeft;
  } cases[] = {
      {blGlyphLeft, u"ab", -1, -1, {22, 7}, 60},   // three equal gaps of (100 - 32) / 3
      {blGlyphLeft, u"ab", -1, 4, {32, 7}, 52},    // the margin halves what is left
      {blGlyphRight, u"ab", 5, -1, {79, 7}, 32},   // the spacing takes half of what is left
      // No caption: the spacing is 0, so the margin rule for a given spacing centres the glyph.
      {blGlyphLeft, u"", -1, -1, {42, 7}, 0},
  };
  TTestCanvas canvas(120, 40);
  auto strip = std::make_unique<TBitmap>();
  strip->SetSize(16, 16);
  TcxButtonGlyph glyph;
  glyph.SetGlyph(strip.get());
  for (const auto& c : cases) {
    POINT at{};
    RECT text{};
    glyph.CalcLayout(canvas.Cx(), {0, 0, 100, 30}, {0, 0}, c.caption, c.layout, c.margin, c.spacing, at, text, 0);
    EXPECT_EQ(at.x, c.glyph.x) << "layout " << c.layout << " margin " << c.margin << " spacing " << c.spacing;
    EXPECT_EQ(at.y, c.glyph.y);
    if (*c.caption) {
      EXPECT_EQ(text.left, c.captionLeft) << "layout " << c.layout;
      EXPECT_EQ(text.top, 7);
    }
  }
}

}  // namespace
