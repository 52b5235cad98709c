// A lookup combo box read from a form file shows its value's record text whatever order the file
// gives its values in (the list source, the key fields and the columns before or after the value),
// whether the list's data source is read before or after the combo box, and when the list opens
// only after the form was read.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "platform/classes/testing/FormText.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Forms.h"

namespace {

// The form's list: cities by ID, the data set made by the program (its rows are not stored).
TMemoryDataSet* AddCities(TForm* AForm, bool AOpen) {
  auto* cities = new TMemoryDataSet(AForm);
  cities->SetName(u"Cities");
  cities->AddFieldDef(u"ID", ftInteger);
  cities->AddFieldDef(u"NAME", ftWideString, 40);
  cities->AddRow({1, Variant(String(u"Тверь"))});
  cities->AddRow({2, Variant(String(u"\U0001F600 Омск"))});
  cities->AddRow({3, Variant(String(u"Осло"))});
  if (AOpen) cities->Open();
  return cities;
}

TDataSource* AddCitySource(TForm* AForm, TDataSet* ACities) {
  auto* source = new TDataSource(AForm);
  source->SetName(u"CitySource");
  source->SetDataSet(ACities);
  return source;
}

// The block of lines of the child object AName (its "object" line to its "end").
std::pair<size_t, size_t> ObjectLines(const std::vector<String>& ALines, const String& AName) {
  for (size_t i = 0; i < ALines.size(); ++i) {
    const size_t indent = ALines[i].find_first_not_of(u' ');
    if (indent == String::npos || ALines[i].substr(indent).rfind(u"object " + AName + u":", 0) != 0) continue;
    size_t end = i + 1;
    while (end < ALines.size() && ALines[end] != String(indent, u' ') + u"end") ++end;
    return {i, end + 1};
  }
  return {ALines.size(), ALines.size()};
}

String Joined(const std::vector<String>& ALines) {
  String out;
  for (size_t i = 0; i < ALines.size(); ++i) out += ALines[i] + (i + 1 < ALines.size() ? u"\n" : u"");
  return out;
}

// The text without the child object AName.
String WithoutObject(const String& AText, const String& AName) {
  std::vector<String> lines = form_text_edits::Lines(AText);
  const auto [first, last] = ObjectLines(lines, AName);
  lines.erase(lines.begin() + first, lines.begin() + last);
  return Joined(lines);
}

class LookupComboStoredOrder : public testing::Test {
 protected:
  void SetUp() override {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName(u"OrderForm");
    TDataSource* source = AddCitySource(form.get(), AddCities(form.get(), true));
    auto* combo = new TcxLookupComboBox(form.get());
    combo->SetName(u"Combo");
    combo->SetParent(form.get());
    combo->SetBounds(8, 8, 180, 24);
    TcxLookupComboBoxProperties* p = combo->Properties();
    p->SetListSource(source);
    p->SetKeyFieldNames(u"ID");
    p->SetListFieldNames(u"ID;NAME");
    p->SetListFieldIndex(1);
    p->SetDropDownRows(5);
    combo->SetEditValue(2);
    ASSERT_EQ(StringToUtf8(combo->Text()), "\xF0\x9F\x98\x80 Омск");
    written_ = FormText(form.get());
  }

  // Reads AText into a form that has the cities already (opened when AOpen), and checks the combo.
  void ExpectReadBack(const String& AText, bool AOpen, bool ASourceInText, const String* AExpectedText = nullptr) {
    auto read = std::make_unique<TForm>(nullptr);
    TMemoryDataSet* cities = AddCities(read.get(), AOpen);
    if (!ASourceInText) AddCitySource(read.get(), cities);
    ReadFormText(AText, read.get());
    auto* combo = dynamic_cast<TcxLookupComboBox*>(read->FindComponent(u"Combo"));
    ASSERT_NE(combo, nullptr);
    if (!AOpen) cities->Open();
    TcxLookupComboBoxProperties* p = combo->Properties();
    EXPECT_EQ(p->ListSource(), read->FindComponent(u"CitySource"));
    EXPECT_EQ(StringToUtf8(p->KeyFieldNames()), "ID");
    EXPECT_EQ(StringToUtf8(p->ListFieldNames()), "ID;NAME");
    EXPECT_EQ(p->ListFieldIndex(), 1);
    EXPECT_EQ(p->DropDownRows(), 5);
    EXPECT_EQ(combo->EditValue(), Variant(2));
    EXPECT_EQ(StringToUtf8(combo->Text()), "\xF0\x9F\x98\x80 Омск");
    EXPECT_EQ(FormText(read.get()), AExpectedText ? *AExpectedText : written_);
  }

  String written_;
};

TEST_F(LookupComboStoredOrder, EveryValueFirstAndLast) {
  const String combo = WithoutObject(WithoutObject(written_, u"Cities"), u"CitySource");
  const std::vector<String> names = ValueNames(combo, u"Combo");
  for (const char16_t* stored : {u"Properties.ListSource", u"Properties.KeyFieldNames", u"Properties.ListColumns",
                                 u"Properties.ListFieldIndex", u"EditValue"})
    ASSERT_NE(std::find(names.begin(), names.end(), String(stored)), names.end()) << StringToUtf8(stored);
  for (const String& name : names) {
    for (bool first : {true, false}) {
      SCOPED_TRACE(StringToUtf8(name) + (first ? " first" : " last"));
      ExpectReadBack(first ? MoveValueFirst(combo, u"Combo", name) : MoveValueLast(combo, u"Combo", name), true,
                     false);
    }
  }
}

TEST_F(LookupComboStoredOrder, ListOpenedAfterTheFormWasRead) {
  const String combo = WithoutObject(WithoutObject(written_, u"Cities"), u"CitySource");
  ExpectReadBack(combo, false, false);
  ExpectReadBack(MoveValueFirst(combo, u"Combo", u"EditValue"), false, false);
}

}  // namespace
