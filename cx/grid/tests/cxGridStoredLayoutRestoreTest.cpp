// A stored layout restored through the stored-properties protocol, column by column, as a storage
// service walks it: inside the view's update bracket the grid is laid out a few times, not once a
// column, and looks the same as when every column was laid out on its own.
#include <map>

#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// What a storage service keeps of one column: its values by stored property name.
using TStoredColumn = std::map<String, Variant>;

// Three columns grouped, each put first (so a later one goes before an earlier), every third sorted
// descending, widths that differ.
std::vector<TStoredColumn> StoredColumns(int ACount) {
  std::vector<TStoredColumn> columns;
  for (int i = 0; i < ACount; ++i) {
    TStoredColumn column{{u"Caption", Variant(u"Col" + IntToStr(i))}, {u"Width", Variant(40 + i % 5 * 7)}};
    if (i % 3 == 1 && i < 9) column[u"GroupIndex"] = Variant(0);
    if (i % 3 == 2) column[u"SortOrder"] = Variant(static_cast<int>(soDescending));
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace

class CxGridStoredLayoutRestoreTest : public CxGridTest {
 protected:
  struct TShownGrid {
    TcxGrid* grid = nullptr;
    TcxGridTableView* view = nullptr;
    int layouts = 0;
  };

  // A grid of one column and three records on a shown form at ALeft.
  std::unique_ptr<TShownGrid> ShowGrid(int ALeft) {
    auto shown = std::make_unique<TShownGrid>();
    TForm* form = MakeForm(ALeft, 0, 500, 400);
    shown->grid = new TcxGrid(form);
    shown->grid->SetParent(form);
    shown->grid->SetBounds(0, 0, 480, 360);
    shown->grid->OnLayoutChanged = [raw = shown.get()](TcxCustomGrid*, TcxCustomGridView*) { ++raw->layouts; };
    shown->view = new TcxGridTableView(form);
    shown->grid->RootLevel()->AddLevel()->SetGridView(shown->view);
    TcxGridColumn* surname = shown->view->CreateColumn();
    surname->SetCaption(u"Surname");
    surname->SetPropertiesClassName(u"TcxTextEditProperties");
    TcxCustomDataController* data = shown->view->DataController();
    data->ChangeValueTypeClass(0, TcxStringValueType::Class());
    data->SetRecordCount(3);
    for (int record = 0; record < 3; ++record) data->SetValue(record, 0, Variant(u"N" + IntToStr(2 - record)));
    form->Show();
    Pump();
    shown->layouts = 0;
    return shown;
  }

  static void Restore(TcxGridTableView* AView, const std::vector<TStoredColumn>& AColumns) {
    for (size_t i = 0; i < AColumns.size(); ++i) {
      auto* stored = dynamic_cast<IcxStoredPropertiesObject*>(
          AView->CreateStoredChild(u"Stored" + IntToStr(static_cast<int>(i)), AView->GetItemClass()->ClassName()));
      ASSERT_NE(stored, nullptr) << i;
      for (const auto& [name, value] : AColumns[i]) stored->SetStoredPropertyValue(name, value);
    }
  }

  static void RestoreInBracket(TcxGridTableView* AView, const std::vector<TStoredColumn>& AColumns) {
    AView->BeginUpdate();
    TScopeExit ending([AView] { AView->EndUpdate(); });
    Restore(AView, AColumns);
  }

  struct TColumnState {
    String caption;
    int width, groupIndex, sortOrder, visibleIndex;
    bool operator==(const TColumnState&) const = default;
  };
  static std::vector<TColumnState> Columns(TcxGridTableView* AView) {
    std::vector<TColumnState> states;
    for (int i = 0; i < AView->ColumnCount(); ++i) {
      TcxGridColumn* c = AView->Columns(i);
      states.push_back({c->Caption(), c->Width(), c->GroupIndex(), static_cast<int>(c->SortOrder()), c->VisibleIndex()});
    }
    return states;
  }
};

TEST_F(CxGridStoredLayoutRestoreTest, RestoredInTheUpdateBracketTheViewLooksAsRestoredColumnByColumn) {
  const std::vector<TStoredColumn> stored = StoredColumns(12);
  const auto byColumn = ShowGrid(0);
  Restore(byColumn->view, stored);
  const auto bracketed = ShowGrid(510);
  RestoreInBracket(bracketed->view, stored);
  byColumn->view->ViewData()->Expand(true);
  bracketed->view->ViewData()->Expand(true);
  Pump();

  ASSERT_EQ(bracketed->view->GroupedItemCount(), 3);
  EXPECT_EQ(bracketed->view->GroupedItems(0)->Caption(), u"Col7") << "the last grouped first";
  EXPECT_EQ(Columns(bracketed->view), Columns(byColumn->view));
  EXPECT_EQ(SitePixels(bracketed->view), SitePixels(byColumn->view));
  EXPECT_TRUE(KeepCheckedScreen());
}

TEST_F(CxGridStoredLayoutRestoreTest, ARestoreInTheUpdateBracketLaysTheGridOutAFewTimesWhateverItsColumns) {
  std::vector<int> layouts;
  for (int columns : {30, 120}) {
    const auto shown = ShowGrid(0);
    RestoreInBracket(shown->view, StoredColumns(columns));
    Pump();
    ASSERT_EQ(shown->view->ColumnCount(), columns + 1);
    layouts.push_back(shown->layouts);
  }
  EXPECT_EQ(layouts[0], layouts[1]);
  EXPECT_LE(layouts[1], 3) << "the bracket's own and what the shown site asks for after it";
}

// Records counted in the same bracket are not read before the grid lays them out, so the data
// controller has made no new-item record yet: a group row of record 0 still shows its group.
TEST_F(CxGridStoredLayoutRestoreTest, AGroupRowOfRecordsCountedInTheBracketShowsItsGroup) {
  TForm* form = MakeForm(0, 0, 500, 400);
  auto* grid = new TcxGrid(form);
  grid->SetParent(form);
  grid->SetBounds(0, 0, 480, 360);
  auto* view = new TcxGridTableView(form);
  grid->RootLevel()->AddLevel()->SetGridView(view);
  view->CreateColumn()->SetCaption(u"Surname");
  view->BeginUpdate();
  view->DataController()->SetRecordCount(3);
  Restore(view, {TStoredColumn{{u"Caption", Variant(u"City")}, {u"GroupIndex", Variant(0)}}});
  view->EndUpdate();
  form->Show();
  Pump();
  ASSERT_EQ(view->ViewData()->RecordCount(), 1);
  auto* group = dynamic_cast<TcxGridGroupRow*>(view->ViewData()->Records(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->DisplayText(), u"City : ");
}
