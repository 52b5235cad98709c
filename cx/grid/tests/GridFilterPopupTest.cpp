// The column filter list as a user opens it from the header's filter button: its value entries show
// the column's display texts and come from every record, also those another column's condition
// filters out.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

class GridFilterPopupTest : public CxShownTableTest {
 protected:
  TcxGridFilterPopup* Popup() { return Controller()->FilterPopupIfMade(); }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }

  // Presses column AColumn's filter button as a user does; the list's own loop runs AScript.
  void OpenList(int AColumn, std::vector<std::pair<int, std::function<void()>>> AScript) {
    TcxGridSite* site = view_->Site();
    const RECT header = Header(AColumn)->Bounds;
    MoveTo(site, (header.left + header.right) / 2, (header.top + header.bottom) / 2);
    ASSERT_NE(Header(AColumn)->FilterButton(), nullptr);
    const RECT r = Header(AColumn)->FilterButton()->Bounds;
    const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    MoveTo(site, p.x - 1, p.y);
    MoveTo(site, p.x, p.y);
    ScriptModalLoop(std::move(AScript));
    SimulateMouseDown(TSimButton::Left, At(site, p.x, p.y));
    SimulateMouseUp(TSimButton::Left, At(site, p.x, p.y));
    for (int i = 0; i < 20; ++i) SimulateMouseMove(At(site, p.x, p.y));
    Pump();
    EndScript();
    Pump();
  }

  // Opens the list, notes the marked entry and the texts, and closes it with Esc.
  int MarkedEntry(int AColumn, std::vector<String>* ATexts = nullptr) {
    int marked = -2;
    OpenList(AColumn, {{40, [&] {
                          if (!Popup() || !Popup()->Visible()) return;
                          marked = Popup()->ListBox()->ItemIndex();
                          if (ATexts) {
                            ATexts->clear();
                            TStrings* items = Popup()->ListBox()->Items();
                            for (int i = 0; i < items->Count(); ++i) ATexts->push_back(items->Strings(i));
                          }
                          SimulateKeyPress(VK_ESCAPE);
                        }}});
    return marked;
  }

  // Opens the list and chooses entry AIndex with the arrow keys and Enter.
  void ChooseWithKeys(int AColumn, int AIndex) {
    OpenList(AColumn, {{40, [&] {
                          if (!Popup() || !Popup()->Visible()) return;
                          SimulateKeyPress(VK_HOME);
                          for (int i = 0; i < AIndex; ++i) SimulateKeyPress(VK_DOWN);
                          SimulateKeyPress(VK_RETURN);
                        }}});
  }

  int ConditionCount() { return Filter()->Root()->Count(); }
  TcxFilterCriteriaItem* Condition(int AIndex) {
    return dynamic_cast<TcxFilterCriteriaItem*>(Filter()->Root()->Items(AIndex));
  }
};

TEST_F(GridFilterPopupTest, ValueEntriesShowTheColumnsDisplayTexts) {
  ShowTable(1, OneColumn({u"a", u"b"}));
  view_->Columns(0)->OnGetDisplayText = [](TcxCustomGridTableItem*, int, String& AText) {
    AText = String(u"shown ") + AText;
  };
  std::vector<String> texts;
  MarkedEntry(0, &texts);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"shown a", u"shown b"}));
  ChooseWithKeys(0, 3);
  ASSERT_EQ(ConditionCount(), 1);
  EXPECT_EQ(Condition(0)->Value().AsString(), u"b");
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);
}

TEST_F(GridFilterPopupTest, ListOffersValuesOfRecordsOtherColumnsFilterOut) {
  ShowTable(2, {{u"a", u"x"}, {u"b", u"y"}, {u"c", u"y"}});
  Filter()->AddItem(nullptr, view_->Columns(1), foEqual, Variant(String(u"y")), u"y");
  Filter()->SetActive(true);
  Pump();
  ASSERT_EQ(view_->DataController()->GetRowCount(), 2);
  std::vector<String> texts;
  MarkedEntry(0, &texts);
  EXPECT_EQ(texts, (std::vector<String>{u"(All)", u"(Custom...)", u"a", u"b", u"c"}));
}

}  // namespace
