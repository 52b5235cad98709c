// An edit item's field freed while the user types in it (the item, its toolbar or the manager
// goes): the focus is not left on a dead window and the keys that follow reach the form.
#include <functional>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Records the keys that arrive at the form, to show that the keyboard still works after the field
// being typed in has gone.
class DxBarEditFreedWhileTypingTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    // With key preview the form also sees keys meant for a focused child, so a recorded key does
    // not prove where the focus is. The first test therefore checks GetFocus as well.
    form->SetKeyPreview(true);
    form->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) { formKeys.push_back(Key); };
  }
  TdxBarEdit* EditOn(TdxBar* Bar) {
    auto* edit = new TdxBarEdit(form);
    edit->SetCaption(u"Find");
    edit->SetCategory(0);
    edit->SetWidth(150);
    Bar->ItemLinks()->Add()->SetItem(edit);
    Pump();
    return edit;
  }
  std::vector<WORD> formKeys;
};

TEST_F(DxBarEditFreedWhileTypingTest, TheFocusComesBackToTheFormWhenTheFieldGoesUnderTheTyping) {
  struct Case {
    const char* name;
    std::function<void(TdxBar*, TdxBarEdit*)> free;
  };
  // Three owners of the field's window go in turn: the item with its link left to the bar, the
  // link with the item left alive, and the whole toolbar.
  const Case cases[] = {
      {"the item", [](TdxBar*, TdxBarEdit* Edit) { delete Edit; }},
      {"its link", [](TdxBar* Bar, TdxBarEdit*) { delete Bar->ItemLinks()->Items(0); }},
      {"the toolbar", [](TdxBar* Bar, TdxBarEdit*) { delete Bar; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TdxBar* bar = MakeFloatingBar(150, 150, {});
    TdxBarEdit* edit = EditOn(bar);
    ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
    // Taken while the field is alive, since its control may not be there to ask after the
    // deletion.
    HWND field = GetFocus();
    ASSERT_NE(field, form->Handle()) << "the field has the focus";
    Type(u"ab");
    ASSERT_EQ(String(u"ab"), edit->CurText());
    c.free(bar, edit);
    Pump();
    // Passes both when the window is destroyed and when it merely is hidden.
    EXPECT_FALSE(IsWindow(field) && IsWindowVisible(field)) << "no field is left on the screen";
    EXPECT_EQ(form->Handle(), GetFocus());
    EXPECT_EQ(nullptr, ActiveBarControl());
    formKeys.clear();
    Key('X');
    EXPECT_EQ(std::vector<WORD>{'X'}, formKeys) << "the next key reaches the form";
    // The toolbar case has already deleted the bar, and a second delete would be a double free.
    // The other cases remove it here so the next round starts without it.
    if (c.name != std::string("the toolbar")) delete bar;
    Pump();
  }
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarEditFreedWhileTypingTest, TheManagerFreedUnderTheTypingLeavesTheFormTakingKeys) {
  TdxBar* bar = MakeFloatingBar(150, 150, {});
  EditOn(bar);
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  Type(u"ab");
  delete manager;
  // Cleared at once so the fixture holds no dangling pointer. The test does not use the bar again
  // either.
  manager = nullptr;
  Pump();
  ClickAt(form->ClientToScreen(POINT{250, 250}));
  formKeys.clear();
  Key('X');
  EXPECT_EQ(std::vector<WORD>{'X'}, formKeys);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
