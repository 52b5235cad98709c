// A combo box's own events on the user's roads: OnClick once for each change of the current item
// and never for a mouse click on the text; rows measured and drawn by the owner's handlers, as the
// list shows them and as the mouse finds them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace combo_click_owner_rows_test {

class ComboClickTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 400, 300);
    combo = Add<TcxComboBox>(form, 10, 10, 180, 24);
    other = Add<TEdit>(form, 10, 250, 150, 21);
    for (const char16_t* s : {u"one", u"two", u"three", u"four"}) combo->ActiveProperties()->Items()->Add(s);
    combo->OnClick = [this](TObject* Sender) {
      senders.push_back(Sender);
      indexes.push_back(combo->ItemIndex());
    };
    form->Show();
    Pump();
    combo->SetFocus();
    Pump();
  }

 public:
  TForm* form = nullptr;
  TcxComboBox* combo = nullptr;
  TEdit* other = nullptr;
  std::vector<TObject*> senders;
  std::vector<int> indexes;
};

struct ClickRoad {
  const char* name;
  TcxEditDropDownListStyle style;
  std::function<void(ComboClickTest&)> act;
  std::vector<int> indexes;
};

class ComboClickRoadTest : public ComboClickTest, public ::testing::WithParamInterface<ClickRoad> {};

TEST_P(ComboClickRoadTest, FiresOnceForEachNewItem) {
  combo->ActiveProperties()->SetDropDownListStyle(GetParam().style);
  combo->SetItemIndex(0);
  Pump();
  senders.clear();
  indexes.clear();
  GetParam().act(*this);
  Pump();
  EXPECT_EQ(indexes, GetParam().indexes);
  for (TObject* s : senders) EXPECT_EQ(s, combo);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ComboClickRoadTest,
    ::testing::Values(
        ClickRoad{"DownTwice", lsFixedList, [](ComboClickTest&) {
                    SimulateKeyPress(VK_DOWN);
                    SimulateKeyPress(VK_DOWN);
                  }, {1, 2}},
        ClickRoad{"ClickOnTheText", lsEditList, [](ComboClickTest& t) {
                    const POINT p = t.combo->ClientToScreen(POINT{30, 12});
                    SimulateMouseMove(p);
                    SimulateClick(TSimButton::Left, p);
                  }, {}},
        ClickRoad{"TypedItemWhereTheTextMustBeOne", lsEditFixedList,
                  // "t" finds two, "th" three, and "r" keeps three: no click.
                  [](ComboClickTest&) { SimulateText(u"thr"); }, {1, 2}},
        ClickRoad{"RowClickedInTheList", lsEditList,
                  [](ComboClickTest& t) {
                    SimulateKeyPress(VK_DOWN, 4);
                    Application->ProcessMessages();
                    TcxComboBoxListBox* list = t.combo->ComboListBox();
                    if (!list || !t.combo->DroppedDown()) return;
                    const int h = list->GetItemHeight(0);
                    const POINT p = list->ClientToScreen(POINT{10, h * 3 + h / 2});
                    SimulateMouseMove(p);
                    SimulateClick(TSimButton::Left, p);
                  },
                  {3}},
        ClickRoad{"ListOpenedAndLeftByEsc", lsFixedList, [](ComboClickTest&) {
                    SimulateKeyPress(VK_F4);
                    SimulateKeyPress(VK_DOWN);
                    SimulateKeyPress(VK_ESCAPE);
                  }, {}}),
    [](const ::testing::TestParamInfo<ClickRoad>& info) { return std::string(info.param.name); });

// The owner measures row 1 three times as high as the others and paints every row itself: the list
// shows the painted rows at those heights, and a click low in the tall row picks that row.
TEST_F(ComboClickTest, RowsMeasuredAndDrawnByTheOwner) {
  TcxCustomComboBoxProperties* p = combo->ActiveProperties();
  p->SetItemHeight(16);
  std::vector<std::pair<int, int>> drawn;  // index, row top
  p->OnMeasureItem = [](TWinControl* Control, int Index, int& Height) {
    if (Index == 1) Height *= 3;
    (void)Control;
  };
  p->OnDrawItem = [&](TcxCustomComboBox* Sender, TcxCanvas* ACanvas, int AIndex, const RECT& ARect, TOwnerDrawState) {
    EXPECT_EQ(Sender, combo);
    drawn.emplace_back(AIndex, ARect.top);
    ACanvas->Brush()->SetColor(AIndex == 1 ? clRed : clLime);
    ACanvas->FillRect(ARect);
  };
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  TcxComboBoxListBox* list = combo->ComboListBox();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemHeight(0), 16);
  EXPECT_EQ(list->GetItemHeight(1), 48);
  EXPECT_EQ(list->GetHeight(4), 16 * 3 + 48);
  // Red over the whole tall row, lime above and below it.
  EXPECT_EQ(ScreenPixel(list, 20, 8), clLime);
  EXPECT_EQ(ScreenPixel(list, 20, 17), clRed);
  EXPECT_EQ(ScreenPixel(list, 20, 62), clRed);
  EXPECT_EQ(ScreenPixel(list, 20, 70), clLime);
  bool row1Drawn = false;
  for (auto [index, top] : drawn)
    if (index == 1) row1Drawn = top == 16;
  EXPECT_TRUE(row1Drawn);

  Click(list, 20, 60);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), u"two");
}

}  // namespace combo_click_owner_rows_test
