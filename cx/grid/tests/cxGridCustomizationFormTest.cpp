// The customization form: which columns it lists and in what order, its "Columns" tab, its place
// at the grid's bottom-right corner, and closing it by hand.
#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"
#include "cx/foundation/cxLookAndFeels.h"
#include "platform/forms/Colors.h"

// Opens and closes the form through the controller and checks its contents, its place and how it
// is drawn. Each test turns customization on itself, and Listed() works only while it is on, since
// the controller has no form afterwards. The tests that loop over settings close the form at the
// end of each pass, so that the next one opens a new form under the new setting.
class CxGridCustomizationFormTest : public CxGridControllerTest {
 protected:
  std::vector<std::string> Listed() {
    std::vector<std::string> texts;
    TStrings* items = Controller()->CustomizationForm()->ItemsListBox()->Items();
    for (int i = 0; i < items->Count(); ++i) texts.push_back(StringToUtf8(items->Strings(i)));
    return texts;
  }
};

TEST_F(CxGridCustomizationFormTest, ListsTheColumnsOutOfTheHeaderSortedByCaptionButNotHiddenOnes) {
  // By field name the later order would be CITY, ID, NOSUCH. The Cyrillic caption sorts after the
  // Latin ones and moves this column to the end, which tells the two orders apart.
  Column(u"CITY")->SetCaption(u"Город");
  Controller()->SetCustomization(true);
  EXPECT_EQ(Listed(), std::vector<std::string>{"NOSUCH"}) << "a new view with one column made invisible";
  Column(u"ID")->SetVisible(false);
  Column(u"CITY")->SetVisible(false);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"ID", "NOSUCH", "Город"})) << "sorted by caption, not by index";
  Column(u"NOSUCH")->SetHidden(true);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"ID", "Город"})) << "a hidden column is never listed";
  Column(u"ID")->SetVisible(true);
  EXPECT_EQ(Listed(), std::vector<std::string>{"Город"}) << "a visible column is not listed";
  delete Column(u"CITY");
  EXPECT_TRUE(Listed().empty()) << "a removed column leaves the list";
}

TEST_F(CxGridCustomizationFormTest, TheColumnsTabNeedsColumnMoving) {
  for (bool moving : {true, false}) {
    view_->OptionsCustomize()->SetColumnMoving(moving);
    Controller()->SetCustomization(true);
    TcxGridTableCustomizationForm* form = Controller()->CustomizationForm();
    EXPECT_EQ(form->ColumnsPage()->TabVisible(), moving);
    EXPECT_EQ(form->ColumnsPage()->Caption(), u"Columns");
    EXPECT_EQ(form->Caption(), u"Customization");
    Controller()->SetCustomization(false);
  }
}

TEST_F(CxGridCustomizationFormTest, StandsAtTheGridsBottomRightCornerAndClosingItEndsCustomization) {
  int notified = 0;
  // The event fires on opening and on closing alike, so the count goes from 1 to 2 by the end.
  view_->OnCustomization = [&](TObject*) { ++notified; };
  Controller()->SetCustomization(true);
  EXPECT_EQ(notified, 1);
  TcxGridTableCustomizationForm* form = Controller()->CustomizationForm();
  ASSERT_NE(form, nullptr);
  const RECT client = grid_->ClientRect();
  // The form's bounds are in screen coordinates, so the grid's corner is converted. Right and
  // bottom are exclusive in both rectangles, so they match without an adjustment of one.
  const POINT corner = grid_->ClientToScreen(POINT{client.right, client.bottom});
  EXPECT_EQ(form->BoundsRect().right, corner.x);
  EXPECT_EQ(form->BoundsRect().bottom, corner.y);
  EXPECT_EQ(form->Width(), 180);
  EXPECT_EQ(form->Height(), 300);
  EXPECT_TRUE(form->Visible());
  form->Close();
  Pump();
  EXPECT_FALSE(Controller()->Customization()) << "closing the form by hand ends customization";
  EXPECT_EQ(Controller()->CustomizationForm(), nullptr);
  EXPECT_EQ(notified, 2);
}

TEST_F(CxGridCustomizationFormTest, ListWithoutBorderDrawsASunkenOneOfItsOwn) {
  int borderless = 0;
  for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat}) {
    grid_->LookAndFeel()->SetKind(kind);
    Controller()->SetCustomization(true);
    Pump();
    TcxCustomGridTableItemsListBox* list = Controller()->CustomizationForm()->ItemsListBox();
    // Only a list without a border of its own draws the sunken one. Other looks are skipped, but
    // customization is still ended first.
    if (list->BorderStyle() != bsNone) {
      Controller()->SetCustomization(false);
      continue;
    }
    ++borderless;
    RECT window;
    GetWindowRect(list->Handle(), &window);
    const POINT origin = list->ClientToScreen(POINT{0, 0});
    EXPECT_EQ(origin.x - window.left, 1) << kind;
    EXPECT_EQ(origin.y - window.top, 1) << kind;
    // One pixel on each side makes 2 in all, so nothing else, such as a scroll bar, may take width
    // from the client area.
    EXPECT_EQ(window.right - window.left - list->ClientWidth(), 2) << kind;
    EXPECT_EQ(window.bottom - window.top - list->ClientHeight(), 2) << kind;
    // The middle of each edge keeps clear of the corners, where the shadow and highlight colours
    // meet.
    const int middleX = (window.left + window.right) / 2, middleY = (window.top + window.bottom) / 2;
    HDC dc = GetDC(nullptr);
    const COLORREF top = GetPixel(dc, middleX, window.top), left = GetPixel(dc, window.left, middleY);
    // The window's right and bottom lie one past its last pixel: a window from 100 to 200 has its
    // last column at 199.
    const COLORREF bottom = GetPixel(dc, middleX, window.bottom - 1), right = GetPixel(dc, window.right - 1, middleY);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(top, ColorToRGB(clBtnShadow)) << kind;
    EXPECT_EQ(left, ColorToRGB(clBtnShadow)) << kind;
    EXPECT_EQ(bottom, ColorToRGB(clBtnHighlight)) << kind;
    EXPECT_EQ(right, ColorToRGB(clBtnHighlight)) << kind;
    Controller()->SetCustomization(false);
  }
  // Without this the test would pass with nothing checked if each look gave the list a border.
  EXPECT_GT(borderless, 0) << "some look draws headers with borders of one pixel";
}
