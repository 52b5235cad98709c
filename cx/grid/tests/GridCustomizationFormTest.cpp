// A press on an item of the customization form's list that must not start a drag: its column
// freed or shown while the button is held, or the press cut short by a cancel-mode message.
#include <gtest/gtest.h>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

class GridCustomizationFormTest : public CxShownTableTest {
 protected:
  TcxGridTableCustomizationForm* Form() { return Controller()->CustomizationForm(); }
  TListBox* List() { return Form() ? Form()->ItemsListBox() : nullptr; }
  std::vector<String> Listed() {
    std::vector<String> texts;
    if (!List()) return texts;
    for (int i = 0; i < List()->Items()->Count(); ++i) texts.push_back(List()->Items()->Strings(i));
    return texts;
  }
  void Open() {
    Controller()->SetCustomization(true);
    Pump();
  }
  // Four columns C0..C3 of which the caller hides some.
  void ShowFour() { ShowTable(4, {{u"a", u"b", u"c", u"d"}, {u"e", u"f", u"g", u"h"}}, 600, 300); }
};

TEST_F(GridCustomizationFormTest, PressedItemWhoseColumnGoesStartsNoDragOfAnother) {
  ShowFour();
  view_->Columns(1)->SetVisible(false);
  view_->Columns(2)->SetVisible(false);
  Open();
  ASSERT_EQ(Listed(), (std::vector<String>{u"C1", u"C2"}));
  TListBox* list = List();
  const RECT second = list->ItemRect(1);
  const int y = (second.top + second.bottom) / 2;
  MoveTo(list, 10, y);
  Down(list, 10, y);
  // The pressed column goes while the button is held.
  delete view_->Columns(2);
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{u"C1"}));
  MoveTo(list, 20, y + 10);
  MoveTo(list, 30, y + 20);
  EXPECT_FALSE(Controller()->IsDragging());
  Up(list, 30, y + 20);
  EXPECT_FALSE(view_->Columns(1)->Visible());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GridCustomizationFormTest, PressedItemWhoseColumnIsShownStartsNoDragOfAnother) {
  ShowFour();
  view_->Columns(1)->SetVisible(false);
  view_->Columns(2)->SetVisible(false);
  Open();
  TListBox* list = List();
  const RECT first = list->ItemRect(0);
  const int y = (first.top + first.bottom) / 2;
  MoveTo(list, 10, y);
  Down(list, 10, y);
  // C1 comes back into the header while its item is pressed: C2 moves up to its place.
  view_->Columns(1)->SetVisible(true);
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{u"C2"}));
  MoveTo(list, 20, y + 10);
  MoveTo(list, 30, y + 20);
  const bool dragging = Controller()->IsDragging();
  Key(VK_ESCAPE);
  Up(list, 30, y + 20);
  EXPECT_FALSE(dragging) << "the press was on C1, not on C2";
  EXPECT_FALSE(view_->Columns(2)->Visible());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GridCustomizationFormTest, CancelModeForgetsThePressedItem) {
  ShowFour();
  view_->Columns(1)->SetVisible(false);
  Open();
  TListBox* list = List();
  const RECT first = list->ItemRect(0);
  const int y = (first.top + first.bottom) / 2;
  MoveTo(list, 10, y);
  Down(list, 10, y);
  // What the system sends when another window takes the mouse.
  SendMessage(list->Handle(), WM_CANCELMODE, 0, 0);
  Pump();
  MoveTo(list, 20, y + 10);
  MoveTo(list, 30, y + 20);
  const bool dragging = Controller()->IsDragging();
  Key(VK_ESCAPE);
  Up(list, 30, y + 20);
  EXPECT_FALSE(dragging);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
