// The column's filter list opened by its header button on a shown people's view: which entry it
// marks for conditions that are not a plain value, what a choice removes, the list's keys, and its
// size for the view's drop-down options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"
#include "platform/win/ScrollBars.h"

namespace {

class CxGridFilterPopupOutsideTest : public CxGridHeaderFilterButtonTest {
 protected:
  TcxDataFilterCriteria* Criteria() { return view_->DataController()->Filter(); }
  // Opens CITY's list, records the marked entry and the count of entries, then runs ASteps in its
  // loop, one every 30 ms; Esc closes the list when they leave it open.
  void OpenCityList(std::vector<std::function<void()>> ASteps = {}) {
    marked_.clear();
    const POINT button = ButtonCenter(u"CITY");
    std::vector<std::pair<int, std::function<void()>>> script{
        {30, [this, button] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
        {60, [this] {
           TcxCustomInnerListBox* list = Popup()->ListBox();
           marked_ = list->ItemIndex() < 0 ? "<none>" : StringToUtf8(list->Items()->Strings(list->ItemIndex()));
           shownCount_ = list->Items()->Count();
         }}};
    int at = 90;
    for (auto& step : ASteps) script.emplace_back(at += 30, std::move(step));
    script.emplace_back(at + 300, [] { SimulateKeyPress(VK_ESCAPE); });
    PressFilterButton(u"CITY", std::move(script));
  }
  std::string FilterText() { return StringToUtf8(Criteria()->FilterText()); }

  std::string marked_;
  int shownCount_ = 0;
};

TEST_F(CxGridFilterPopupOutsideTest, ConditionInsideAnOrGroupMarksCustomAndAValueReplacesIt) {
  Criteria()->BeginUpdate();
  TcxFilterCriteriaItemList* either = Criteria()->Root()->AddItemList(fgkOr);
  either->AddItem(Column(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
  either->AddItem(Column(u"CITY"), foEqual, Variant(String(u"Omsk")), u"Omsk");
  Criteria()->Root()->AddItem(Column(u"SURNAME"), foNotEqual, Variant(String(u"Kim")), u"Kim");
  Criteria()->SetActive(true);
  Criteria()->EndUpdate();
  Pump();
  ASSERT_EQ(view_->DataController()->GetRowCount(), 3);

  OpenCityList();
  EXPECT_EQ(marked_, "(Custom...)");

  // "Tver" from the list: both conditions on CITY go, the one on SURNAME stays.
  OpenCityList({[this] {
    TcxCustomInnerListBox* list = Popup()->ListBox();
    const RECT r = list->ItemRect(list->Items()->IndexOf(u"Tver"));
    SimulateMouseMove(At(list, r.left + 5, (r.top + r.bottom) / 2));
    SimulateClick(TSimButton::Left, At(list, r.left + 5, (r.top + r.bottom) / 2));
  }});
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{"Belov"});
  const std::string text = FilterText();
  EXPECT_EQ(text.find("Oslo"), std::string::npos) << text;
  EXPECT_EQ(text.find("Omsk"), std::string::npos) << text;
  EXPECT_NE(text.find("Kim"), std::string::npos) << text;

  OpenCityList();
  EXPECT_EQ(marked_, "Tver");
}

TEST_F(CxGridFilterPopupOutsideTest, KeysWalkTheListEnterTakesTheEntryEscTakesNothing) {
  // (All), (Custom...), Omsk, Oslo, Tver: from no entry, three steps down is Omsk.
  std::string walkedTo;
  auto down = [] { SimulateKeyPress(VK_DOWN); };
  OpenCityList({down, down, down, [&] {
                  TcxCustomInnerListBox* list = Popup()->ListBox();
                  walkedTo = StringToUtf8(list->Items()->Strings(list->ItemIndex()));
                  SimulateKeyPress(VK_ESCAPE);
                }});
  EXPECT_EQ(walkedTo, "Omsk");
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_TRUE(Criteria()->IsEmpty());
  EXPECT_EQ(view_->DataController()->GetRowCount(), 5);

  OpenCityList({down, down, down, [] { SimulateKeyPress(VK_RETURN); }});
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{"Zotov"});
}

TEST_F(CxGridFilterPopupOutsideTest, AllEntriesShownWithoutACapAndTheWidthSetByTheView) {
  AddNumberedPeople();
  view_->Filtering()->SetMaxDropDownCount(0);
  view_->Filtering()->SetDropDownWidth(300);
  Pump();
  int clientWidth = 0, clientHeight = 0, itemHeight = 0;
  bool scrollBar = true;
  OpenCityList({[&] {
    TcxCustomInnerListBox* list = Popup()->ListBox();
    clientWidth = list->ClientWidth();
    clientHeight = list->ClientHeight();
    itemHeight = list->ItemHeight();
    scrollBar = (GetWindowLong(list->Handle(), GWL_STYLE) & WS_VSCROLL) != 0;
  }});
  // (All), (Custom...), Omsk, Oslo, Tver and City06 .. City30.
  EXPECT_EQ(shownCount_, 2 + 3 + 25);
  EXPECT_EQ(clientHeight, itemHeight * shownCount_);
  EXPECT_FALSE(scrollBar);
  EXPECT_EQ(clientWidth, 300);
}

}  // namespace
