// An always shown editor while the column filter list filters its record away: the editor goes
// with its record, and opens again on the record the keyboard focuses next.
#include "cx/data/cxVariants.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridHeaderFilterButtonTestUtil.h"

namespace {

class CxGridAlwaysShownEditorWithFilterListTest : public CxGridHeaderFilterButtonTest {
 protected:
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  std::string EditText() {
    TcxCustomEdit* edit = Editing()->Edit();
    return Editing()->IsEditing() && edit ? StringToUtf8(VarToStr(edit->EditValue()))
                                          : std::string("<closed>");
  }
  // Chooses AEntry in CITY's dropped down list with a click.
  void ChooseCity(const char16_t* AEntry) {
    const POINT button = ButtonCenter(u"CITY");
    PressFilterButton(
        u"CITY",
        {{50, [this, button] { SimulateMouseUp(TSimButton::Left, At(view_->Site(), button.x, button.y)); }},
         {80, [this, AEntry] {
            TcxCustomInnerListBox* list = Popup()->ListBox();
            const RECT r = list->ItemRect(list->Items()->IndexOf(AEntry));
            SimulateClick(TSimButton::Left, At(list, r.left + 4, r.top + 4));
          }}});
  }
};

TEST_F(CxGridAlwaysShownEditorWithFilterListTest, TheEditorFollowsTheFocusedRecordTheFilterLeaves) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  FocusCell(1, u"SURNAME");
  ASSERT_EQ(EditText(), "Belov");

  ChooseCity(u"Oslo");
  ASSERT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Orlova", "Abramov", "Kim"}));
  EXPECT_EQ(EditText(), "<closed>") << "the edited record went with the filter";
  EXPECT_TRUE(view_->Site()->Focused()) << "the grid has the keyboard back after the list";
  Key(VK_DOWN);
  EXPECT_EQ(FocusedText(u"SURNAME"), "Orlova");
  EXPECT_EQ(EditText(), "Orlova") << "the next focused record shows its editor at once";

  ChooseCity(u"(All)");
  EXPECT_EQ(RowTexts(u"SURNAME").size(), 5u);
  EXPECT_EQ(FocusedText(u"SURNAME"), "Orlova");
  EXPECT_EQ(EditText(), "Orlova") << "a record the filter keeps keeps its editor";
}

}  // namespace
