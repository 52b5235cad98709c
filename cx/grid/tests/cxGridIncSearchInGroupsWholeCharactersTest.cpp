// Incremental search typed through the screen's input path into a grouped, filtered view: Cyrillic,
// an emoji and a letter with a combining mark each count as one character, typed and Backspaced;
// the search finds records of collapsed groups and never a record the filter hides.
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridGroupedRowsFixture.h"

namespace {

class CxGridIncSearchInGroupsTest : public CxGridGroupedRowsTest {
 protected:
  void SetUp() override {
    CxGridGroupedRowsTest::SetUp();
    Fill({{u"A", u"Anna"},
          {u"A", u"\u0401\u043B\u043A\u0430"},         // Ёлка: hidden by the filter
          {u"B", u"\u0401\u0436\u0438\u043A"},         // Ёжик
          {u"B", u"\U0001F600 smile"},
          {u"C", u"\U0001F600\U0001F601 grin"},
          {u"C", u"E\u0301va"},                         // É as E and a combining acute
          {u"C", u"Eve"}});
    name_->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    view_->OptionsBehavior()->SetIncSearch(true);
    view_->OptionsBehavior()->SetIncSearchItem(name_);
    dept_->SetGroupIndex(0);
    name_->SetSortOrder(soAscending);
    DC()->Filter()->Root()->AddItem(name_, foNotEqual, Variant(String(u"\u0401\u043B\u043A\u0430")), u"hidden");
    DC()->Filter()->SetActive(true);
    ShowAndFocus();
    view_->Controller()->SetFocusedItem(name_);  // the search runs in the focused cell's column
    DC()->ChangeFocusedRowIndex(0);
    Pump();
  }
  std::u16string SearchText() { return view_->Controller()->IncSearchingText(); }
  void Type(const char16_t* AText) {
    SimulateText(AText);
    Pump();
  }
  void Backspace() { Key(VK_BACK); }
  // The focused record is on a row the user can see.
  bool FocusedRowShown() {
    const int row = DC()->GetFocusedRowIndex();
    return row >= 0 && DC()->GetRowInfo(row).Level == DC()->Groups()->GetGroupingItemCount() &&
           DC()->GetRowInfo(row).RecordIndex == DC()->GetFocusedRecordIndex();
  }
};

TEST_F(CxGridIncSearchInGroupsTest, CyrillicTypedAndBackspacedFindsOnlyRecordsThatPassTheFilter) {
  Type(u"\u0401");
  EXPECT_EQ(SearchText(), u"\u0401");
  EXPECT_EQ(FocusedName(), "\u0401\u0436\u0438\u043A");
  EXPECT_TRUE(FocusedRowShown());
  EXPECT_EQ(ShownFocusedRecordText(), FocusedName());

  // Ёл matches only the hidden record: the search does not take it.
  Type(u"\u043B");
  EXPECT_EQ(FocusedName(), "\u0401\u0436\u0438\u043A");
  EXPECT_EQ(SearchText(), u"\u0401");

  Type(u"\u0436");
  EXPECT_EQ(SearchText(), u"\u0401\u0436");
  Backspace();
  EXPECT_EQ(SearchText(), u"\u0401");
  EXPECT_EQ(FocusedName(), "\u0401\u0436\u0438\u043A");
}

TEST_F(CxGridIncSearchInGroupsTest, AnEmojiIsTypedAndBackspacedWhole) {
  Type(u"\U0001F600");
  EXPECT_EQ(SearchText(), u"\U0001F600");
  EXPECT_EQ(FocusedName(), "\U0001F600 smile");
  EXPECT_TRUE(FocusedRowShown());

  Type(u"\U0001F601");
  EXPECT_EQ(SearchText(), u"\U0001F600\U0001F601");
  EXPECT_EQ(FocusedName(), "\U0001F600\U0001F601 grin");
  EXPECT_TRUE(FocusedRowShown());
  EXPECT_EQ(ShownFocusedRecordText(), FocusedName());

  Backspace();
  EXPECT_EQ(SearchText(), u"\U0001F600");
  Backspace();
  EXPECT_EQ(SearchText(), u"");
}

TEST_F(CxGridIncSearchInGroupsTest, ALetterWithACombiningMarkIsOneCharacter) {
  Type(u"E\u0301");
  EXPECT_EQ(SearchText(), u"E\u0301");
  EXPECT_EQ(FocusedName(), "E\u0301va");
  EXPECT_TRUE(FocusedRowShown());
  Type(u"v");
  EXPECT_EQ(SearchText(), u"E\u0301v");
  Backspace();
  EXPECT_EQ(SearchText(), u"E\u0301");
  Backspace();
  EXPECT_EQ(SearchText(), u"");
}

}  // namespace
