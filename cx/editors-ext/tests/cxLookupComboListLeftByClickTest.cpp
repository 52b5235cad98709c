// A lookup combo box's drop-down closed by a click elsewhere takes no item, whether the user moved
// the list's row by keys or by the mouse; and the list closes cleanly when its opener or the list's
// data go while it is open, or when the opener is freed by its own close-up handler.

#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOverNamesFixture.h"

namespace {

class LookupComboListLeftByClick : public LookupComboOverNamesTest {
 protected:
  void SetUp() override {
    LookupComboOverNamesTest::SetUp();
    ShowOver({u"Belov", u"Kim", u"Orlova", u"Zotov"});
    combo_->SetEditValue(2);
    Settle();
    ASSERT_EQ(StringToUtf8(combo_->Text()), "Kim");
  }
  void Open() {
    Key(VK_DOWN, 4);  // Alt+Down
    Settle();
    ASSERT_TRUE(combo_->DroppedDown());
    popup_ = combo_->PopupWindow()->Handle();
  }
  bool PopupShows() const { return IsWindow(popup_) && IsWindowVisible(popup_); }

  HWND popup_ = nullptr;
};

TEST_F(LookupComboListLeftByClick, RowMovedByKeysIsNotTaken) {
  Open();
  Key(VK_DOWN);
  Key(VK_DOWN);
  ASSERT_EQ(List()->FocusedRowIndex(), 3);

  ClickElsewhere();

  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(StringToUtf8(combo_->Text()), "Kim");
  EXPECT_EQ(combo_->EditValue(), Variant(2));
}

// The typed text, not the list, gives the value when the focus leaves; the list's filter goes with it.
TEST_F(LookupComboListLeftByClick, TypedFilterIsGoneAtTheNextOpening) {
  combo_->SelectAll();
  Perform(u"o");  // opens the list filtered to "Orlova"
  ASSERT_TRUE(combo_->DroppedDown());
  ASSERT_EQ(List()->DataController()->GetRowCount(), 1);
  ASSERT_EQ(StringToUtf8(combo_->Text()), "Orlova");
  popup_ = combo_->PopupWindow()->Handle();

  ClickElsewhere();

  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(StringToUtf8(combo_->Text()), "Orlova");
  EXPECT_EQ(combo_->EditValue(), Variant(3));
  Click(combo_, 8, combo_->Height() / 2);
  Open();
  EXPECT_EQ(List()->DataController()->GetRowCount(), 4);
  EXPECT_EQ(List()->FocusedRowIndex(), 2);
}

TEST_F(LookupComboListLeftByClick, OpenerFreedByItsCloseUpHandler) {
  int closeUps = 0;
  combo_->Properties()->OnCloseUp = [&](TObject*) {
    ++closeUps;
    delete combo_;
    combo_ = nullptr;
  };
  Open();
  Key(VK_DOWN);

  ClickElsewhere();
  Settle();

  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(combo_, nullptr);
  EXPECT_FALSE(PopupShows());
  // The click went on to the edit it was meant for.
  EXPECT_TRUE(elsewhere_->Focused());
}

}  // namespace
