// The custom filter dialog as a user works it: opened over a column's conditions, values typed into
// its editors (an emoji and a combining mark among them), closed with OK or Esc, and the conditions
// the grid's criteria hold afterwards.
#include "CustomFilterDialogScript.h"
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxFilterEdit.h"
#include "dx/dbgrid/dxGrFDlg.h"
#include "platform/forms/Timers.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"

namespace {

class DxGrFDlgUserTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20), QTY INTEGER);
      INSERT INTO T VALUES (1, 'Anna', 5), (2, 'Boris', 12), (3, 'Vera', 1);)");
    q = Query("SELECT * FROM T ORDER BY ID");
    q->Open();
    grid = NewBoundGrid(q, {u"NAME", u"QTY"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    });
  }
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    DbGridTest::TearDown();
  }
  TdxDBGridCriteria* Criteria() const { return grid->Filter()->Criteria(); }
  TdxDBTreeListColumn* Column(const char16_t* Field) const { return grid->FindColumnByFieldName(Field); }

  // Runs the dialog on Field's column; Script works it once it shows. The dialog's answer.
  bool RunDialog(const char16_t* Field, std::function<void(TfmCustomDialog*)> Script) {
    WhenCustomFilterDialogShows(clock_, std::move(Script));
    return ShowCustomFilterDialog(Column(Field), Criteria());
  }
  static void ClickCentre(TControl* Control) {
    SimulateClick(TSimButton::Left,
                  Control->ClientToScreen(POINT{Control->ClientWidth() / 2, Control->ClientHeight() / 2}));
  }
  // Types Text into Editor and presses OK.
  static void TypeAndOk(TfmCustomDialog* Dialog, TControl* Editor, const char16_t* Text) {
    ClickCentre(Editor);
    SimulateText(Text);
    ClickCentre(Dialog->btnOK);
  }
  std::string Conditions() const { return CriteriaText(Criteria()->Root()); }

  TADOQuery* q = nullptr;
  TdxDBGrid* grid = nullptr;
};

// Shown modally over a column without conditions (another column has one); Esc closes it and the
// criteria stay as they were.
TEST_F(DxGrFDlgUserTest, AColumnWithoutConditionsOpensEmptyAndEscChangesNothing) {
  Criteria()->AddColumnCondition(nullptr, Column(u"QTY"), fokGreater, 3, u"3", false);
  const std::string before = Conditions();
  const bool ok = RunDialog(u"NAME", [](TfmCustomDialog* d) {
    EXPECT_EQ(d->OperatorEdit1->Text(), u"0");
    EXPECT_EQ(d->ValueEdit1->Text(), u"");
    EXPECT_NE(d->LColumnName->Caption().find(u"NAME"), String::npos);
    SimulateKeyPress(VK_ESCAPE);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Conditions(), before);
}

// Two rows joined by a click on Or make a group under the root.
TEST_F(DxGrFDlgUserTest, TwoRowsJoinedByOrBecomeOneGroup) {
  const bool ok = RunDialog(u"QTY", [](TfmCustomDialog* d) {
    d->OperatorEdit1->SetValueText(u"2");
    d->OperatorEdit2->SetValueText(u"4");
    ClickCentre(d->rbOr);
    ClickCentre(d->ValueEdit1);
    SimulateText(u"10");
    TypeAndOk(d, d->ValueEdit2, u"2");
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(Conditions(), "AND(OR(>10,<2))");
}

// A typed emoji and a letter with a combining mark reach the condition whole.
TEST_F(DxGrFDlgUserTest, TypedEmojiAndCombiningMarkReachTheCondition) {
  const char16_t* typed = u"A\U0001F600\u0435\u0308";
  EXPECT_TRUE(RunDialog(u"NAME", [typed](TfmCustomDialog* d) { TypeAndOk(d, d->ValueEdit1, typed); }));
  auto* item = Criteria()->FindColumnItem(Column(u"NAME"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Value.AsString(), String(typed));
  EXPECT_EQ(item->Operator, fokEqual);
}

// The column freed by the program's timer while its dialog is open: the dialog closes as cancelled,
// the user's OK reaches nothing and the criteria keep no condition of the column.
TEST_F(DxGrFDlgUserTest, AColumnFreedWhileItsDialogIsOpenClosesTheDialogUnapplied) {
  Criteria()->AddColumnCondition(nullptr, Column(u"NAME"), fokEqual, u"Anna", u"Anna", false);
  auto* timer = new TTimer(grid);
  timer->SetInterval(100);
  timer->SetEnabled(false);
  timer->OnTimer = [this, timer](TObject*) {
    timer->SetEnabled(false);
    delete Column(u"QTY");
  };
  TModalResult afterFree = mrNone;
  WhenCustomFilterDialogShows(clock_, [&](TfmCustomDialog* d) {
    ClickCentre(d->ValueEdit1);
    SimulateText(u"10");
    timer->SetEnabled(true);
    clock_->Advance(200);
    Application->ProcessMessages();
    ASSERT_EQ(Column(u"QTY"), nullptr);
    // The dialog closes as cancelled when its loop next turns; the OK below comes first.
    afterFree = d->ModalResult();
    ClickCentre(d->btnOK);
  });
  EXPECT_FALSE(grid->Filter()->ShowCustomDialog(Column(u"QTY")));
  EXPECT_EQ(afterFree, mrCancel);
  EXPECT_EQ(Conditions(), "AND(=Anna)");
  EXPECT_EQ(grid->GetColumnCount(), 1);
}

}  // namespace
