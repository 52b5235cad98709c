// The string list of a combo item against its index, its text and its order, and the limits of its
// length and width.
#include <gtest/gtest.h>

#include <climits>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace {

class ComboStringRulesTest : public ShownToolbarTest {
 protected:
  // The handler is attached only after the strings are in, so the count covers just what a test
  // does afterwards. An empty list gives a combo without strings.
  TdxBarCombo* ComboOf(std::initializer_list<const char16_t*> Strings) {
    auto* combo = AddItem<TdxBarCombo>(u"Font");
    for (const char16_t* s : Strings) combo->Items()->Add(s);
    combo->OnChange = [this](TObject*) { ++changes; };
    return combo;
  }
  int changes = 0;
};

TEST_F(ComboStringRulesTest, IndexOutsideTheStringsClearsTheTextOnce) {
  TdxBarCombo* combo = ComboOf({u"One", u"Two", u"Three"});
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), u"Two");
  EXPECT_EQ(changes, 1);
  // With three strings the valid indexes are 0 to 2, so 3 is the first one past the end.
  for (int outside : {3, -7, 1000}) {
    // Each pass must start from a real string. The pass before left the index at -1, and going
    // from there to another outside index reports nothing, as the last step of this test shows.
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
  // The index finds the string ignoring case, but the text stays as it was given and does not take
  // over the spelling of the string.
  EXPECT_EQ(combo->Text(), u"charlie");

  // Sorted, the strings are Alpha, Bravo, Charlie, Delta. Charlie is at 2 both before and after,
  // so it is Delta, moving from 0 to 3, that proves the lookup uses the new order.
  combo->SetSorted(true);
  EXPECT_EQ(combo->Items()->Strings(combo->ItemIndex()), u"Charlie");
  EXPECT_EQ(combo->ItemIndex(), 2);
  combo->SetText(u"Delta");
  EXPECT_EQ(combo->ItemIndex(), 3);

  // A text no string holds.
  combo->SetText(u"Echo");
  EXPECT_EQ(combo->ItemIndex(), -1);

  combo->SetItemIndex(3);
  // Three strings are left, so index 3 points past the end and falls back to -1.
  combo->Items()->Delete(3);
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(1);
  combo->Items()->Clear();
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboStringRulesTest, LengthAndWidthLimitsAreClamped) {
  TdxBarCombo* combo = ComboOf({});
  // A row sets both limits at once, though they are independent. A negative length is stored as 0
  // and has no upper limit here, while a width is held between 20 and 32767. The widths 19 and 20
  // sit on either side of the lower bound.
  struct {
    int maxLength, storedLength, width, storedWidth;
  } cases[] = {{5, 5, 10, 20},
               {-3, 0, 19, 20},
               {0, 0, 20, 20},
               {-1, 0, 250, 250},
               {INT_MAX, INT_MAX, INT_MAX, 32767},
               {INT_MIN, 0, INT_MIN, 20}};
  for (const auto& c : cases) {
    combo->SetMaxLength(c.maxLength);
    combo->SetWidth(c.width);
    EXPECT_EQ(combo->MaxLength(), c.storedLength) << c.maxLength;
    EXPECT_EQ(combo->Width(), c.storedWidth) << c.width;
  }
  // A width set on the link obeys the same bounds as the item's own. It also puts udWidth into the
  // link's user-defined set, and emptying that set makes the width read 0 again.
  TdxBarItemLink* link = bar->ItemLinks()->Items(0);
  link->SetUserWidth(7);
  EXPECT_EQ(link->UserWidth(), 20);
  link->SetUserWidth(INT_MAX);
  EXPECT_EQ(link->UserWidth(), 32767);
  EXPECT_TRUE(link->UserDefine().Contains(udWidth));
  link->SetUserDefine(TdxBarUserDefines{});
  EXPECT_EQ(link->UserWidth(), 0);
}

}  // namespace
