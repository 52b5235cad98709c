#include <gtest/gtest.h>

#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspctComplex.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"

namespace {

class TComplexControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class ComplexTest : public InspectorTest {
 protected:
  // Rows "first" and "last" around a complex row "pair" whose items show the rows "x", "y" (and "z").
  TComplexControl* MakeControl(int items = 2) {
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 400, 300);
    form_->Font()->SetName(kFixedTestFontName);
    form_->Font()->SetHeight(-16);
    auto* c = new TComplexControl(form_);
    c->SetBorderStyle(bsNone);
    c->SetParent(form_);
    c->SetBounds(10, 10, 301, 200);
    c->SetDividerPos(100);
    auto add = [&](TClass cls, const char* name, const char* text) {
      auto* row = static_cast<TdxInspectorTextRow*>(c->AddRowOfClass(cls));
      row->SetName(Utf8ToString(name));
      row->SetCaption(Utf8ToString(name));
      row->SetText(Utf8ToString(text));
      return row;
    };
    add(TdxInspectorTextRow::StaticClass(), "first", "1");
    complex = static_cast<TdxInspectorComplexRow*>(add(TdxInspectorComplexRow::StaticClass(), "pair", ""));
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < items; ++i) {
      TdxInspectorRow* row = add(TdxInspectorTextRow::StaticClass(), names[i], names[i]);
      complex->Items()->Add()->SetRow(row);
    }
    add(TdxInspectorTextRow::StaticClass(), "last", "9");
    form_->Show();
    Pump();
    return c;
  }
  // What the screen shows in Rect of the control: '#' where a pixel differs from the corner's.
  static std::vector<std::string> Shown(TWinControl* c, const RECT& Rect) {
    const COLORREF paper = Pixel(c, Rect.right - 1, Rect.top);
    std::vector<std::string> lines;
    for (int y = Rect.top; y < Rect.bottom; ++y) {
      std::string line;
      for (int x = Rect.left; x < Rect.right; ++x) line += Pixel(c, x, y) == paper ? '.' : '#';
      lines.push_back(line);
    }
    return lines;
  }
  static std::string Name(TdxInspectorRow* r) { return r ? StringToUtf8(r->Name()) : "none"; }
  TdxInspectorComplexRow* complex = nullptr;
};

TEST_F(ComplexTest, ItemsShareTheCellAndFreezeAtTheirLeastWidth) {
  struct Case {
    int width1, width2, min1;
    std::vector<std::pair<int, int>> spans;
  };
  const Case cases[] = {
      {50, 150, 20, {{0, 47}, {47, 57}, {57, 200}}},
      {10, 190, 30, {{0, 30}, {30, 40}, {40, 200}}},  // the first item keeps its least width
  };
  for (const Case& c : cases) {
    TdxInspectorComplexRow row(nullptr);
    TdxInspectorComplexRowItem* a = row.Items()->Add();
    a->SetWidth(c.width1);
    a->SetMinWidth(c.min1);  // raises the width to it
    row.Items()->Add()->SetWidth(c.width2);
    TdxInspectorComplexRowViewInfo info(&row, 10);
    info.Calculate(RECT{0, 0, 200, 20});
    ASSERT_EQ(info.Count(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(info.Items(i).Rect.left, c.spans[i].first) << c.width1 << " item " << i;
      EXPECT_EQ(info.Items(i).Rect.right, c.spans[i].second) << c.width1 << " item " << i;
    }
    EXPECT_TRUE(info.Items(1).Separator);
  }
}

TEST_F(ComplexTest, ItemRowsAreHiddenMovedBetweenItemsAndRefusedWhenForeign) {
  auto* c = MakeControl();
  TdxInspectorRow* x = c->FindRowByName(u"x");
  EXPECT_FALSE(x->Visible());
  EXPECT_EQ(x->Node(), nullptr);
  EXPECT_EQ(c->Count(), 3);  // first, pair, last
  TdxInspectorComplexRowItem* extra = complex->Items()->Add();
  extra->SetRow(x);  // moves: the first item loses it
  EXPECT_EQ(Name(complex->Items()->Items(0)->Row()), "none");
  EXPECT_EQ(Name(extra->Row()), "x");
  extra->SetRow(complex);  // a complex row is refused
  EXPECT_EQ(Name(extra->Row()), "x");
  TComplexControl other(nullptr);
  TdxInspectorRow* foreign = other.AddRowOfClass(TdxInspectorTextRow::StaticClass());
  extra->SetRow(foreign);
  EXPECT_EQ(Name(extra->Row()), "x");
  x->SetVisible(true);  // shown again: it leaves the complex row
  EXPECT_EQ(Name(extra->Row()), "none");
  delete c->FindRowByName(u"y");
  EXPECT_EQ(Name(complex->Items()->Items(1)->Row()), "none");
}

TEST_F(ComplexTest, TabVisitsEveryItemBeforeTheNextRow) {
  auto* c = MakeControl(3);
  c->SetOptionFlags(c->OptionFlags() | (1 << inoTabs));
  c->SetFocus();
  c->Items(0)->SetFocused(true);
  Pump();
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Key(VK_TAB);
    seen.push_back(Name(c->GetFocusedRow(c->FocusedNode())));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "z", "last"}));
  Key(VK_TAB, 1);  // Shift+Tab enters the complex row at its last item
  EXPECT_EQ(Name(c->GetFocusedRow(c->FocusedNode())), "z");
  // The editor sits over the focused item's place.
  RECT bounds;
  c->GetEditorBounds(c->FocusedNode(), bounds);
  const TdxInspectorHitInfo hit = c->HitTest(POINT{bounds.left + 2, (bounds.top + bounds.bottom) / 2});
  EXPECT_EQ(hit.ComplexItem, 2);
}

// The editor open on an item follows the read-only state of that item's row only.
TEST_F(ComplexTest, TheOpenEditorFollowsItsItemsRowReadOnly) {
  auto* c = MakeControl(2);
  auto* x = static_cast<TdxInspectorTextRow*>(c->Rows(2));
  auto* y = static_cast<TdxInspectorTextRow*>(c->Rows(3));
  c->SetOptionFlags(c->OptionFlags() | (1 << inoTabs));
  c->SetFocus();
  c->Items(0)->SetFocused(true);
  Pump();
  Key(VK_TAB);
  Key(VK_TAB);
  ASSERT_EQ(Name(c->GetFocusedRow(c->FocusedNode())), "y");
  c->ShowEditor();
  Pump();
  ASSERT_NE(c->InplaceEditor(), nullptr);
  x->SetReadOnly(true);
  Pump();
  EXPECT_FALSE(c->InplaceEditor()->ReadOnly()) << "another item's row";
  y->SetReadOnly(true);
  Pump();
  Key(VK_END);
  SimulateText(u"zz");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(y->Text()), "y");
}

TEST_F(ComplexTest, SeparatorsHitAsKind9AndCaptionCellsUseTheirOwnSeparatorWidth) {
  auto* c = MakeControl();
  c->SetPaintStyle(ipsCategorized);  // value separators 4 wide, caption separators as wide as "_" (8)
  ASSERT_EQ(c->ValueSeparatorWidth(), 4);
  ASSERT_EQ(c->CaptionSeparatorWidth(), 8);
  TdxInspectorNode* pair = complex->Node();
  const RECT row = c->GetNodeRect(pair);
  const int y = (row.top + row.bottom) / 2;
  const TdxInspectorRowLayout layout = c->CalcRowLayout(pair, row, true);
  TdxInspectorComplexRowViewInfo captions(complex, c->CaptionSeparatorWidth());
  captions.Calculate(layout.Caption);
  const RECT separator = captions.Items(1).Rect;
  // Every pixel of the painted caption separator is a separator for the hit test too.
  for (int x = separator.left; x < separator.right; ++x)
    EXPECT_EQ(int(c->GetHitKindAt(x, y)), int(ihkComplexSeparator)) << x;
  TdxInspectorComplexRowViewInfo values(complex, c->ValueSeparatorWidth());
  values.Calculate(layout.Value);
  const RECT valueSeparator = values.Items(1).Rect;
  Click(c, valueSeparator.left, y);
  EXPECT_EQ(int(c->MouseHitInfo().Kind), int(ihkComplexSeparator));
  EXPECT_NE(c->FocusedComplexItem(), 1);
  Click(c, values.Items(2).Rect.left + 3, y);
  EXPECT_EQ(c->FocusedComplexItem(), 1);
  EXPECT_EQ(Name(c->GetFocusedRow(pair)), "y");
  c->Repaint();
  Pump();
  EXPECT_TRUE(KeepCheckedWindow(c->Handle()));
}

}  // namespace

// With RowAutoHeight a complex row is as high as the tallest text of its items, each measured in its
// own place, and shows that text as the item's row would show it alone; a text changed while shown
// resizes it.
TEST_F(ComplexTest, AutoHeightFitsTheTallestItemAndShowsAllOfItsLines) {
  auto* c = MakeControl(1);
  c->SetOptionFlags(c->OptionFlags() | (1 << inoRowAutoHeight));
  auto addMemo = [&](const char16_t* AText) {
    auto* memo = static_cast<TdxInspectorTextMemoRow*>(c->AddRowOfClass(TdxInspectorTextMemoRow::StaticClass()));
    memo->SetText(AText);
    return memo;
  };
  const String threeLines = u"one\r\ntwo\r\nthree";
  TdxInspectorTextMemoRow* alone = addMemo(threeLines.c_str());
  TdxInspectorTextMemoRow* item = addMemo(u"one");
  complex->Items()->Add()->SetRow(item);
  Pump();
  auto height = [&](TdxInspectorNode* Node) {
    const RECT r = c->GetNodeRect(Node);
    return int(r.bottom - r.top);
  };
  const int single = height(c->Items(0));
  const int tall = height(alone->Node());
  ASSERT_GT(tall, single + 16);
  EXPECT_EQ(height(complex->Node()), single);

  item->SetText(threeLines);
  Pump();
  ASSERT_EQ(height(complex->Node()), tall);
  // The item's place shows the three lines as the memo row alone shows them in a cell as wide.
  const RECT pairRow = c->GetNodeRect(complex->Node());
  TdxInspectorComplexRowViewInfo places(complex, c->ValueSeparatorWidth());
  places.Calculate(c->CalcRowLayout(complex->Node(), pairRow).Value);
  RECT place = places.Items(2).Rect;
  InflateRect(&place, -1, -1);
  RECT aloneCell = c->CalcRowLayout(alone->Node(), c->GetNodeRect(alone->Node())).Value;
  aloneCell.top = place.top - pairRow.top + aloneCell.top;
  aloneCell.bottom = aloneCell.top + (place.bottom - place.top);
  aloneCell.left += 1;
  aloneCell.right = aloneCell.left + (place.right - place.left);
  const std::vector<std::string> shown = Shown(c, place);
  EXPECT_EQ(shown, Shown(c, aloneCell));
  int thirdLineInk = 0;  // the last line is drawn, not clipped
  for (size_t y = shown.size() * 2 / 3; y < shown.size(); ++y)
    thirdLineInk += int(std::count(shown[y].begin(), shown[y].end(), '#'));
  EXPECT_GT(thirdLineInk, 20);

  item->SetText(u"one");
  Pump();
  EXPECT_EQ(height(complex->Node()), single);
}
