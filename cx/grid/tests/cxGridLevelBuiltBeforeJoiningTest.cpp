// A level made and given its view (and a detail level) before it joins a shown, empty grid shows
// and focuses its view as a level added first and given its view afterwards does; and a tab style
// handler given to a shown grid restyles its tabs at once.
#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Brings levels and filled table views into a shown grid and checks that the result does not
// depend on the order of building. NewFilledView makes its view owned by the current form_, so
// each test puts its own form and grid into form_ and grid_ before calling it. The first test
// builds the level in both orders, and the second samples one pixel of a tab before, with and
// after a style handler. Changes are followed by Pump before the result is read.
class CxGridLevelBuiltBeforeJoiningTest : public CxShownTableTest {
 protected:
  // A table view on form_ with two rows of one column.
  TcxGridTableView* NewFilledView() {
    auto* view = new TcxGridTableView(form_);
    TcxGridColumn* column = view->CreateColumn();
    column->SetCaption(u"Name");
    view->DataController()->ChangeValueTypeClass(column->Index(), TcxWideStringValueType::Class());
    column->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    TcxCustomDataController* data = view->DataController();
    // The records must exist before SetValue can address them: a count of 2 gives the record
    // indexes 0 and 1.
    data->SetRecordCount(2);
    data->SetValue(0, 0, Variant(String(u"Orlova")));
    data->SetValue(1, 0, Variant(String(u"Belov")));
    return view;
  }
};

TEST_F(CxGridLevelBuiltBeforeJoiningTest, TheJoiningLevelsViewIsShownAndFocused) {
  for (const bool builtFirst : {false, true}) {
    SCOPED_TRACE(builtFirst ? "built, then joined" : "joined, then built");
    form_ = MakeForm(40, 40, 420, 320);
    grid_ = Add<TcxGrid>(form_, 0, 0, 400, 280);
    form_->Show();
    Pump();
    // The grid gets the focus while it has no level, so the view has to take it over on arrival.
    grid_->SetFocus();
    Pump();
    TcxGridTableView* view = NewFilledView();
    TcxGridTableView* detail = NewFilledView();
    TcxGridLevel* level = nullptr;
    if (builtFirst) {
      level = new TcxGridLevel(form_);
      level->SetGridView(view);
      auto* child = new TcxGridLevel(form_);
      level->AddChild(child);
      child->SetGridView(detail);
      // Only here does the grid learn of the level, which already holds its view and a detail
      // level.
      grid_->RootLevel()->AddChild(level);
    } else {
      level = grid_->RootLevel()->AddLevel();
      level->SetGridView(view);
      level->AddLevel()->SetGridView(detail);
    }
    Pump();
    EXPECT_EQ(grid_->ActiveLevel(), level);
    EXPECT_EQ(grid_->FocusedView(), view);
    ASSERT_NE(view->Site(), nullptr);
    EXPECT_TRUE(view->Site()->Visible());
    EXPECT_EQ(view->ViewData()->RecordCount(), 2) << "the view shows its rows";
    EXPECT_TRUE(detail->DataController()->IsPattern()) << "the detail's view stays the pattern of its clones";
  }
}

TEST_F(CxGridLevelBuiltBeforeJoiningTest, ATabStyleHandlerGivenToAShownGridRestylesTheTabsAtOnce) {
  form_ = MakeForm(40, 40, 420, 320);
  grid_ = Add<TcxGrid>(form_, 0, 0, 400, 280);
  TcxGridLevel* levels[2] = {};
  for (int i = 0; i < 2; ++i) {
    levels[i] = grid_->RootLevel()->AddLevel();
    levels[i]->SetGridView(NewFilledView());
    levels[i]->SetCaption(i == 0 ? u"One" : u"Two");
  }
  grid_->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
  form_->Show();
  Pump();
  TcxCustomGridDetailsSiteTabsViewInfo* tabs = grid_->ViewInfo()->DetailsSiteViewInfo()->TabsViewInfo();
  ASSERT_NE(tabs, nullptr);
  const RECT second = tabs->Items(1)->Bounds;
  // With a tab from left 60, top 0 to bottom 21 the point is x = 64, y = 10 + 3 = 13.
  const int x = second.left + 4, y = (second.top + second.bottom) / 2 + 3;
  // Without this check a tab that was blue from the start would pass the test below.
  ASSERT_NE(ScreenPixel(grid_, x, y), clBlue);

  auto* repository = new TcxStyleRepository(form_);
  auto* blue = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
  blue->SetColor(clBlue);
  // The lambda holds the locals by reference, so it is taken off again before they go out of
  // scope. It leaves AStyle alone for the first tab.
  grid_->RootLevelStyles()->SetOnGetTabStyle([&](TcxGridLevel*, TcxGridLevel* ATab, TcxStyle*& AStyle) {
    if (ATab == levels[1]) AStyle = blue;
  });
  Pump();
  EXPECT_EQ(ScreenPixel(grid_, x, y), clBlue);
  grid_->RootLevelStyles()->SetOnGetTabStyle(nullptr);
  Pump();
  EXPECT_NE(ScreenPixel(grid_, x, y), clBlue) << "and without it they are as before";
}

}  // namespace
