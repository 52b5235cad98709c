// The texts stored view properties travel in do not follow the user's locale: hexadecimal bytes,
// "TRUE"/"FALSE" and bracketed set lists read the same under en-US and ru-RU, and a layout saved
// under one reads back under the other, whatever order its values come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/cxGridStoredValues.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// A name's position is its bit: the first is 1, then 2, 4 and 8. The numbers expected below depend
// on this order.
const std::vector<String> kFilterOptionNames = {u"fcoCaseInsensitive", u"fcoShowOperatorDescription", u"fcoSoftNull",
                                                u"fcoSoftCompare"};

// Takes the format settings when built and puts them back when destroyed, so a locale set by one
// test does not reach the next, even if an assertion ends the test early.
class LocaleRestorer {
 public:
  LocaleRestorer() : saved_(FormatSettings()) {}
  ~LocaleRestorer() { SetFormatSettings(saved_); }

 private:
  TFormatSettings saved_;
};

class StoredTextsInLocaleTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The restorer is a member, built with the fixture before SetUp runs, so it has saved the
  // earlier settings by the time the locale changes.
  void SetUp() override { SetLocale(GetParam()); }
  LocaleRestorer restorer_;
};

TEST_P(StoredTextsInLocaleTest, HexTextsConvertBytesAndRejectNonDigits) {
  // The length is passed because the bytes include a zero, which would otherwise end the literal.
  // Each byte gives two upper-case digits: 41, 00, FF, 7F.
  EXPECT_EQ(StringToHexString(AnsiString("A\x00\xff\x7f", 4)), u"4100FF7F");
  EXPECT_EQ(StringToHexString(AnsiString()), u"");
  struct Case {
    const char16_t* hex;
    AnsiString bytes;
  };
  // Digits are read in pairs and an unpaired last character is dropped unchecked. So "414" gives
  // only the byte 41, "A", and the blank in "41 " does no harm.
  for (const Case& c : {Case{u"4142", "AB"}, Case{u"414", "A"}, Case{u"4a6B", "Jk"}, Case{u"", ""},
                        Case{u"00ff", AnsiString("\x00\xff", 2)}, Case{u"41 ", "A"}}) {
    EXPECT_EQ(HexStringToString(c.hex), c.bytes) << StringToUtf8(c.hex);
  }
  // In "41 2" the blank falls inside the second pair, so it is rejected, unlike a blank left over
  // at the end. The escaped characters are digits in Unicode but not hexadecimal ones.
  for (const char16_t* bad : {u"4G", u"G4", u"41 2", u"\u0661\u0662", u"-1"})
    EXPECT_THROW(HexStringToString(bad), EcxHexStringConvertError) << StringToUtf8(bad);
}

TEST_P(StoredTextsInLocaleTest, BooleanTextsAreTheEnglishWordsInAnyCase) {
  for (const char16_t* yes : {u"TRUE", u"true", u"True", u"tRUE"}) EXPECT_TRUE(StringToBoolean(yes));
  for (const char16_t* no : {u"FALSE", u"false", u"False"}) EXPECT_FALSE(StringToBoolean(no));
  // Neither the locale's words nor numbers nor padded words count.
  for (const char16_t* bad : {u"yes", u"", u"1", u"\u0438\u0441\u0442\u0438\u043d\u0430", u" TRUE", u"TRUE "})
    EXPECT_THROW(StringToBoolean(bad), EPropertyConvertError) << StringToUtf8(bad);
}

TEST_P(StoredTextsInLocaleTest, SetTextsListNamesInElementOrder) {
  EXPECT_EQ(SetToString(0b0101, kFilterOptionNames), u"[fcoCaseInsensitive,fcoSoftNull]");
  EXPECT_EQ(SetToString(0, kFilterOptionNames), u"[]");
  EXPECT_EQ(SetToString(0b1111, kFilterOptionNames),
            u"[fcoCaseInsensitive,fcoShowOperatorDescription,fcoSoftNull,fcoSoftCompare]");
  // With four names, bit 4 is the first that has none. Such a set is refused, not written with the
  // element left out.
  EXPECT_THROW(SetToString(1u << 4, kFilterOptionNames), EPropertyConvertError);
  EXPECT_THROW(SetToString(1u << 31, kFilterOptionNames), EPropertyConvertError);

  struct Case {
    const char16_t* text;
    unsigned set;
  };
  // Pieces are not trimmed: " fcoSoftCompare" with its blank matches no name and is skipped, which
  // leaves only 4. Case is ignored, so the third text gives 8 + 1 = 9. A repeated name sets the
  // same bit again, and the empty pieces of "[,]" set nothing.
  for (const Case& c : {Case{u"[fcoSoftNull, fcoSoftCompare]", 0b0100}, Case{u"[]", 0},
                        Case{u"[FCOSOFTCOMPARE,fcocaseinsensitive]", 0b1001}, Case{u"[nothing,fcoSoftNull]", 0b0100},
                        Case{u"[fcoSoftNull,fcoSoftNull]", 0b0100}, Case{u"[,]", 0}}) {
    EXPECT_EQ(StringToSet(c.text, kFilterOptionNames), c.set) << StringToUtf8(c.text);
  }
  // Both brackets are required, and a single one cannot serve as opening and closing at once.
  for (const char16_t* bad : {u"", u"fcoSoftNull", u"[fcoSoftNull", u"fcoSoftNull]", u"[", u"]"})
    EXPECT_THROW(StringToSet(bad, kFilterOptionNames), EPropertyConvertError) << StringToUtf8(bad);
  // What one writes the other reads.
  for (unsigned set = 0; set < 16; ++set) EXPECT_EQ(StringToSet(SetToString(set, kFilterOptionNames), kFilterOptionNames), set);
}

INSTANTIATE_TEST_SUITE_P(Locales, StoredTextsInLocaleTest, ::testing::Values("en-US", "ru-RU"));

// A shown view whose filter holds a fractional value: its stored "Filter" text is the same whatever
// the locale is when it is saved, and loading it under the other locale shows the same rows.
class StoredLayoutAcrossLocalesTest : public CxGridDBTableViewTest {
 protected:
  // The locale is set before the base fixture builds the view, so every test here starts under
  // en-US whatever the machine uses.
  void SetUp() override {
    SetLocale("en-US");
    CxGridDBTableViewTest::SetUp();
    ShowLaidOut(360, 240);
  }
  // The update bracket joins clearing, adding and activating into one change of the filter. A
  // fractional value is used because the decimal sign differs: a point in en-US, a comma in ru-RU.
  void FilterIdAbove(double AValue) {
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->BeginUpdate();
    filter->Clear();
    filter->AddItem(filter->Root(), Column(u"ID"), foGreater, Variant(AValue), String(u"2.5"));
    filter->SetActive(true);
    filter->EndUpdate();
    Pump();
  }
  String StoredFilter() {
    Variant value;
    view_->GetStoredPropertyValue(u"Filter", value);
    return value.AsString();
  }
  LocaleRestorer restorer_;
};

TEST_F(StoredLayoutAcrossLocalesTest, FilterTextSurvivesASettingsChangeWhileShown) {
  FilterIdAbove(2.5);
  ASSERT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Abramov", "Zotov", "Kim"}));
  const String savedInEnglish = StoredFilter();
  // The prefix shows that the filter travels as hexadecimal bytes, not as readable text with a
  // decimal sign in it.
  ASSERT_EQ(savedInEnglish.substr(0, 4), u"Hex:");

  SetLocale("ru-RU");
  Application->ProcessMessages();
  EXPECT_EQ(StoredFilter(), savedInEnglish);

  view_->DataController()->Filter()->Clear();
  Pump();
  // All five rows must be back first, so that the three rows seen later can only come from loading
  // the text.
  ASSERT_EQ(RowTexts(u"SURNAME").size(), 5u);
  view_->SetStoredPropertyValue(u"Filter", Variant(savedInEnglish));
  Pump();
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Abramov", "Zotov", "Kim"}));
  EXPECT_EQ(StoredFilter(), savedInEnglish);
}

// Column values stored as texts, applied in both orders around the view's filter.
TEST_F(StoredLayoutAcrossLocalesTest, ColumnTextsReadBackUnderTheOtherLocaleInEachOrder) {
  FilterIdAbove(2.5);
  const String filterText = StoredFilter();
  Variant visibleText;
  Column(u"CITY")->SetVisible(false);
  // The text is read while CITY is hidden, so it stands for "not visible". The column is then
  // shown again to give the restore something to change.
  Column(u"CITY")->GetStoredPropertyValue(u"Visible", visibleText);
  Column(u"CITY")->SetVisible(true);
  view_->DataController()->Filter()->Clear();
  Pump();

  // Each pass joins one order with one locale: filter first under ru-RU, columns first under
  // en-US. The filter and CITY texts were both saved under en-US.
  for (bool filterFirst : {true, false}) {
    SCOPED_TRACE(filterFirst ? "filter first" : "columns first");
    SetLocale(filterFirst ? "ru-RU" : "en-US");
    auto applyColumns = [&] {
      Column(u"CITY")->SetStoredPropertyValue(u"Visible", Variant(String(visibleText.AsString())));
      Column(u"SURNAME")->SetStoredPropertyValue(u"Visible", Variant(String(u"true")));
    };
    if (filterFirst) view_->SetStoredPropertyValue(u"Filter", Variant(filterText));
    applyColumns();
    if (!filterFirst) view_->SetStoredPropertyValue(u"Filter", Variant(filterText));
    Pump();
    EXPECT_FALSE(Column(u"CITY")->Visible());
    EXPECT_TRUE(Column(u"SURNAME")->Visible());
    EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Abramov", "Zotov", "Kim"}));
    // Shows CITY and clears the filter again; otherwise the second pass would find its expected
    // state already there before applying anything.
    Column(u"CITY")->SetVisible(true);
    view_->DataController()->Filter()->Clear();
    Pump();
  }
}

}  // namespace
