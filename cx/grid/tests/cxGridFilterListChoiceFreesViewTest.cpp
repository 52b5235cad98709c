// A choice in the column's filter list whose handler frees the view (the application closes what the
// grid shows when the user picks its own entry): the list, its column and the view's filter are
// gone when the choice returns, and nothing freed is reached (the sanitizers watch).
#include <gtest/gtest.h>

#include "cx/data/cxDBFilter.h"
#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"

namespace {

class CxGridFilterListChoiceFreesViewTest : public CxGridHeaderFilterButtonTest {
 protected:
  void TearDown() override {
    delete view_;
    view_ = nullptr;
    CxGridHeaderFilterButtonTest::TearDown();
  }
  // Clicks AEntry in CITY's dropped-down list.
  void ChooseCity(const char16_t* AEntry) {
    const POINT button = ButtonCenter(u"CITY");
    PressFilterButton(u"CITY",
                      {{30, [this, button] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
                       {60, [this, AEntry] {
                          TcxCustomInnerListBox* list = Popup()->ListBox();
                          const RECT r = list->ItemRect(list->Items()->IndexOf(AEntry));
                          SimulateMouseMove(At(list, r.left + 4, r.top + 4));
                          SimulateClick(TSimButton::Left, At(list, r.left + 4, r.top + 4));
                        }},
                       {400, [] { SimulateKeyPress(VK_ESCAPE); }}});
  }
  void FreeView() {
    TcxGridDBTableView* view = view_;
    view_ = nullptr;
    delete view;
  }
  // Picks AEntry, whose handler (counting in Fired) frees the view: it ran once, and the grid goes
  // on without the view.
  void ChooseCityThatFreesTheView(const char16_t* AEntry, const int& Fired) {
    ChooseCity(AEntry);
    EXPECT_EQ(Fired, 1);
    EXPECT_EQ(view_, nullptr);
    grid_->Repaint();
    Pump();
  }
};

TEST_F(CxGridFilterListChoiceFreesViewTest, TheColumnsUserFilteringHandlerFreesTheView) {
  TcxGridDBColumn* city = Column(u"CITY");
  city->OnGetFilterValues = [](TcxCustomGridTableItem*, TcxDataFilterValueList* AList) {
    AList->Add(fviUser, Variant(String(u"north")), u"Up north", false);
  };
  int fired = 0;
  city->OnUserFiltering = [this, &fired](TcxGridColumn*, const Variant&, const String&) {
    ++fired;
    FreeView();
  };
  ChooseCityThatFreesTheView(u"Up north", fired);
}

// The value the user picks goes into the view's filter; the application's handlers on that filter
// free the view while the filter is still telling of the change.
TEST_F(CxGridFilterListChoiceFreesViewTest, TheFiltersChangedHandlerFreesTheView) {
  int fired = 0;
  view_->DataController()->Filter()->OnChanged = [this, &fired](TObject*) {
    ++fired;
    FreeView();
  };
  ChooseCityThatFreesTheView(u"Tver", fired);
}

TEST_F(CxGridFilterListChoiceFreesViewTest, TheFiltersBeforeChangeHandlerFreesTheView) {
  int fired = 0;
  auto* filter = static_cast<TcxDBDataFilterCriteria*>(view_->DataController()->Filter());
  filter->OnBeforeChange = [this, &fired](TcxDBDataFilterCriteria*, TDataSet*, const String& AFilterText) {
    ++fired;
    EXPECT_NE(AFilterText.find(u"Tver"), String::npos);
    FreeView();
  };
  ChooseCityThatFreesTheView(u"Tver", fired);
}

}  // namespace
