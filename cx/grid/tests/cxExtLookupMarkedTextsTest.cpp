// The extended lookup combo over the people's view, typed into as a user types: Cyrillic letters in
// either case, and a letter typed after an emoji or a combining mark, find and complete the record.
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
    ::testing::Values(TypedCase{"EmojiThenLetter", u"\U0001F600S", u"\U0001F600Smile", "7"},
                      TypedCase{"CyrillicLetter", u"\u0435", u"\u0435da", "6"},
                      TypedCase{"CyrillicCapitalMatchesSmall", u"\u0415d", u"\u0435da", "6"},
                      TypedCase{"CombiningMarkThenLetter", u"\u0435\u0308l", u"\u0435\u0308lka", "8"}),
    [](const ::testing::TestParamInfo<TypedCase>& I) { return std::string(I.param.name); });

}  // namespace cxExtLookupMarkedTexts
