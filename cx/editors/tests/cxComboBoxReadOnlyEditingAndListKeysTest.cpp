// A read-only combo box keeps its item against typed letters where the text must be an item, the
// editing keys through its inner edit and a row chosen by keys in its open list, and posts nothing
// when left; and a list whose items are emptied while it is shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace combo_read_only_test {

class ComboReadOnlyTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 400, 300);
    combo = Add<TcxComboBox>(form, 10, 10, 180, 24);
    other = Add<TEdit>(form, 10, 250, 150, 21);
    TStringList* items = combo->ActiveProperties()->Items();
    for (const char16_t* s : {u"one", u"two", u"three", u"four", u"five"}) items->Add(s);
    form->Show();
    Pump();
    combo->SetFocus();
    Pump();
  }

  void Prepare(TcxEditDropDownListStyle AStyle) {
    combo->ActiveProperties()->SetDropDownListStyle(AStyle);
    combo->SetItemIndex(1);
    combo->ActiveProperties()->SetReadOnly(true);
    Pump();
  }

 public:
  TForm* form = nullptr;
  TcxComboBox* combo = nullptr;
  TEdit* other = nullptr;
};

struct ReadOnlyRoad {
  const char* name;
  TcxEditDropDownListStyle style;
  std::function<void(ComboReadOnlyTest&)> act;
};

class ComboReadOnlyRoadTest : public ComboReadOnlyTest, public ::testing::WithParamInterface<ReadOnlyRoad> {};

TEST_P(ComboReadOnlyRoadTest, LeavesTheItemAndItsText) {
  Prepare(GetParam().style);
  GetParam().act(*this);
  Pump();
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), u"two");
  EXPECT_EQ(VarToStr(combo->EditValue()), u"two");
  // Leaving posts nothing new either.
  other->SetFocus();
  Pump();
  EXPECT_EQ(VarToStr(combo->EditValue()), u"two");
}

void KeyOf(UINT vk, UINT mods = 0) { SimulateKeyPress(vk, mods); }

INSTANTIATE_TEST_SUITE_P(
    Roads, ComboReadOnlyRoadTest,
    ::testing::Values(
        ReadOnlyRoad{"TypedLetterEditList", lsEditFixedList, [](ComboReadOnlyTest&) { SimulateText(u"f"); }},
        ReadOnlyRoad{"DeleteAndCut", lsEditList, [](ComboReadOnlyTest&) {
                       KeyOf(VK_HOME);
                       KeyOf(VK_DELETE);
                       KeyOf('A', 2);
                       KeyOf('X', 2);
                       KeyOf(VK_BACK);
                     }},
        ReadOnlyRoad{"RowChosenByKeysInTheList", lsFixedList,
                     [](ComboReadOnlyTest&) {
                       KeyOf(VK_F4);
                       KeyOf(VK_DOWN);
                       KeyOf(VK_DOWN);
                       KeyOf(VK_RETURN);
                     }}),
    [](const ::testing::TestParamInfo<ReadOnlyRoad>& info) { return std::string(info.param.name); });

// The items are emptied while the list is shown: nothing is current any more, the list closes by a
// click elsewhere, and the next items open as usual.
TEST_F(ComboReadOnlyTest, ItemsEmptiedWhileTheListIsShown) {
  combo->SetItemIndex(2);
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  combo->ActiveProperties()->Items()->Clear();
  Pump();
  EXPECT_EQ(combo->ItemIndex(), -1);
  Click(other, 10, 10);
  EXPECT_FALSE(combo->DroppedDown());

  combo->ActiveProperties()->Items()->Add(u"six");
  combo->SetFocus();
  Pump();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  ASSERT_NE(combo->ComboListBox(), nullptr);
  EXPECT_EQ(combo->ComboListBox()->Items()->Count(), 1);
  const int h = combo->ComboListBox()->GetItemHeight(0);
  Click(combo->ComboListBox(), 10, h / 2);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), u"six");
}

}  // namespace combo_read_only_test
