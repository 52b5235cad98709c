// The people's table view freed by the program from one of its own editing, focusing or scrolling
// events, raised by the keys and clicks of a user: the gesture ends without touching the freed view, and
// the grid and the form go on taking input.

#include <functional>
#include <string>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

// Each case runs the same course: ShowNewView puts up a focused view, the case arms one event with
// a handler that calls FreeView, and simulated input raises that event. The checks then look at
// the fixture and the grid only, since the view is gone. The form, grid, level and data source
// live on from case to case.
class GridViewFreedFromItsEventsTest : public CxGridDBTableViewTest {
 protected:
  // A fresh view of the people on the grid's level, shown and focused on a cell.
  void ShowNewView() {
    // The first call takes the view the fixture already has; later calls build another with the
    // same three fields.
    if (madeViews_++ > 0) {
      // After a case that went as planned view_ is null and the delete does nothing. If the event
      // never came, the old view is freed here, so the next case still starts afresh.
      delete view_;
      view_ = new TcxGridDBTableView(form_);
      grid_->RootLevel()->Items(0)->SetGridView(view_);
      for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"})
        view_->CreateColumn()->DataBinding()->SetFieldName(field);
      view_->DataController()->SetKeyFieldNames(u"ID");
      view_->DataController()->SetDataSource(source_);
    } else {
      Column(u"NOSUCH")->SetVisible(false);
    }
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) {
      Column(field)->SetPropertiesClassName(u"TcxTextEditProperties");
      // Three columns of 80 take 240 of the grid's 300 pixels. The low height set below lets the
      // keys reach rows that are not shown.
      Column(field)->SetWidth(80);
    }
    view_->OptionsView()->SetGroupByBox(false);
    grid_->SetBounds(0, 0, 300, 160);
    form_->Show();
    Pump();
    // Focused before any handler is armed, so this change of focus cannot raise the event under
    // test. SURNAME is the middle column and leaves CITY to its right.
    FocusCell(1, u"SURNAME");
  }
  // Runs inside a handler the view itself holds, so a handler must not use the view or its own
  // captures afterwards. Clearing view_ keeps the fixture from deleting the view twice.
  void FreeView() {
    ++freed_;
    delete view_;
    view_ = nullptr;
  }
  int freed_ = 0;
  // Counts over all the cases of one test, while freed_ starts again at 0 for each case.
  int madeViews_ = 0;
};

TEST_F(GridViewFreedFromItsEventsTest, KeysWhoseEventFreesTheViewEndCleanly) {
  AddNumberedPeople();
  const struct {
    const char* name;
    // Arming is kept apart from the input, so preparations such as a new width can finish before
    // the event may fire.
    std::function<void()> arm;
    std::function<void()> keys;
  } cases[] = {
      {"OnInitEdit by a typed character",
       [this] {
         view_->OnInitEdit = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*, TcxCustomEdit*) {
           FreeView();
         };
       },
       [] { SimulateText(u"7"); }},
      {"OnEditing by a typed character",
       [this] {
         view_->OnEditing = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*, bool& AAllow) {
           // The answer is written before the view is freed, so that nothing is left to do after
           // FreeView.
           AAllow = false;
           FreeView();
         };
       },
       [] { SimulateText(u"7"); }},
      {"OnEditChanged by a typed character",
       [this] {
         view_->OnEditChanged = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*) { FreeView(); };
       },
       [] { SimulateText(u"78"); }},
      {"OnEditValueChanged by Enter",
       [this] {
         view_->OnEditValueChanged = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*) { FreeView(); };
       },
       [] {
         // The typed character changes the text in the editor, and Enter then takes the new value
         // over.
         SimulateText(u"7");
         SimulateKeyPress(VK_RETURN);
       }},
      {"OnFocusedItemChanged by Right",
       [this] {
         view_->OnFocusedItemChanged = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*,
                                              TcxCustomGridTableItem*) { FreeView(); };
       },
       [] { SimulateKeyPress(VK_RIGHT); }},
      {"OnTopRecordIndexChanged by PageDown",
       [this] { view_->OnTopRecordIndexChanged = [this](TObject*) { FreeView(); }; },
       [] {
         SimulateKeyPress(VK_NEXT);
         SimulateKeyPress(VK_NEXT);
       }},
      {"OnLeftPosChanged by Right on the last column",
       [this] {
         // At 400 the column is wider than the whole grid, so reaching it has to scroll sideways.
         // The messages are pumped before the handler is set, so that the layout cannot raise the
         // event early.
         Column(u"CITY")->SetWidth(400);
         Pump();
         view_->OnLeftPosChanged = [this](TObject*) { FreeView(); };
       },
       [] {
         SimulateKeyPress(VK_RIGHT);
         SimulateKeyPress(VK_RIGHT);
       }},
      {"OnTopRecordIndexChanged by Down past the last row shown",
       [this] { view_->OnTopRecordIndexChanged = [this](TObject*) { FreeView(); }; },
       [] {
         // Presses that follow the first scroll find no view, and they must pass without harm.
         for (int i = 0; i < 12; ++i) SimulateKeyPress(VK_DOWN);
       }},
      {"OnSelectionChanged by Shift+Down",
       [this] {
         // Switched on before the handler is set, so that the switch itself cannot free the view.
         view_->OptionsSelection()->SetMultiSelect(true);
         view_->OnSelectionChanged = [this](TcxCustomGridTableView*) { FreeView(); };
       },
       [] { SimulateKeyPress(VK_DOWN, 1); }},
      {"OnFocusedRecordChanged by Ctrl+End",
       [this] { view_->OnFocusedRecordChanged = [this](auto*, auto*, auto*, bool) { FreeView(); }; },
       [] { SimulateKeyPress(VK_END, 2); }},
      {"OnFocusedRecordChanged by Insert",
       [this] { view_->OnFocusedRecordChanged = [this](auto*, auto*, auto*, bool) { FreeView(); }; },
       [] { SimulateKeyPress(VK_INSERT); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowNewView();
    freed_ = 0;
    c.arm();
    c.keys();
    Pump();
    // Zero would mean that the event never came, two that it was raised again after the view had
    // gone.
    EXPECT_EQ(freed_, 1);
    EXPECT_EQ(view_, nullptr);
    // The level outlives its view and must forget it, because the next case hangs a new view on
    // the same level.
    EXPECT_EQ(grid_->RootLevel()->Items(0)->GridView(), nullptr);
    // The form still takes the keys and the grid repaints without the view.
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    grid_->Invalidate();
    Pump();
  }
}

TEST_F(GridViewFreedFromItsEventsTest, ClicksWhoseEventFreesTheViewEndCleanly) {
  // The centre of the cell of a row (by its place among the rows shown) in a column.
  auto cellCentre = [this](int ARow, const char16_t* AFieldName) {
    // The header gives the column's horizontal extent and the record its vertical one. Hidden
    // columns have no place in the header, hence the lookup by visible index. It needs a live
    // view.
    auto* info = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
    TcxGridHeaderViewInfo* header = info->HeaderViewInfo();
    const RECT column = header->Items(header->VisibleIndexOf(Column(AFieldName)))->Bounds;
    const RECT row = info->RecordsViewInfo()->Items(ARow)->Bounds;
    return POINT{(column.left + column.right) / 2, (row.top + row.bottom) / 2};
  };
  const struct {
    const char* name;
    std::function<void()> arm;
    int row;
    const char16_t* field;
  } cases[] = {
      {"OnFocusedItemChanged by a click on another column",
       [this] {
         view_->OnFocusedItemChanged = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*,
                                              TcxCustomGridTableItem*) { FreeView(); };
       },
       1, u"CITY"},
      {"OnInitEdit by a click on the focused cell",
       [this] {
         view_->OnInitEdit = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*, TcxCustomEdit*) {
           FreeView();
         };
       },
       1, u"SURNAME"},
      {"OnEditing by a click on the focused cell",
       [this] {
         // Unlike the case with a typed character, the answer is left as it came, so the view goes
         // without editing having been refused.
         view_->OnEditing = [this](TcxCustomGridTableView*, TcxCustomGridTableItem*, bool&) { FreeView(); };
       },
       1, u"SURNAME"},
      {"OnFocusedRecordChanged by a click on another row",
       [this] { view_->OnFocusedRecordChanged = [this](auto*, auto*, auto*, bool) { FreeView(); }; }, 3,
       u"CITY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowNewView();
    freed_ = 0;
    // Worked out while the view still exists and before the event is armed.
    const POINT p = cellCentre(c.row, c.field);
    c.arm();
    // Fetched beforehand, because view_ is null once the handler has run; the pointer is not used
    // after the click.
    TcxGridSite* site = view_->Site();
    Click(site, p.x, p.y);
    Pump();
    EXPECT_EQ(freed_, 1);
    EXPECT_EQ(view_, nullptr);
    Key(VK_DOWN);
    grid_->Invalidate();
    Pump();
  }
}

}  // namespace
