// The string list of a combo item against its index, its text and its order, and where a drop-down
// window opens next to its control on the work area.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace {

class ComboStringRulesTest : public ShownToolbarTest {
 protected:
  TdxBarCombo* ComboOf(std::initializer_list<const char16_t*> Strings) {
    auto* combo = AddItem<TdxBarCombo>(u"Font");
    for (const char16_t* s : Strings) combo->Items()->Add(s);
    combo->OnChange = [this](TObject*) { ++changes; };
    return combo;
  }
  int changes = 0;
};

TEST_F(ComboStringRulesTest, PrefixSearchTakesTheFirstFullMatchElseTheLongestSharedBeginning) {
  TdxBarCombo* combo = ComboOf({u"Apple", u"Apricot", u"Banana", u"apron", u"Abc"});
  struct {
    const char16_t* text;
    int found;
  } cases[] = {
      {u"", -1}, {u"a", 0},  {u"ap", 0}, {u"APR", 1}, {u"apro", 3}, {u"apx", 0}, {u"Apricots", 1},
      {u"b", 2}, {u"bx", 2}, {u"z", -1}, {u"ab", 4},  {u"abcd", 4}, {u"aq", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(combo->FindPrefix(c.text), c.found) << StringToUtf8(c.text);
}

TEST_F(ComboStringRulesTest, IndexOutsideTheStringsClearsTheTextOnce) {
  TdxBarCombo* combo = ComboOf({u"One", u"Two", u"Three"});
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), u"Two");
  EXPECT_EQ(changes, 1);
  for (int outside : {3, -7, 1000}) {
    combo->SetItemIndex(1);
    changes = 0;
    combo->SetItemIndex(outside);
    EXPECT_EQ(combo->ItemIndex(), -1) << outside;
    EXPECT_EQ(combo->Text(), u"") << outside;
    EXPECT_EQ(changes, 1) << outside;
  }
  // Already -1 and empty: nothing changes, nothing is reported.
  changes = 0;
  combo->SetItemIndex(5);
  EXPECT_EQ(changes, 0);
}

TEST_F(ComboStringRulesTest, TextFindsItsStringIgnoringCaseAndFollowsSortingAndShrinking) {
  TdxBarCombo* combo = ComboOf({u"Delta", u"Alpha", u"Charlie", u"Bravo"});
  combo->SetText(u"charlie");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), u"charlie");

  combo->SetSorted(true);
  EXPECT_EQ(combo->Items()->Strings(combo->ItemIndex()), u"Charlie");
  EXPECT_EQ(combo->ItemIndex(), 2);
  combo->SetText(u"Delta");
  EXPECT_EQ(combo->ItemIndex(), 3);

  // A text no string holds.
  combo->SetText(u"Echo");
  EXPECT_EQ(combo->ItemIndex(), -1);

  combo->SetItemIndex(3);
  combo->Items()->Delete(3);
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(1);
  combo->Items()->Clear();
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboStringRulesTest, LengthAndWidthLimitsAreClamped) {
  TdxBarCombo* combo = ComboOf({});
  struct {
    int maxLength, storedLength, width, storedWidth;
  } cases[] = {{5, 5, 10, 20}, {-3, 0, 19, 20}, {0, 0, 20, 20}, {-1, 0, 250, 250}};
  for (const auto& c : cases) {
    combo->SetMaxLength(c.maxLength);
    combo->SetWidth(c.width);
    EXPECT_EQ(combo->MaxLength(), c.storedLength) << c.maxLength;
    EXPECT_EQ(combo->Width(), c.storedWidth) << c.width;
  }
  TdxBarItemLink* link = bar->ItemLinks()->Items(0);
  link->SetUserWidth(7);
  EXPECT_EQ(link->UserWidth(), 20);
  EXPECT_TRUE(link->UserDefine().Contains(udWidth));
  link->SetUserDefine(TdxBarUserDefines{});
  EXPECT_EQ(link->UserWidth(), 0);
}

TEST(DropDownPlacementTest, OpensWhereThereIsRoomAndStaysOnTheWorkArea) {
  const RECT work{0, 0, 1024, 768};
  struct {
    const char* name;
    POINT p;
    SIZE window;
    RECT control;
    bool beside;
    POINT placed;
  } cases[] = {
      {"below, fits", {100, 220}, {150, 100}, {100, 200, 200, 220}, false, {100, 220}},
      {"below, moved left to the right edge",
       {950, 220},
       {150, 100},
       {950, 200, 1010, 220},
       false,
       {874, 220}},
      {"below, above when more room there", {100, 720}, {150, 100}, {100, 700, 200, 720}, false, {100, 600}},
      {"below, kept below when less room above", {100, 70}, {150, 720}, {100, 50, 200, 70}, false, {100, 70}},
      {"beside, fits", {300, 100}, {150, 100}, {200, 100, 300, 120}, true, {300, 100}},
      {"beside, left of the control", {1000, 100}, {150, 100}, {900, 100, 1000, 120}, true, {750, 100}},
      {"beside, kept right when less room left",
       {140, 100},
       {950, 100},
       {40, 100, 140, 120},
       true,
       {140, 100}},
      {"beside, moved up to the bottom", {300, 700}, {150, 100}, {200, 700, 300, 720}, true, {300, 668}},
      {"below, raised to the top edge", {100, 720}, {150, 740}, {100, 700, 200, 720}, false, {100, 0}},
      {"beside, raised to the left edge", {1000, 100}, {1010, 100}, {900, 100, 1000, 120}, true, {0, 100}},
  };
  for (const auto& c : cases) {
    POINT at = PlaceDropDownWindow(c.p, c.window, c.control, c.beside, work);
    EXPECT_EQ(at.x, c.placed.x) << c.name;
    EXPECT_EQ(at.y, c.placed.y) << c.name;
  }
}

}  // namespace
