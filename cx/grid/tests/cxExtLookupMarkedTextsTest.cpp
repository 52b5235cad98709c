// The extended lookup combo over the people's view, typed into as a user types: characters made of
// more than one unit (an emoji, a letter with a combining mark) and Cyrillic letters find, complete
// and Backspace as one character; its list is drawn, and a click elsewhere closes it without
// taking the row under the mouse.
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace cxExtLookupMarkedTexts {

class CxExtLookupMarkedTextsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    AppendPeopleWithMarkedNames();
    grid_->SetVisible(false);
    combo_ = new TcxExtLookupComboBox(form_);
    combo_->SetParent(form_);
    combo_->SetBounds(10, 10, 200, 24);
    combo_->Style()->Font()->SetName(kFixedTestFontName);
    combo_->Style()->Font()->SetHeight(-16);
    TcxExtLookupComboBoxProperties* p = combo_->Properties();
    p->SetView(view_);
    p->SetKeyFieldNames(u"ID");
    p->SetListFieldItem(Column(u"SURNAME"));
    form_->Show();
    Pump();
    combo_->SetFocus();
    Pump();
  }
  std::string Text() { return StringToUtf8(combo_->Text()); }
  std::string KeyValue() {
    const Variant& v = combo_->EditValue();
    return VarIsNull(v) ? "null" : StringToUtf8(VarToStr(v));
  }
  static bool HasLoneSurrogate(const String& S) {
    for (size_t i = 0; i < S.size(); ++i) {
      const char16_t c = S[i];
      if (c >= 0xD800 && c <= 0xDBFF) {
        if (i + 1 >= S.size() || S[i + 1] < 0xDC00 || S[i + 1] > 0xDFFF) return true;
        ++i;
      } else if (c >= 0xDC00 && c <= 0xDFFF) {
        return true;
      }
    }
    return false;
  }

  TcxExtLookupComboBox* combo_ = nullptr;
};

struct TypedCase {
  const char* name;
  const char16_t* typed;
  const char16_t* shown;  // the completed text
  const char* key;        // the ID of the person found
};

class CxExtLookupTypedSearchTest : public CxExtLookupMarkedTextsTest,
                                   public ::testing::WithParamInterface<TypedCase> {};

TEST_P(CxExtLookupTypedSearchTest, TypedTextFindsAndCompletes) {
  SimulateText(GetParam().typed);
  Pump();
  EXPECT_EQ(Text(), StringToUtf8(GetParam().shown));
  EXPECT_EQ(KeyValue(), GetParam().key);
  EXPECT_FALSE(HasLoneSurrogate(combo_->Text()));
}

// People 6 "еda", 7 emoji + "Smile", 8 "е" with diaeresis + "lka" (the plain Cyrillic e first).
INSTANTIATE_TEST_SUITE_P(
    Texts, CxExtLookupTypedSearchTest,
    ::testing::Values(TypedCase{"Emoji", u"\U0001F600", u"\U0001F600Smile", "7"},
                      TypedCase{"EmojiThenLetter", u"\U0001F600S", u"\U0001F600Smile", "7"},
                      TypedCase{"CyrillicLetter", u"\u0435", u"\u0435da", "6"},
                      TypedCase{"CyrillicCapitalMatchesSmall", u"\u0415d", u"\u0435da", "6"},
                      TypedCase{"LetterWithCombiningMark", u"\u0435\u0308", u"\u0435\u0308lka", "8"},
                      TypedCase{"Latin", u"Be", u"Belov", "2"}),
    [](const ::testing::TestParamInfo<TypedCase>& I) { return std::string(I.param.name); });

TEST_F(CxExtLookupMarkedTextsTest, BackspaceTakesAWholeEmojiNeverHalf) {
  SimulateText(u"\U0001F600");
  Pump();
  ASSERT_EQ(KeyValue(), "7");
  // The first Backspace drops the completed tail, the next the emoji itself.
  for (int i = 0; i < 2; ++i) {
    Key(VK_BACK);
    EXPECT_FALSE(HasLoneSurrogate(combo_->Text())) << "after Backspace " << i + 1;
  }
  EXPECT_EQ(Text(), "");
}

TEST_F(CxExtLookupMarkedTextsTest, ListIsDrawnAndAClickElsewhereTakesNothing) {
  combo_->SetEditValue(Variant(2));
  Pump();
  ASSERT_EQ(Text(), "Belov");
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo_->DroppedDown());
  TcxExtLookupGrid* list = combo_->Properties()->Grid();
  ASSERT_TRUE(list->HandleAllocated() && IsWindowVisible(list->Handle()));
  TcxGridSite* site = view_->Site();
  const std::vector<TColor> pixels = ScreenPixels(site, site->ClientRect());
  int other = 0;
  for (TColor c : pixels) other += c != pixels.front();
  EXPECT_GT(other, 200) << "the list shows no rows";

  // The mouse moves over the last row (hot tracking focuses it), then clicks on the form outside.
  MoveTo(site, 30, site->ClientHeight() / 2);
  MoveTo(site, 30, site->ClientHeight() / 2 + 20);
  const int hot = view_->DataController()->GetFocusedRowIndex();
  ASSERT_NE(hot, 1) << "hot tracking left Belov's row focused: the click would prove nothing";
  Click(form_, 380, 260);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(KeyValue(), "2") << "the row under the mouse was taken (focused row " << hot << ")";
  EXPECT_EQ(Text(), "Belov");
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
}

}  // namespace cxExtLookupMarkedTexts
