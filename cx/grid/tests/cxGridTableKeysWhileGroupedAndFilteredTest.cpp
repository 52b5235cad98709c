// Keys pressed in a shown table view that is grouped and filtered, with its in-place editor open and
// without: the focus stays on rows the view shows, typed text lands in the record it was typed in,
// and a record the edit takes out of the filter leaves the focus on a shown row.
#include <functional>
#include <string>

#include "cx/data/cxDataStorage.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableView.h"

class GridTableKeysWhileGroupedAndFilteredTest : public CxControlsTest {
 protected:
  static constexpr int kRecords = 24;

  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 420, 330);
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(0, 0, 400, 300);
    view_ = new TcxGridTableView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    name_ = view_->CreateColumn();
    name_->SetCaption(u"Name");
    name_->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    data()->ChangeValueTypeClass(name_->Index(), TcxWideStringValueType::Class());
    kind_ = view_->CreateColumn();
    kind_->SetCaption(u"Kind");
    kind_->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    data()->ChangeValueTypeClass(kind_->Index(), TcxStringValueType::Class());
    data()->SetRecordCount(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      data()->SetValue(i, name_->Index(), Variant(Utf8ToString((i < 10 ? "n0" : "n") + std::to_string(i))));
      data()->SetValue(i, kind_->Index(), Variant(String(i % 2 ? u"odd" : u"even")));
    }
    form_->Show();
    grid_->SetFocus();
    Pump();
  }

  TcxCustomDataController* data() const { return view_->DataController(); }
  TcxCustomGridTableController* controller() const { return view_->Controller(); }
  void GroupByKind() {
    kind_->SetGroupIndex(0);
    view_->ViewData()->Expand(true);
    Pump();
  }
  // Only the names that begin with "n": a name typed over loses its record from the view.
  void FilterNamesStartingWithN() {
    data()->Filter()->AddItem(nullptr, name_, foLike, Variant(String(u"n%")), u"n%");
    data()->Filter()->SetActive(true);
    Pump();
  }
  String Value(int ARecord, TcxGridColumn* AColumn) const { return VarToStr(data()->Values(ARecord, AColumn->Index())); }
  String EditorText() const {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(controller()->EditingController()->Edit());
    return edit ? edit->Text() : String(u"<no editor>");
  }
  // Every record value other than the one at ARecord is as SetUp made it.
  void ExpectOthersUntouched(int ARecord) {
    for (int i = 0; i < kRecords; ++i) {
      if (i == ARecord) continue;
      EXPECT_EQ(Utf8ToString((i < 10 ? "n0" : "n") + std::to_string(i)), Value(i, name_)) << "record " << i;
    }
  }
  // The focused row is a data row the view shows.
  void ExpectFocusOnShownDataRow() {
    const int row = data()->GetFocusedRowIndex();
    ASSERT_GE(row, 0);
    ASSERT_LT(row, data()->GetRowCount());
    const int record = data()->GetFocusedRecordIndex();
    if (record >= 0) {
      EXPECT_TRUE(Value(record, name_).starts_with(u"n")) << "a filtered record has the focus";
    }
  }

  TForm* form_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridTableView* view_ = nullptr;
  TcxGridColumn* name_ = nullptr;
  TcxGridColumn* kind_ = nullptr;
};

TEST_F(GridTableKeysWhileGroupedAndFilteredTest, NavigationKeysKeepTheFocusOnShownRows) {
  GroupByKind();
  FilterNamesStartingWithN();
  data()->SetValue(5, name_->Index(), Variant(String(u"x05")));  // filtered out from now on
  data()->Refresh();
  Pump();
  for (UINT key : {VK_DOWN, VK_NEXT, VK_NEXT, VK_END, VK_UP, VK_PRIOR, VK_HOME, VK_DOWN, VK_DOWN, VK_TAB}) {
    SCOPED_TRACE(key);
    Key(key);
    ExpectFocusOnShownDataRow();
    EXPECT_FALSE(controller()->IsEditing()) << "moving does not open an editor";
  }
}

TEST_F(GridTableKeysWhileGroupedAndFilteredTest, TypedTextGoesIntoTheRecordItWasTypedIn) {
  GroupByKind();
  FilterNamesStartingWithN();
  // The first data row under the first group.
  Key(VK_HOME, 2);  // Ctrl+Home: the first row
  Key(VK_DOWN);
  const int record = data()->GetFocusedRecordIndex();
  ASSERT_GE(record, 0);
  controller()->SetFocusedItem(name_);
  struct {
    const char* Name;
    UINT OpenKey;
    const char16_t* Typed;
    int Backspaces;
    UINT CloseKey;
    const char16_t* Stored;
  } const cases[] = {
      {"Enter opens with all selected, Enter", VK_RETURN, u"nЖ", 0, VK_RETURN, u"nЖ"},
      {"typed emoji first, Down", 0, u"n😀", 0, VK_DOWN, u"n😀"},
      {"combining mark backspaced, Tab", 0, u"ne\u0301", 1, VK_TAB, u"ne"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    data()->ChangeFocusedRecordIndex(record);
    controller()->SetFocusedItem(name_);
    Pump();
    if (c.OpenKey) Key(c.OpenKey);
    SimulateText(c.Typed);
    Pump();
    ASSERT_TRUE(controller()->IsEditing());
    for (int i = 0; i < c.Backspaces; ++i) Key(VK_BACK);
    Key(c.CloseKey);
    EXPECT_EQ(String(c.Stored), Value(record, name_));
    ExpectFocusOnShownDataRow();
  }
}

TEST_F(GridTableKeysWhileGroupedAndFilteredTest, EscInAModifiedEditorRestoresTheCellAndASecondEscTheRecord) {
  GroupByKind();
  Key(VK_HOME, 2);
  Key(VK_DOWN);
  const int record = data()->GetFocusedRecordIndex();
  controller()->SetFocusedItem(name_);
  const String before = Value(record, name_);
  Key(VK_RETURN);
  SimulateText(u"😀");
  Pump();
  Key(VK_ESCAPE);
  EXPECT_FALSE(controller()->IsEditing());
  EXPECT_EQ(before, Value(record, name_));
  Key(VK_ESCAPE);
  EXPECT_EQ(before, Value(record, name_));
  EXPECT_EQ(0, data()->GetEditState() & (dceEdit | dceInsert));
  ExpectOthersUntouched(-1);
}

// The posted record leaves the filter and so the rows: the focus goes to a row that is shown (where
// the data controller puts it after the post), and the text stays in the record it was typed in.
TEST_F(GridTableKeysWhileGroupedAndFilteredTest, AnEditThatFiltersTheRecordAwayKeepsItsTextAndAShownFocus) {
  GroupByKind();
  FilterNamesStartingWithN();
  struct {
    UINT Key;
    int RowShift;  // from the edited record's row; the rows below it move up by one
  } const moves[] = {{VK_DOWN, 0}, {VK_UP, -1}, {VK_NEXT, 99}, {VK_PRIOR, 99}};
  for (const auto& move : moves) {
    const UINT moveKey = move.Key;
    SCOPED_TRACE(moveKey);
    Key(VK_END);
    Key(VK_UP);
    controller()->SetFocusedItem(name_);
    const int target = data()->GetFocusedRecordIndex();
    const int targetRow = data()->GetFocusedRowIndex();
    ASSERT_GE(target, 0);
    Key(VK_RETURN);  // the editor opens with the whole text selected: what is typed replaces it
    SimulateText(u"zё");
    Pump();
    Key(moveKey);
    EXPECT_EQ(String(u"zё"), Value(target, name_));
    ExpectFocusOnShownDataRow();
    EXPECT_NE(target, data()->GetFocusedRecordIndex());
    if (move.RowShift != 99) {
      EXPECT_EQ(targetRow + move.RowShift, data()->GetFocusedRowIndex()) << "the neighbour of the edited row";
    }
    EXPECT_EQ(0, data()->GetEditState() & (dceEdit | dceInsert | dceModified));
  }
}

TEST_F(GridTableKeysWhileGroupedAndFilteredTest, PageDownFocusesTheLastShownRowThenScrollsOnePage) {
  Key(VK_HOME, 2);
  Key(VK_DOWN);
  Key(VK_DOWN);
  const int top = controller()->TopRecordIndex();
  controller()->SetFocusedItem(name_);
  Key(VK_NEXT);
  const int last = data()->GetFocusedRowIndex();
  EXPECT_EQ(top, controller()->TopRecordIndex()) << "no scrolling from the middle of the page";
  EXPECT_GT(last, 2);
  Key(VK_NEXT);
  EXPECT_GT(controller()->TopRecordIndex(), top);
  EXPECT_GT(data()->GetFocusedRowIndex(), last);
  Key(VK_RETURN);
  ASSERT_TRUE(controller()->IsEditing());
  const int editedRow = data()->GetFocusedRowIndex();
  Key(VK_PRIOR);
  EXPECT_LT(data()->GetFocusedRowIndex(), editedRow) << "PageUp reaches the controller from an open editor";
}

// The program deletes the record under the open editor, or filters away its old value, from code:
// a deleted record takes the typed text along, a filter change posts it first (the record, no longer
// holding the filtered value, stays); the keys afterwards act on a shown row.
TEST_F(GridTableKeysWhileGroupedAndFilteredTest, TheEditedRecordGoneFromCodeTakesItsTypedTextAlong) {
  GroupByKind();
  struct {
    const char* Name;
    std::function<void(int)> Remove;
    bool Kept;
  } const cases[] = {
      {"deleted", [this](int r) { data()->DeleteRecord(r); }, false},
      {"old value filtered away",
       [this](int r) {
         data()->Filter()->Clear();
         data()->Filter()->AddItem(nullptr, name_, foNotEqual, data()->Values(r, name_->Index()), u"");
         data()->Filter()->SetActive(true);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Key(VK_HOME, 2);
    Key(VK_DOWN);
    Key(VK_DOWN);
    controller()->SetFocusedItem(name_);
    const int record = data()->GetFocusedRecordIndex();
    ASSERT_GE(record, 0);
    Key(VK_RETURN);
    SimulateText(u"zz😀");
    Pump();
    ASSERT_TRUE(controller()->IsEditing());
    c.Remove(record);
    Pump();
    for (UINT key : {UINT(VK_RETURN), UINT(VK_DOWN), UINT(VK_ESCAPE)}) Key(key);
    int holding = 0;
    for (int i = 0; i < data()->GetRecordCount(); ++i) holding += Value(i, name_) == String(u"zz😀");
    EXPECT_EQ(holding, c.Kept ? 1 : 0);
    ExpectFocusOnShownDataRow();
  }
}
