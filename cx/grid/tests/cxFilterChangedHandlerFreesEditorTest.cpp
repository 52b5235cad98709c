// A handler of the view's filter change that frees the filter control, or the view and its grid,
// while the filter control or a filter dialog is writing the new filter: the writer must read
// nothing of them afterwards (the sanitizers watch), and a dialog must close unapplied by itself.

#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/tests/cxGridScriptedFilterDialogsTestUtil.h"

namespace {

class CxFilterChangedHandlerFreesEditorTest : public CxGridScriptedFilterDialogsTest {
 protected:
  void SetUp() override {
    CxGridScriptedFilterDialogsTest::SetUp();
    Filter()->Root()->AddItem(Column(u"SURNAME"), foEqual, Variant(String(u"Belov")), u"Belov");
    Filter()->SetActive(true);
    Pump();
  }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  // The next change of the view's filter frees the view and its grid.
  void FreeViewOnFilterChange() {
    Filter()->OnChanged = [this](TObject*) {
      // The handler goes with the criteria it belongs to: nothing of it is read after the view.
      auto* self = this;
      ++self->changes_;
      delete self->grid_;
      self->grid_ = nullptr;
      TcxGridDBTableView* view = self->view_;
      self->view_ = nullptr;
      delete view;
    };
  }
  // The builder's value of the one condition changed to "Kim" by the keyboard.
  static void TypeKimAsTheValue() {
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    SimulateText(u"Kim");
    Pump();
    Key(VK_RETURN);
  }
  static TfmFilterControlDialog* Builder() { return dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm()); }

  int changes_ = 0;
};

TEST_F(CxFilterChangedHandlerFreesEditorTest, FilterControlOfItsOwnFreedByTheChangeItApplies) {
  auto* control = new TcxFilterControl(form_);
  control->SetParent(form_);
  control->SetBounds(0, 0, 300, 200);
  control->SetLinkComponent(view_);
  Pump();
  bool applyHandlerRan = false;
  control->OnApplyFilter = [&](TObject*) { applyHandlerRan = true; };
  Filter()->OnChanged = [&](TObject*) {
    ++changes_;
    delete control;
  };
  control->ApplyFilter();
  Pump();
  EXPECT_EQ(changes_, 1);
  EXPECT_FALSE(applyHandlerRan);
}

TEST_F(CxFilterChangedHandlerFreesEditorTest, BuilderButtonWhoseApplyFreesTheView) {
  for (bool byOk : {false, true}) {
    SCOPED_TRACE(byOk ? "Ok" : "Apply");
    if (RebuildFreedGrid()) {
      Filter()->Root()->AddItem(view_->Columns(0), foEqual, Variant(String(u"Belov")), u"Belov");
      Pump();
    }
    changes_ = 0;
    FreeViewOnFilterChange();
    // Set by the step after the button, which runs only while the builder is still up.
    bool stayedUp = false;
    ScriptModalLoop({{50, [] { TypeKimAsTheValue(); }},
                     {100, [byOk] { Press(byOk ? Builder()->btOk : Builder()->btApply); }},
                     {200, [&] {
                        stayedUp = Builder() != nullptr;
                        if (stayedUp) Key(VK_ESCAPE);
                      }},
                     CancelLeftDialogAt(2000)});
    // As the filter bar's button opens it: with the grid's look and feel and the view's apply handler.
    view_->Filtering()->RunFilterDialog(nullptr);
    EndScript();
    EXPECT_FALSE(leftOpen_);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(view_, nullptr);
    // Ok closes the builder; after Apply it stays, its rows emptied with the link gone.
    EXPECT_EQ(stayedUp, !byOk);
  }
}

TEST_F(CxFilterChangedHandlerFreesEditorTest, CustomFilterDialogWhoseOkFreesTheView) {
  FreeViewOnFilterChange();
  ScriptModalLoop({{50, [] {
                      auto* dialog = dynamic_cast<TcxFilterDialog*>(Screen->ActiveForm());
                      ASSERT_NE(dialog, nullptr);
                      Press(dialog->btnOK);
                    }},
                   {200, [] {
                      if (dynamic_cast<TcxFilterDialog*>(Screen->ActiveForm())) Key(VK_ESCAPE);
                    }},
                   CancelLeftDialogAt(2000)});
  view_->Filtering()->RunFilterDialog(Column(u"SURNAME"));
  EndScript();
  EXPECT_FALSE(leftOpen_);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(view_, nullptr);
}

}  // namespace
