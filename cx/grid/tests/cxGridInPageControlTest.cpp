// The table view's keys with the grid on a page of a page control, as the program's windows place
// it: the grid's own keys move in the grid, the keys it leaves alone reach the page control and the
// form, with an open editor and without one.
#include <gtest/gtest.h>

#include <functional>

#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class CxGridInPageControlTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    pages_ = Add<TPageControl>(form_, 0, 0, 390, 270);
    gridPage_ = NewPage(u"People");
    otherPage_ = NewPage(u"Other");
    grid_->SetParent(gridPage_);
    grid_->SetBounds(0, 0, 300, 150);
    nextOnPage_ = Add<TEdit>(gridPage_, 0, 160, 100, 24);
    Add<TEdit>(otherPage_, 0, 0, 100, 24);
    pages_->SetActivePage(gridPage_);
    ShowPlainRows(40, 90, 90, 300, 150);
    view_->DataController()->ChangeFocusedRowIndex(0);
    Pump();
  }
  TTabSheet* NewPage(const char16_t* ACaption) {
    auto* page = new TTabSheet(form_);
    page->SetPageControl(pages_);
    page->SetCaption(ACaption);
    return page;
  }
  // The focus on the surname of the first row, its editor open when asked.
  void FocusFirstSurname(bool AEditing) {
    pages_->SetActivePage(gridPage_);
    view_->Site()->SetFocus();
    Pump();
    view_->DataController()->ChangeFocusedRowIndex(0);
    view_->Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    if (AEditing) Key(VK_RETURN);
    ASSERT_EQ(view_->Controller()->IsEditing(), AEditing);
  }

  TPageControl* pages_ = nullptr;
  TTabSheet* gridPage_ = nullptr;
  TTabSheet* otherPage_ = nullptr;
  TEdit* nextOnPage_ = nullptr;
};

TEST_F(CxGridInPageControlTest, TheGridsKeysStayInTheGridAndTheOthersReachThePages) {
  const struct {
    const char* name;
    UINT key, modifiers;
    bool editing;
    std::function<void()> expect;
  } cases[] = {
      {"Down", VK_DOWN, 0, false,
       [this] {
         EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 1);
         EXPECT_EQ(pages_->ActivePage(), gridPage_);
       }},
      {"Down while editing", VK_DOWN, 0, true,
       [this] {
         EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 1);
         EXPECT_EQ(pages_->ActivePage(), gridPage_);
       }},
      {"Ctrl+Tab", VK_TAB, 2, false, [this] { EXPECT_EQ(pages_->ActivePage(), otherPage_); }},
      {"Ctrl+Tab while editing", VK_TAB, 2, true, [this] { EXPECT_EQ(pages_->ActivePage(), otherPage_); }},
      {"Ctrl+Shift+Tab", VK_TAB, 2 | 1, false, [this] { EXPECT_EQ(pages_->ActivePage(), otherPage_); }},
      {"Tab leaves the grid", VK_TAB, 0, false,
       [this] {
         EXPECT_TRUE(nextOnPage_->Focused());
         EXPECT_EQ(pages_->ActivePage(), gridPage_);
       }},
      {"Esc while editing", VK_ESCAPE, 0, true,
       [this] {
         EXPECT_FALSE(view_->Controller()->IsEditing());
         EXPECT_TRUE(view_->Site()->Focused());
         EXPECT_EQ(pages_->ActivePage(), gridPage_);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FocusFirstSurname(c.editing);
    Key(c.key, c.modifiers);
    c.expect();
    if (view_->Controller()->IsEditing()) Key(VK_ESCAPE);
    EXPECT_EQ(RowTexts(u"SURNAME").front(), "Orlova") << "no key changed the data";
  }
}

}  // namespace
