// The customization form as a user meets it: where it opens, which columns it lists and in which
// order, how its list follows changes made while it is shown, closing it from the keyboard, and
// presses on its items that must not start a drag.
#include <gtest/gtest.h>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

class GridOutsideCustomizationFormTest : public CxShownTableTest {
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

TEST_F(GridOutsideCustomizationFormTest, OpensAtTheGridsCornerListingHiddenColumnsByCaption) {
  ShowFour();
  view_->Columns(0)->SetCaption(u"Zeta");
  view_->Columns(1)->SetCaption(u"Alpha");
  view_->Columns(2)->SetCaption(u"Mid");
  view_->Columns(0)->SetVisible(false);
  view_->Columns(1)->SetVisible(false);
  view_->Columns(2)->SetVisible(false);
  view_->Columns(2)->SetHidden(true);
  int notified = 0;
  view_->OnCustomization = [&](TObject*) { ++notified; };
  Open();
  ASSERT_NE(Form(), nullptr);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(Form()->Visible());
  EXPECT_EQ(Listed(), (std::vector<String>{u"Alpha", u"Zeta"}));
  RECT bounds{};
  GetWindowRect(Form()->Handle(), &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 180);
  EXPECT_EQ(bounds.bottom - bounds.top, 300);
  const POINT corner = grid_->ClientToScreen(POINT{grid_->ClientWidth(), grid_->ClientHeight()});
  EXPECT_EQ(bounds.right, corner.x);
  EXPECT_EQ(bounds.bottom, corner.y);
  EXPECT_TRUE(Form()->ColumnsPage()->TabVisible());
  EXPECT_EQ(Form()->Caption(), u"Customization");
  EXPECT_EQ(Form()->ColumnsPage()->Caption(), u"Columns");
}

TEST_F(GridOutsideCustomizationFormTest, ListFollowsChangesMadeWhileShown) {
  ShowFour();
  view_->Columns(3)->SetVisible(false);
  Open();
  EXPECT_EQ(Listed(), (std::vector<String>{u"C3"}));
  view_->Columns(0)->SetVisible(false);
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{u"C0", u"C3"}));
  view_->Columns(3)->SetHidden(true);
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{u"C0"}));
  view_->Columns(3)->SetHidden(false);
  view_->Columns(3)->SetCaption(u"A3");
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{u"A3", u"C0"}));
  // The list shows the new caption on screen too: a repaint draws nothing new.
  const std::vector<TColor> shown = ScreenPixels(List(), List()->ClientRect());
  List()->Invalidate();
  List()->Update();
  EXPECT_EQ(ScreenPixels(List(), List()->ClientRect()), shown);
  // A column freed while listed leaves the list.
  delete view_->Columns(0);
  Pump();
  EXPECT_EQ(Listed(), (std::vector<String>{u"A3"}));
  // C1, C2, A3 are left; showing A3 empties the list.
  view_->Columns(2)->SetVisible(true);
  Pump();
  EXPECT_TRUE(Listed().empty());
}

TEST_F(GridOutsideCustomizationFormTest, WithoutColumnMovingTheColumnsTabIsNotShown) {
  ShowFour();
  view_->OptionsCustomize()->SetColumnMoving(false);
  view_->Columns(1)->SetVisible(false);
  Open();
  ASSERT_NE(Form(), nullptr);
  EXPECT_FALSE(Form()->ColumnsPage()->TabVisible());
}

TEST_F(GridOutsideCustomizationFormTest, ClosedFromTheKeyboardTurnsCustomizationOffAndTells) {
  ShowFour();
  view_->Columns(1)->SetVisible(false);
  int notified = 0;
  view_->OnCustomization = [&](TObject*) { ++notified; };
  Open();
  ASSERT_NE(Form(), nullptr);
  // The user clicks into the form's list, then closes it with Alt+F4.
  const RECT item = List()->ItemRect(0);
  Click(List(), 10, (item.top + item.bottom) / 2);
  Key(VK_F4, 4);
  Pump();
  EXPECT_FALSE(Controller()->Customization());
  EXPECT_EQ(Form(), nullptr);
  EXPECT_EQ(notified, 2);
  EXPECT_FALSE(view_->Columns(1)->Visible());
  // Open again: a new form with the same list.
  Open();
  EXPECT_EQ(Listed(), (std::vector<String>{u"C1"}));
  EXPECT_EQ(notified, 3);
}

TEST_F(GridOutsideCustomizationFormTest, PressesThatStayPutOrColumnsThatCannotMoveStartNoDrag) {
  ShowFour();
  view_->Columns(1)->SetVisible(false);
  view_->Columns(2)->SetVisible(false);
  view_->Columns(2)->Options()->SetMoving(false);
  Open();
  ASSERT_EQ(Listed(), (std::vector<String>{u"C1", u"C2"}));
  TListBox* list = List();
  const RECT first = list->ItemRect(0), second = list->ItemRect(1);
  const int y0 = (first.top + first.bottom) / 2, y1 = (second.top + second.bottom) / 2;
  // Pressed and released in place.
  MoveTo(list, 10, y0);
  Down(list, 10, y0);
  Up(list, 10, y0);
  EXPECT_FALSE(Controller()->IsDragging());
  // Moved a pixel, within the drag-detect area.
  Down(list, 10, y0);
  MoveTo(list, 11, y0);
  EXPECT_FALSE(Controller()->IsDragging());
  Up(list, 11, y0);
  // A column that may not move stays in the list however far it is pulled.
  MoveTo(list, 10, y1);
  Down(list, 10, y1);
  MoveTo(list, 10, y1 + 20);
  MoveTo(list, -150, y1 + 20);
  EXPECT_FALSE(Controller()->IsDragging());
  Up(list, -150, y1 + 20);
  EXPECT_FALSE(view_->Columns(2)->Visible());
  EXPECT_FALSE(view_->Columns(1)->Visible());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GridOutsideCustomizationFormTest, DraggedIntoTheHeaderShowsTheColumnThereAndLeavesTheList) {
  ShowFour();
  TcxGridColumn* dragged = view_->Columns(3);
  dragged->SetVisible(false);
  int posChanged = 0;
  view_->OnColumnPosChanged = [&](TcxGridTableView*, TcxGridColumn* AColumn) {
    if (AColumn == dragged) ++posChanged;
  };
  Open();
  TListBox* list = List();
  const RECT item = list->ItemRect(0);
  const int y = (item.top + item.bottom) / 2;
  MoveTo(list, 10, y);
  Down(list, 10, y);
  MoveTo(list, 20, y + 10);
  EXPECT_TRUE(Controller()->IsDragging());
  // Over the left half of the first header: the column goes first.
  const RECT h = Header(0)->Bounds;
  const POINT target = At(view_->Site(), h.left + 5, (h.top + h.bottom) / 2);
  for (int step = 1; step <= 4; ++step) {
    const POINT from = At(list, 20, y + 10);
    SimulateMouseMove(
        POINT{from.x + (target.x - from.x) * step / 4, from.y + (target.y - from.y) * step / 4});
    Pump();
  }
  SimulateMouseUp(TSimButton::Left, target);
  Pump();
  EXPECT_FALSE(Controller()->IsDragging());
  EXPECT_TRUE(dragged->Visible());
  EXPECT_EQ(dragged->VisibleIndex(), 0);
  EXPECT_EQ(dragged->Index(), 0);
  EXPECT_EQ(posChanged, 1);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GridOutsideCustomizationFormTest, EscCutsADragOutOfTheListShort) {
  ShowFour();
  view_->Columns(3)->SetVisible(false);
  Open();
  TListBox* list = List();
  const RECT item = list->ItemRect(0);
  const int y = (item.top + item.bottom) / 2;
  MoveTo(list, 10, y);
  Down(list, 10, y);
  MoveTo(list, 20, y + 10);
  ASSERT_TRUE(Controller()->IsDragging());
  const RECT h = Header(0)->Bounds;
  MoveTo(view_->Site(), h.left + 5, (h.top + h.bottom) / 2);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Controller()->IsDragging());
  Up(view_->Site(), h.left + 5, (h.top + h.bottom) / 2);
  EXPECT_FALSE(view_->Columns(3)->Visible());
  EXPECT_EQ(Listed(), (std::vector<String>{u"C3"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GridOutsideCustomizationFormTest, FormClosedInTheMiddleOfADragOutOfItsList) {
  ShowFour();
  TcxGridColumn* dragged = view_->Columns(3);
  dragged->SetVisible(false);
  Open();
  TListBox* list = List();
  const RECT item = list->ItemRect(0);
  const int y = (item.top + item.bottom) / 2;
  MoveTo(list, 10, y);
  Down(list, 10, y);
  MoveTo(list, 20, y + 10);
  ASSERT_TRUE(Controller()->IsDragging());
  // The form goes while its item is dragged (Alt+F4 reaches the active form).
  Key(VK_F4, 4);
  EXPECT_EQ(Form(), nullptr);
  const RECT h = Header(0)->Bounds;
  MoveTo(view_->Site(), h.left + 5, (h.top + h.bottom) / 2);
  MoveTo(view_->Site(), h.left + 6, (h.top + h.bottom) / 2);
  Up(view_->Site(), h.left + 6, (h.top + h.bottom) / 2);
  Pump();
  EXPECT_FALSE(Controller()->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);
  // The screen holds no leftover of the moving image: a repaint draws nothing new.
  const RECT r = view_->Site()->ClientRect();
  const std::vector<TColor> shown = ScreenPixels(view_->Site(), r);
  view_->Site()->Invalidate();
  view_->Site()->Update();
  EXPECT_EQ(ScreenPixels(view_->Site(), r), shown);
}

TEST_F(GridOutsideCustomizationFormTest, ViewFreedWhileTheFormIsShownTakesTheFormAlong) {
  ShowFour();
  view_->Columns(1)->SetVisible(false);
  Open();
  ASSERT_NE(Form(), nullptr);
  const HWND formWindow = Form()->Handle();
  delete view_;
  view_ = nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(formWindow));
}

TEST_F(GridOutsideCustomizationFormTest, PressedItemWhoseColumnGoesStartsNoDragOfAnother) {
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

TEST_F(GridOutsideCustomizationFormTest, PressedItemWhoseColumnIsShownStartsNoDragOfAnother) {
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

TEST_F(GridOutsideCustomizationFormTest, CancelModeForgetsThePressedItem) {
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
