// The customization form while it is shown: its list follows the columns' visibility, never offers the
// preview column, measures its items as header cells, and goes with the view.
#include <gtest/gtest.h>

#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace {

// Opens the form in SetUp and then changes the columns, the preview and the view beneath it. The
// list is read straight after each change with no messages pumped in between, so the refill has to
// happen within the change itself. The size checks measure text on the view's own canvas and
// compare the result with what the form reports.
class CxGridCustomizationFormRefillTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    // The caption now differs from the field name, so the expected lists show that captions are
    // listed, while Column() still finds the column by NOSUCH.
    Column(u"NOSUCH")->SetCaption(u"Nosuch");
    view_->Controller()->SetCustomization(true);
    Pump();
    // A fatal failure here keeps the test body from running, and the bodies use the form without
    // checking it.
    ASSERT_NE(view_->Controller()->CustomizationForm(), nullptr);
  }
  std::vector<std::string> RefillListed() {
    std::vector<std::string> listed;
    TStrings* items = view_->Controller()->CustomizationForm()->ItemsListBox()->Items();
    for (int i = 0; i < items->Count(); ++i) listed.push_back(StringToUtf8(items->Strings(i)));
    return listed;
  }
};

TEST_F(CxGridCustomizationFormRefillTest, TheShownListFollowsVisibilityHiddenAndThePreview) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(RefillListed(), Names({"Nosuch"}));
  Column(u"CITY")->SetVisible(false);
  EXPECT_EQ(RefillListed(), Names({"CITY", "Nosuch"}));
  Column(u"NOSUCH")->SetHidden(true);
  EXPECT_EQ(RefillListed(), Names({"CITY"}));
  Column(u"NOSUCH")->SetHidden(false);
  EXPECT_EQ(RefillListed(), Names({"CITY", "Nosuch"}));
  // The preview column is no column: the form never offers it, visible or not.
  view_->Preview()->SetColumn(Column(u"CITY"));
  view_->Preview()->SetVisible(true);
  EXPECT_EQ(RefillListed(), Names({"Nosuch"}));
  Column(u"CITY")->SetVisible(true);
  EXPECT_EQ(RefillListed(), Names({"Nosuch"}));
  view_->Preview()->SetColumn(nullptr);
  Column(u"CITY")->SetVisible(false);
  EXPECT_EQ(RefillListed(), Names({"CITY", "Nosuch"}));
  // A removed column leaves the list.
  delete Column(u"NOSUCH");
  EXPECT_EQ(RefillListed(), Names({"CITY"}));
}

TEST_F(CxGridCustomizationFormRefillTest, TheFormIsCaptionedAndItsItemsAreOneHeaderLineHigh) {
  TcxGridTableCustomizationForm* form = view_->Controller()->CustomizationForm();
  EXPECT_EQ(StringToUtf8(form->Caption()), "Customization");
  EXPECT_EQ(StringToUtf8(form->ColumnsPage()->Caption()), "Columns");
  EXPECT_EQ(form->Font()->Name(), grid_->Font()->Name());
  EXPECT_EQ(form->Font()->Height(), grid_->Font()->Height());
  TcxCanvas* canvas = view_->ViewInfo()->Canvas();
  // TextHeight measures with the font the canvas holds at that moment, so the font is assigned
  // before each measurement. The division drops the remainder: a height of 16 gives a margin of 2.
  canvas->Font()->Assign(form->Font());
  EXPECT_EQ(form->Margin(), canvas->TextHeight(u"Qq") / 6);
  const RECT client = form->ClientRect();
  const RECT pages = form->PageControl()->BoundsRect();
  EXPECT_EQ(pages.left, client.left + form->Margin());
  EXPECT_EQ(pages.bottom, client.bottom - form->Margin());
  TcxCustomGridTableItemsListBox* list = form->ItemsListBox();
  canvas->Font()->Assign(list->Font());
  // With a text height of 13 and a border of 2, an item is 13 + 4 + 4 = 21 high.
  EXPECT_EQ(list->ItemHeight(), canvas->TextHeight(u"Qq") + 2 * view_->LookAndFeelPainter()->GetHeaderBorderSize() + 4);
}

TEST_F(CxGridCustomizationFormRefillTest, FreeingTheViewClosesTheShownForm) {
  TcxGridTableCustomizationForm* form = view_->Controller()->CustomizationForm();
  // The handle is kept because the form must not be used after the view is deleted, whereas
  // IsWindow can still be asked about an old handle.
  const HWND window = form->Handle();
  delete view_;
  view_ = nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
