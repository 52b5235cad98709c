// The custom filter dialog worked from the keyboard: the operator list dropped down and closed with
// Enter or Esc without closing the dialog, the And/Or accelerators, the Tab order through both rows,
// and a value the column cannot hold refused inside the running dialog, then mended.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CustomFilterDialogScript.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "dx/dbgrid/dxFilterEdit.h"
#include "dx/dbgrid/dxGrFDlg.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"

namespace {

class DbfDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 560, 360);
    data = new TMemoryDataSet(form.get());
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"NAME", ftString, 20);
    data->AddFieldDef(u"QTY", ftInteger);
    data->AddFieldDef(u"BORN", ftDate);
    data->AddFieldDef(u"KIND", ftString, 20);
    data->AddRow({1, VarFromAnsiString("Anna"), 5, VarFromDateTime(30000), VarFromAnsiString("staff")});
    data->AddRow({2, VarFromAnsiString("Boris"), 12, VarFromDateTime(31000), VarFromAnsiString("guest")});
    source = new TDataSource(form.get());
    source->SetDataSet(data);
    grid = new TdxDBGrid(form.get());
    grid->SetName(u"Grid");
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 540, 320);
    grid->SetKeyField(u"ID");
    grid->SetOptionsDB(kDefaultOptionsDB + TdxDBGridOptionsDB{edgoLoadAllRecords});
    for (const char16_t* field : {u"NAME", u"QTY", u"BORN", u"KIND"}) {
      const String name(field);
      auto* column = grid->CreateColumnEx(name == u"BORN"   ? TdxDBGridDateColumn::StaticClass()
                                          : name == u"KIND" ? TdxDBGridPickColumn::StaticClass()
                                                            : TdxDBGridColumn::StaticClass(),
                                          form.get());
      if (auto* pick = dynamic_cast<TdxDBGridPickColumn*>(column)) {
        pick->Items()->Add(u"guest");
        pick->Items()->Add(u"staff");
      }
      column->SetName(String(u"col") + field);
      column->SetFieldName(field);
    }
    grid->SetDataSource(source);
    data->Open();
    form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    if (form) form->BeforeDestruction();
  }
  TdxDBGridCriteria* Criteria() const { return grid->Filter()->Criteria(); }
  TdxDBTreeListColumn* Col(const char16_t* Field) const { return grid->FindColumnByFieldName(Field); }
  bool Run(const char16_t* Field, std::function<void(TfmCustomDialog*)> Script) {
    WhenCustomFilterDialogShows(clock_, [Script](TfmCustomDialog* d) {
      Script(d);
      Application->ProcessMessages();
      if (d->ModalResult() == mrNone) {
        ADD_FAILURE() << "the script left the dialog open";
        d->Close();
      }
    });
    return ShowCustomFilterDialog(Col(Field), Criteria());
  }
  static void Type(const String& Text) {
    SimulateText(Text);
    Application->ProcessMessages();
  }
  static void Keys(std::initializer_list<UINT> Vks, UINT Modifiers = 0) {
    for (UINT vk : Vks) SimulateKeyPress(vk, Modifiers);
    Application->ProcessMessages();
  }
  // Where the user has tabbed to (a click on an operator chooser would drop its list down).
  static void Focus(TWinControl* Control) {
    Control->SetFocus();
    Application->ProcessMessages();
  }
  std::string Conditions() const { return CriteriaText(Criteria()->Root()); }

  VirtualClockScope clock_;
  std::unique_ptr<TForm> form;
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
  TdxDBGrid* grid = nullptr;
};

// Enter and Esc in the dropped-down operator list end the list only; the dialog stays for the value.
TEST_F(DbfDialogTest, EnterAndEscInTheOpenOperatorListLeaveTheDialogOpen) {
  const bool ok = Run(u"QTY", [](TfmCustomDialog* d) {
    Focus(d->OperatorEdit1);
    Keys({VK_DOWN}, 4);
    ASSERT_TRUE(d->OperatorEdit1->IsDroppedDown());
    Keys({VK_ESCAPE});
    EXPECT_FALSE(d->OperatorEdit1->IsDroppedDown());
    ASSERT_EQ(d->ModalResult(), mrNone) << "Esc in the list closed the dialog";
    EXPECT_EQ(d->OperatorEdit1->Text(), u"0");

    Keys({VK_F4});
    ASSERT_TRUE(d->OperatorEdit1->IsDroppedDown());
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_FALSE(d->OperatorEdit1->IsDroppedDown());
    ASSERT_EQ(d->ModalResult(), mrNone) << "Enter in the list pressed OK";
    EXPECT_EQ(d->OperatorEdit1->Text(), u"2");
    Focus(d->ValueEdit1);
    Type(u"7");
    Keys({VK_RETURN});
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(Conditions(), "AND(>7)");
}

// The value editors' own pop-ups (a calendar, a pick list) end on Esc and Enter without ending the
// dialog; the value picked in the list is the condition's.
TEST_F(DbfDialogTest, EscAndEnterInAValueEditorsPopupLeaveTheDialogOpen) {
  for (const char16_t* field : {u"BORN", u"KIND"}) {
    SCOPED_TRACE(StringToUtf8(field));
    Criteria()->Clear();
    const bool ok = Run(field, [](TfmCustomDialog* d) {
      auto* editor = dynamic_cast<TdxInplaceDropDownEdit*>(d->ValueEdit1);
      ASSERT_NE(editor, nullptr);
      Focus(editor);
      Keys({VK_DOWN}, 4);
      ASSERT_TRUE(editor->IsDroppedDown());
      Keys({VK_ESCAPE});
      EXPECT_FALSE(editor->IsDroppedDown());
      ASSERT_EQ(d->ModalResult(), mrNone) << "Esc in the pop-up closed the dialog";
      Keys({VK_DOWN}, 4);
      ASSERT_TRUE(editor->IsDroppedDown());
      Keys({VK_DOWN, VK_RETURN});
      EXPECT_FALSE(editor->IsDroppedDown());
      ASSERT_EQ(d->ModalResult(), mrNone) << "Enter in the pop-up pressed OK";
      Keys({VK_RETURN});
    });
    EXPECT_TRUE(ok);
    auto* item = Criteria()->FindColumnItem(Col(field));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Operator, fokEqual);
    EXPECT_FALSE(VarIsNull(item->Value)) << "the value taken from the pop-up";
  }
}

// Alt+O picks the join; Tab walks op 1, value 1, the joins, op 2, value 2, OK and Cancel in that order.
TEST_F(DbfDialogTest, TheAcceleratorsAndTabOrderReachBothRows) {
  std::vector<TWinControl*> order;
  const bool ok = Run(u"QTY", [&order](TfmCustomDialog* d) {
    EXPECT_EQ(d->ActiveControl(), d->OperatorEdit1) << "the dialog opens on the first operator";
    Focus(d->OperatorEdit1);
    for (int i = 0; i < 7; ++i) {
      auto* at = d->ActiveControl();
      if (at != d->rbAnd && at != d->rbOr && (order.empty() || order.back() != at)) order.push_back(at);
      Keys({VK_TAB});
    }
    EXPECT_EQ(order, (std::vector<TWinControl*>{d->OperatorEdit1, d->ValueEdit1, d->OperatorEdit2, d->ValueEdit2,
                                                d->btnOK, d->btnCancel}));
    Focus(d->ValueEdit1);
    Type(u"10");
    for (TWinControl* at : std::initializer_list<TWinControl*>{d->btnOK, d->OperatorEdit1, d->ValueEdit1}) {
      Focus(at);
      d->rbAnd->SetChecked(true);
      Keys({'O'}, 4);
      EXPECT_TRUE(d->rbOr->Checked()) << StringToUtf8(at->ClassName()) << " focus on Or: " << (d->ActiveControl() == d->rbOr);
      EXPECT_FALSE(d->rbAnd->Checked());
    }
    Focus(d->OperatorEdit2);
    Keys({VK_DOWN}, 4);
    // The blank "none" entry first, then equals, does not equal, is greater than.
    Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(d->OperatorEdit2->Text(), u"2");
    Focus(d->ValueEdit2);
    Type(u"20");
    Keys({VK_RETURN});
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(Conditions(), "AND(OR(=10,>20))");
}

// A text the integer column cannot hold keeps the dialog open on that editor; mended, OK applies.
TEST_F(DbfDialogTest, AValueTheColumnCannotHoldIsRefusedOnItsEditor) {
  Criteria()->AddColumnCondition(nullptr, Col(u"NAME"), fokEqual, VarFromAnsiString("Anna"), u"Anna", false);
  // The application's handler hears the error in place of the message box a user would close.
  std::vector<String> errors;
  Application->OnException = [&errors](TObject*, Exception& E) { errors.push_back(E.Message()); };
  bool mended = false;
  WhenCustomFilterDialogShows(clock_, [&](TfmCustomDialog* d) {
    d->OperatorEdit2->SetValueText(u"4");
    Focus(d->ValueEdit1);
    Type(u"3");
    Focus(d->ValueEdit2);
    Type(u"abc");
    Focus(d->btnOK);
    // Once the refusal is handled the dialog is still up: the second step mends the value.
    std::vector<String>* heard = &errors;
    bool* done = &mended;
    SetMessagePumpHook([this, d, heard, done] {
      clock_->Advance(5);
      if (heard->empty()) return;
      // Clearing the hook frees this closure: only locals from here on.
      TfmCustomDialog* dialog = d;
      std::vector<String>* seen = heard;
      bool* mendedFlag = done;
      SetMessagePumpHook(nullptr);
      EXPECT_EQ(*seen, (std::vector<String>{u"Invalid value"}));
      EXPECT_EQ(dialog->ModalResult(), mrNone);
      EXPECT_TRUE(dialog->Visible());
      EXPECT_EQ(dialog->ActiveControl(), dialog->ValueEdit2);
      Keys({VK_END, VK_BACK, VK_BACK, VK_BACK});
      Type(u"9");
      *mendedFlag = true;
      SimulateKeyPress(VK_RETURN);
    });
    SimulateKeyPress(VK_SPACE);
  });
  const bool ok = ShowCustomFilterDialog(Col(u"QTY"), Criteria());
  Application->OnException = nullptr;
  EXPECT_TRUE(mended);
  EXPECT_TRUE(ok);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(Conditions(), "AND(=Anna,AND(=3,<9))");
}

}  // namespace
