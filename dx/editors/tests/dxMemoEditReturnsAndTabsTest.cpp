// The memo's WantReturns and WantTabs: whether Enter breaks a line or reaches the window behind
// (a host, or a form's default button) and whether Tab is typed into the text or left to the host.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace memo_edit_returns_tabs {

class DxMemoEditReturnsAndTabsTest : public DxEditorsTest {
 protected:
  // The caller's settings are applied before the text is given, and Ctrl+End leaves the caret
  // behind "ab" with nothing selected, so a typed break or tab is added at the end and replaces
  // nothing.
  TdxInplaceMemoEdit* ShowMemo(const std::function<void(TdxInplaceMemoEdit*)>& SetUp) {
    auto* memo = ShowOnNewHost<TdxInplaceMemoEdit>(SetUp, RECT{10, 10, 160, 110});
    memo->SetWholeText(u"ab");
    Key(VK_END, 2);
    return memo;
  }
  static bool Has(const std::vector<WORD>& Keys, WORD Key) {
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
  }
};

TEST_F(DxMemoEditReturnsAndTabsTest, EnterBreaksALineOnlyWhenReturnsAreWanted) {
  for (bool wantReturns : {true, false}) {
    SCOPED_TRACE(wantReturns);
    auto* memo = ShowMemo([&](TdxInplaceMemoEdit* m) { m->SetWantReturns(wantReturns); });
    Key(VK_RETURN);
    EXPECT_EQ(memo->Text(), wantReturns ? u"ab\r\n" : u"ab");
    // The key goes to one side only: it is handed over exactly when it was not typed into the
    // text.
    EXPECT_EQ(Has(shownHost_->KeysHandedOver, VK_RETURN), !wantReturns) << "the host hears Enter instead";
    // Frees the whole form, the memo and its host included, so the next pass starts with new ones;
    // the memo pointer is dead after this.
    FreeForm(GetParentForm(memo));
  }
}

TEST_F(DxMemoEditReturnsAndTabsTest, EnterWithoutReturnsPressesTheFormsDefaultButton) {
  TForm* form = MakeForm();
  // The memo sits directly on a form, with no host to take the key, so an unwanted Enter reaches
  // the form's default button.
  auto* memo = new TdxInplaceMemoEdit(form);
  memo->SetParent(form);
  memo->SetBounds(10, 10, 150, 100);
  memo->SetWantReturns(false);
  auto* ok = new TButton(form);
  ok->SetParent(form);
  ok->SetBounds(10, 150, 75, 25);
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  Pump();
  memo->SetFocus();
  Pump();
  Type("x");
  Key(VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(memo->Text(), u"x");
  // Switched on the shown memo: the next Enter must break the line at once, and the click count
  // staying at 1 shows that the button no longer gets it.
  memo->SetWantReturns(true);
  Key(VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(memo->Text(), u"x\r\n");
}

TEST_F(DxMemoEditReturnsAndTabsTest, TabIsTypedOnlyWhenTabsAreWanted) {
  for (bool wantTabs : {true, false}) {
    SCOPED_TRACE(wantTabs);
    auto* memo = ShowMemo([&](TdxInplaceMemoEdit* m) { m->SetWantTabs(wantTabs); });
    Key(VK_TAB);
    EXPECT_EQ(memo->Text(), wantTabs ? u"ab\t" : u"ab");
    EXPECT_EQ(Has(shownHost_->KeysHandedOver, VK_TAB), !wantTabs);
    // Reporting is checked only for a Tab the memo keeps; one it does not keep is covered by the
    // handed-over check.
    if (wantTabs) {
      EXPECT_TRUE(Has(shownHost_->KeysReported, VK_TAB)) << "the host is told of the key it does not get";
    }
    FreeForm(GetParentForm(memo));
  }
}

}  // namespace memo_edit_returns_tabs
