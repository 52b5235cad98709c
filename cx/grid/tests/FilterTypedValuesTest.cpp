// Values typed into a filter control's value editor through the input queue: a Cyrillic first
// character opens the editor with it, typing elsewhere opens nothing, the wildcards can be typed
// only for like, and a numeric item's empty text is a blank while a word is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/tests/cxFilterControlFixture.h"

class FilterTypedValuesTest : public FilterControlTest {
 protected:
  // Root AND: Name equals "Ann" (row 1), Age equals 3 (row 2), Name like "%n" (row 3).
  void SetUp() override {
    FilterControlTest::SetUp();
    TcxFilterCriteriaItemList* root = ViewFilter()->Root();
    root->AddItem(name_, foEqual, Variant(String(u"Ann")), u"Ann");
    root->AddItem(age_, foEqual, Variant(3), u"3");
    root->AddItem(name_, foLike, Variant(String(u"%n")), u"%n");
    Link();
    Show();
    filter_->SetFocus();
    Pump();
    ASSERT_EQ(filter_->RowCount(), 4);
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(E.Message()); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    FilterControlTest::TearDown();
  }

  // From the root's boolean operator down to a row, then right to its first value.
  void FocusValueOf(int ARow) {
    for (int i = 0; i < ARow; ++i) Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    ASSERT_EQ(filter_->FocusedRow(), filter_->Rows(ARow));
    ASSERT_EQ(filter_->FocusedPart(), fhtValue);
  }
  static void Type(const String& AText) {
    SimulateText(AText);
    Pump();
  }
  String EditorText() const {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(filter_->ValueEditor());
    return edit ? edit->Text() : String(u"<no editor>");
  }
  String StoredValue(int ARow) const { return VarToStr(Condition(ARow)->Values()[0].Value); }

  std::vector<String> errors_;
};

TEST_F(FilterTypedValuesTest, ACyrillicLetterTypedOnAValueOpensTheEditorWithIt) {
  FocusValueOf(1);
  Type(u"Ж");
  ASSERT_NE(filter_->ValueEditor(), nullptr);
  EXPECT_EQ(filter_->EditingMode(), femValue);
  EXPECT_EQ(EditorText(), u"Ж");
  Type(u"ёлка");
  Key(VK_RETURN);
  EXPECT_EQ(filter_->ValueEditor(), nullptr);
  EXPECT_EQ(filter_->EditingMode(), femNone);
  EXPECT_TRUE(filter_->Focused());
  EXPECT_EQ(StoredValue(1), u"Жёлка");
  EXPECT_EQ(Condition(1)->Values()[0].ValueText, u"Жёлка");
  filter_->ApplyFilter();
  auto* item = static_cast<TcxFilterCriteriaItem*>(ViewFilter()->Root()->Items(0));
  EXPECT_EQ(VarToStr(item->Value()), u"Жёлка");
}

TEST_F(FilterTypedValuesTest, TypingOnAPartOtherThanAValueOpensNothing) {
  Key(VK_DOWN);  // the item of row 1
  Type(u"q");
  EXPECT_EQ(filter_->ValueEditor(), nullptr);
  EXPECT_EQ(StoredValue(1), u"Ann");
}

TEST_F(FilterTypedValuesTest, WildcardsAreKeptForLikeAndDroppedForEquals) {
  FocusValueOf(1);
  Type(u"a%b_c");
  Key(VK_RETURN);
  EXPECT_EQ(StoredValue(1), u"abc");
  Key(VK_DOWN);
  Key(VK_DOWN);  // row 3, like
  ASSERT_EQ(filter_->FocusedRow(), filter_->Rows(3));
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  Type(u"%x_");
  Key(VK_RETURN);
  EXPECT_EQ(StoredValue(3), u"%x_");
}

TEST_F(FilterTypedValuesTest, AnEmptyNumberIsBlankAndATextIsRefusedWithTheEditorKept) {
  FocusValueOf(2);
  Type(u"z");
  ASSERT_NE(filter_->ValueEditor(), nullptr);
  Key(VK_RETURN);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], u"Invalid value");
  // The editor stays with the focus and the typed text; the stored value is untouched.
  ASSERT_NE(filter_->ValueEditor(), nullptr);
  EXPECT_TRUE(filter_->ValueEditor()->Focused());
  EXPECT_EQ(EditorText(), u"z");
  EXPECT_EQ(VarToStr(Condition(2)->Values()[0].Value), u"3");
  Key(VK_BACK);
  Key(VK_RETURN);
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(filter_->ValueEditor(), nullptr);
  EXPECT_TRUE(VarIsNull(Condition(2)->Values()[0].Value));
  // Equals with Null is stored as a blank test and read back as "is blank".
  filter_->ApplyFilter();
  auto* item = static_cast<TcxFilterCriteriaItem*>(ViewFilter()->Root()->Items(1));
  EXPECT_EQ(item->OperatorKind(), foEqual);
  EXPECT_TRUE(VarIsNull(item->Value()));
  EXPECT_EQ(item->DisplayValue(), u"blank");
  ASSERT_NE(Condition(2), nullptr);
  EXPECT_EQ(Condition(2)->Operator(), fcopBlanks);
}
