// What the caller hands the filter dialogs reaches what the user sees: the given look and feel
// leads every control of both dialogs, the filter builder takes the given colour, runs the given
// show and apply handlers and reports OK only when closed with OK; the custom dialog's value
// editors follow their operators in the tab order.
#include <gtest/gtest.h>

#include <memory>

#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/tests/cxGridScriptedFilterDialogsTestUtil.h"

namespace {

// Opens the real filter builder and custom dialog and inspects them from steps that run inside
// their modal loops. The dialogs are found through Screen->ActiveForm while they are up, so the
// steps copy pointers, a colour and tab positions into locals of the test and then press a button
// to end the loop. The test compares the copies once the call has returned, expecting the
// fixture's look and feel as the master of the controls looked at.
class CxFilterDialogsGivenLookAndFeelTest : public CxGridScriptedFilterDialogsTest {
 protected:
  static TfmFilterControlDialog* ShownBuilder() { return dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm()); }
  static TcxFilterDialog* ShownCustomDialog() { return dynamic_cast<TcxFilterDialog*>(Screen->ActiveForm()); }
  // Held by the fixture so that it outlives both dialogs' runs; the tests compare its address with
  // each collected master, so an equal but separate look and feel would not pass.
  std::unique_ptr<TcxLookAndFeel> given_ = std::make_unique<TcxLookAndFeel>(nullptr);
};

TEST_F(CxFilterDialogsGivenLookAndFeelTest, TheBuilderTakesTheLookAndFeelColourAndHandlersItIsGiven) {
  bool shown = false, applied = false;
  std::vector<TcxLookAndFeel*> masters;
  TColor colour = clNone;
  ScriptModalLoop({{50,
                    [&] {
                      TfmFilterControlDialog* builder = ShownBuilder();
                      ASSERT_NE(builder, nullptr);
                      for (TcxButton* b : {builder->btOpen, builder->btSave, builder->btOk, builder->btCancel,
                                           builder->btApply})
                        masters.push_back(b->LookAndFeel()->MasterLookAndFeel());
                      masters.push_back(builder->FilterControl->LookAndFeel()->MasterLookAndFeel());
                      colour = builder->FilterControl->Color();
                      // Apply comes before Cancel in the same run, which separates the two
                      // outcomes: the apply handler must have run although the dialog then returns
                      // false.
                      Press(builder->btApply);
                      Press(builder->btCancel);
                    }},
                   CancelLeftDialogAt(2000)});
  const bool result = ShowFilterBuilderDialog(
      view_, given_.get(), clYellow, [&](TObject*) { shown = true; }, [&](TObject*) { applied = true; });
  EndScript();
  EXPECT_FALSE(leftOpen_);
  EXPECT_FALSE(result) << "closed with Cancel";
  EXPECT_TRUE(shown);
  EXPECT_TRUE(applied);
  EXPECT_EQ(colour, clYellow);
  // Five buttons and the filter control give six entries. Without this check an empty list would
  // let the loop below pass without comparing anything.
  ASSERT_EQ(masters.size(), 6u);
  for (TcxLookAndFeel* master : masters) EXPECT_EQ(master, given_.get());

  // The second run ends with OK and passes null for the look and feel and both handlers, with
  // clDefault as the colour, so the builder has to work without them and return true.
  ScriptModalLoop({{50, [] { Press(ShownBuilder()->btOk); }}, CancelLeftDialogAt(2000)});
  EXPECT_TRUE(ShowFilterBuilderDialog(view_, nullptr, clDefault, nullptr, nullptr));
  EndScript();
  EXPECT_FALSE(leftOpen_);
}

TEST_F(CxFilterDialogsGivenLookAndFeelTest, TheCustomDialogsControlsFollowTheLookAndFeelAndTabAfterTheirOperators) {
  std::vector<TcxLookAndFeel*> masters;
  // Starting all at -1 makes a step that never ran fail below: -1 is not -1 + 1.
  int operator1 = -1, edit1 = -1, andButton = -1, operator2 = -1, edit2 = -1;
  ScriptModalLoop({{50,
                    [&] {
                      TcxFilterDialog* dialog = ShownCustomDialog();
                      ASSERT_NE(dialog, nullptr);
                      for (TcxComboBox* box : {dialog->cbOperator1, dialog->cbOperator2})
                        masters.push_back(box->Style()->LookAndFeel()->MasterLookAndFeel());
                      for (TcxCustomEdit* edit : {dialog->ValueEdit1(), dialog->ValueEdit2()})
                        masters.push_back(edit->Style()->LookAndFeel()->MasterLookAndFeel());
                      for (TcxRadioButton* radio : {dialog->rbAnd, dialog->rbOr})
                        masters.push_back(radio->LookAndFeel()->MasterLookAndFeel());
                      for (TcxButton* button : {dialog->btnOK, dialog->btnCancel})
                        masters.push_back(button->LookAndFeel()->MasterLookAndFeel());
                      operator1 = dialog->cbOperator1->TabOrder();
                      edit1 = dialog->ValueEdit1()->TabOrder();
                      andButton = dialog->rbAnd->TabOrder();
                      operator2 = dialog->cbOperator2->TabOrder();
                      edit2 = dialog->ValueEdit2()->TabOrder();
                      Press(dialog->btnCancel);
                    }},
                   CancelLeftDialogAt(2000)});
  TcxGridDBColumn* surname = Column(u"SURNAME");
  EXPECT_FALSE(RunColumnFilterDialog(view_, view_->DataController()->Filter(), surname, surname->GetProperties(),
                                     given_.get(), view_->GetValueType(surname->Index()), u"Surname"));
  EndScript();
  EXPECT_FALSE(leftOpen_);
  // Two each of operator boxes, value editors, radio buttons and push buttons make eight.
  ASSERT_EQ(masters.size(), 8u);
  for (TcxLookAndFeel* master : masters) EXPECT_EQ(master, given_.get());
  EXPECT_EQ(edit1, operator1 + 1);
  EXPECT_EQ(andButton, edit1 + 1);
  EXPECT_EQ(edit2, operator2 + 1);
}

}  // namespace
