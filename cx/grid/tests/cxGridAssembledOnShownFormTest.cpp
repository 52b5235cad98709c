// A grid put together in code on a form that is already shown, with no message handled between the
// steps: each step lays the grid out at once, or at the end of an update bracket around them.
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderDrag.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

using CxGridAssembledOnShownFormTest = CxControlsTest;

TEST_F(CxGridAssembledOnShownFormTest, TheViewIsLaidOutWithoutWaitingForAMessage) {
  TTempFolder folder;
  for (bool bracketed : {false, true}) {
    SCOPED_TRACE(bracketed ? "inside an update bracket" : "step by step");
    TForm* form = MakeForm(100, 100, 400, 300);
    form->Show();
    Pump();
    auto* connection = new TADOConnection(form);
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(u"Provider=SQLite;Data Source=" +
                                    folder.NewDatabase(bracketed ? "b.db" : "a.db"));
    connection->Open();
    connection->DbConnection().ExecuteScript(Utf8ToString(kGridPeopleTables));
    auto* people = new TADOQuery(form);
    people->SetConnection(connection);
    people->SQL()->SetText(u"SELECT ID, SURNAME, CITY FROM PEOPLE ORDER BY ID");
    auto* source = new TDataSource(form);
    source->SetDataSet(people);
    people->Open();

    auto* grid = new TcxGrid(form);
    if (bracketed) grid->BeginUpdate();
    grid->SetParent(form);
    grid->SetBounds(0, 0, 300, 200);
    auto* view = new TcxGridDBTableView(form);
    grid->AddChildComponent(view);
    grid->RootLevel()->AddLevel()->SetGridView(view);
    for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) view->CreateColumn()->DataBinding()->SetFieldName(field);
    view->DataController()->SetDataSource(source);
    if (bracketed) grid->EndUpdate();

    auto* info = static_cast<TcxGridTableViewInfo*>(view->ViewInfo());
    EXPECT_GT(info->Bounds.right - info->Bounds.left, 200);
    EXPECT_GT(info->Bounds.bottom - info->Bounds.top, 150);
    EXPECT_EQ(view->Controller()->TopRecordIndex(), 0);
    ASSERT_NE(info->RowsViewInfo(), nullptr);
    EXPECT_EQ(info->RowsViewInfo()->VisibleCount(), 5) << "every person's row";
  }
}

using CxGridHeaderOfFixedColumnTest = CxGridHeaderMouseTest;

// A column whose own Moving is off keeps its place: its header starts no drag, neither along the
// header nor into the group-by box.
TEST_F(CxGridHeaderOfFixedColumnTest, AHeaderOfAColumnThatMayNotMoveIsNotDragged) {
  Column(u"ID")->Options()->SetMoving(false);
  const RECT id = HeaderBounds(u"ID");
  const RECT city = HeaderBounds(u"CITY");
  DragAndDrop(POINT{id.left + 10, MiddleY(id)}, POINT{city.right - 5, MiddleY(city)});
  EXPECT_EQ(Column(u"ID")->VisibleIndex(), 0) << "not moved to the end";
  const RECT box = GroupByBoxBounds();
  DragAndDrop(POINT{id.left + 10, MiddleY(id)}, POINT{box.left + 40, MiddleY(box)});
  EXPECT_EQ(Column(u"ID")->GroupIndex(), -1) << "not grouped";
  EXPECT_TRUE(Column(u"ID")->Visible());
  EXPECT_EQ(LimePixels(), 0) << "no arrows left behind";

  // A movable column still moves.
  const RECT surname = HeaderBounds(u"SURNAME");
  DragAndDrop(POINT{surname.left + 10, MiddleY(surname)}, POINT{box.left + 40, MiddleY(box)});
  EXPECT_EQ(Column(u"SURNAME")->GroupIndex(), 0);
}
