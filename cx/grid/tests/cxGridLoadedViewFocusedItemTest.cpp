// A table view read from a form file, or assigned from another, gives the focus to its first column
// that can take it, so that typing into the shown grid searches at once.
#include "cx/data/cxDataStorage.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace {

// Makes the text of a form with a table view, reads it into a new form and checks which column has
// the focus there. LoadedViewFormText writes the text and ReadView finds the view in the read form
// by name. No rows are put in before writing, so FillThirdColumn adds them when a test needs
// something to search.
class CxGridLoadedViewFocusedItemTest : public CxControlsTest {
 protected:
  // The text of a form whose grid shows view "TV" with three text columns: the first may not take
  // the focus, the second is hidden.
  String LoadedViewFormText(bool ACellSelect) {
    TForm* source = MakeForm(40, 40, 400, 300);
    source->SetName(S("LoadedForm"));
    auto* grid = new TcxGrid(source);
    grid->SetName(S("Grid1"));
    grid->SetParent(source);
    grid->SetBounds(0, 0, 380, 260);
    auto* view = new TcxGridTableView(source);
    view->SetName(S("TV"));
    grid->AddChildComponent(view);
    auto* level = grid->RootLevel()->AddLevel();
    level->SetName(S("L1"));
    level->SetGridView(view);
    for (const char16_t* name : {u"C0", u"C1", u"C2"}) {
      TcxGridColumn* column = view->CreateColumn();
      column->SetName(name);
      column->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    }
    // Column 0 refuses the focus and column 1 is hidden, which leaves column 2; picking simply the
    // first column, or the first visible one, would give index 0.
    view->Columns(0)->Options()->SetFocusing(false);
    view->Columns(1)->SetVisible(false);
    view->OptionsBehavior()->SetIncSearch(true);
    view->OptionsSelection()->SetCellSelect(ACellSelect);
    const String text = FormText(source);
    Forget(source);
    // The source form is gone before the text is read, so the view read later can share nothing
    // with it.
    delete source;
    return text;
  }

  // AForm is set even when no view is found; the result is then null, so callers check it first.
  TcxGridTableView* ReadView(const String& AText, TForm*& AForm) {
    AForm = MakeForm(40, 40, 400, 300);
    ReadFormText(AText, AForm);
    return dynamic_cast<TcxGridTableView*>(AForm->FindComponent(u"TV"));
  }

  static void FillThirdColumn(TcxGridTableView* AView, std::initializer_list<const char16_t*> AValues) {
    TcxCustomDataController* data = AView->DataController();
    // Each of the three columns gets a value type but only column 2 gets values, so a search can
    // find a match only there.
    for (int c = 0; c < 3; ++c) data->ChangeValueTypeClass(c, TcxWideStringValueType::Class());
    data->SetRecordCount(static_cast<int>(AValues.size()));
    int r = 0;
    for (const char16_t* value : AValues) data->SetValue(r++, 2, Variant(String(value)));
  }
};

TEST_F(CxGridLoadedViewFocusedItemTest, TheFirstColumnThatMayTakeTheFocusHasItAndTypingSearchesIt) {
  TForm* form = nullptr;
  TcxGridTableView* view = ReadView(LoadedViewFormText(true), form);
  ASSERT_NE(view, nullptr);
  // Checked before there are rows and before the form is shown, so the focus must come from
  // reading alone.
  EXPECT_EQ(view->Controller()->FocusedItem(), view->Columns(2));

  FillThirdColumn(view, {u"apple", u"banana", u"cherry"});
  form->Show();
  Pump();
  view->Site()->SetFocus();
  // The search starts on apple at row 0; banana does not begin with the typed letter, so reaching
  // cherry means moving to row 2.
  view->DataController()->ChangeFocusedRowIndex(0);
  Pump();
  Key('C');
  String text;
  view->DataController()->GetDisplayText(view->DataController()->GetFocusedRecordIndex(), 2, text);
  EXPECT_EQ(text, String(u"cherry")) << "the typed letter searched the focused column";
}

TEST_F(CxGridLoadedViewFocusedItemTest, WithoutCellSelectionNoColumnHasTheFocus) {
  TForm* form = nullptr;
  TcxGridTableView* view = ReadView(LoadedViewFormText(false), form);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Controller()->FocusedItem(), nullptr);
}

TEST_F(CxGridLoadedViewFocusedItemTest, AnAssignedViewFocusesItsFirstColumnThatMayTakeIt) {
  TForm* form = nullptr;
  TcxGridTableView* loaded = ReadView(LoadedViewFormText(true), form);
  ASSERT_NE(loaded, nullptr);
  auto* copy = new TcxGridTableView(form);
  copy->Assign(loaded);
  ASSERT_EQ(copy->ColumnCount(), 3);
  // The copy has no level or grid, so Assign alone must give the focus, and to the copy's own
  // column, not the loaded view's.
  EXPECT_EQ(copy->Controller()->FocusedItem(), copy->Columns(2));
}

}  // namespace
