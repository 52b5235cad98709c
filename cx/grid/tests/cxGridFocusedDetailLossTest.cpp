// A master row's detail holding the focus while the master changes under it: when the detail
// leaves the screen (its master record filtered out, deleted or folded into a collapsed group, or
// its level hidden) the focus goes back to the master; sorting the master leaves it in the detail.
#include <functional>
#include <string>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxGridFocusedDetailLossTest : public CxGridDBTableViewTest {
 protected:
  // Orlova's courses expanded under her row, the focus on her first course.
  void FocusOrlovasFirstCourse() {
    pattern_ = AddEducationDetail();
    pattern_->OptionsView()->SetScrollBars(ssNone);
    ShowPlainRows(40, 100, 80, 360, 300);
    view_->Site()->SetFocus();
    Pump();
    Key(VK_ADD);
    Key(VK_DOWN);
    ASSERT_EQ(FocusedText(u"PROGNAME"), "Law");
  }
  // The focused view's focused row, -1 when no view or no row has the focus.
  int FocusedRow() {
    auto* view = dynamic_cast<TcxCustomGridTableView*>(grid_->FocusedView());
    return view ? view->DataController()->GetFocusedRowIndex() : -1;
  }

  TcxGridDBTableView* pattern_ = nullptr;
};

struct MasterChange {
  const char* name;
  // Whether her courses leave the screen: her row filtered out, deleted or folded into a group, or
  // the courses' level hidden.
  bool detailLeaves;
  // Whether the master's focused row is still hers, when the focus is back on the master.
  bool stillOrlova;
  std::function<void(TcxGrid*, TcxGridDBTableView*, TDataSet*)> change;
};

const MasterChange kMasterChanges[] = {
    {"FilteredToTver", true, false,
     [](auto*, auto* view, auto*) {
       TcxDataFilterCriteria* filter = view->DataController()->Filter();
       filter->AddItem(nullptr, view->GetColumnByFieldName(u"CITY"), foEqual, Variant(String(u"Tver")), u"Tver");
       filter->SetActive(true);
     }},
    {"RecordDeleted", true, false,
     [](auto*, auto*, auto* people) {
       people->First();
       people->Delete();
     }},
    {"DetailLevelHidden", true, true, [](auto* grid, auto*, auto*) { grid->RootLevel()->Items(0)->Items(0)->SetVisible(false); }},
    {"GroupedByCity", true, false, [](auto*, auto* view, auto*) { view->GetColumnByFieldName(u"CITY")->SetGroupIndex(0); }},
    {"SortedBySurnameDescending", false, false,
     [](auto*, auto* view, auto*) { view->GetColumnByFieldName(u"SURNAME")->SetSortOrder(soDescending); }},
};

class CxGridFocusedDetailLossCaseTest : public CxGridFocusedDetailLossTest, public ::testing::WithParamInterface<int> {};

TEST_P(CxGridFocusedDetailLossCaseTest, TheFocusStaysOnALivingViewTheKeysWalk) {
  const MasterChange& c = kMasterChanges[GetParam()];
  FocusOrlovasFirstCourse();
  c.change(grid_, view_, people_);
  Pump();
  if (c.detailLeaves) {
    EXPECT_EQ(grid_->FocusedView(), view_) << "the focus is back on the master";
    EXPECT_EQ(FocusedText(u"SURNAME") == "Orlova", c.stillOrlova);
    EXPECT_TRUE(view_->Site()->Focused()) << "the keys go to the master's site";
  } else {
    EXPECT_EQ(FocusedText(u"PROGNAME"), "Law") << "her courses keep the focus";
  }
  for (WORD key : {VK_DOWN, VK_DOWN, VK_UP, VK_HOME, VK_END}) Key(key);
  EXPECT_GE(FocusedRow(), 0) << "the keys walk a living view";
}

INSTANTIATE_TEST_SUITE_P(Changes, CxGridFocusedDetailLossCaseTest,
                         ::testing::Range(0, static_cast<int>(std::size(kMasterChanges))),
                         [](const auto& info) { return std::string(kMasterChanges[info.param].name); });

}  // namespace
