// A stored text read in place: the current record's text as the store holds it, and a refusal
// wherever the store's text is not what the field reads.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "platform/data/testing/DataTesting.h"

namespace {

struct TPeekCase {
  const char* name;
  std::function<void(TMemoryDataSet*)> prepare;
  const char16_t* field;
  bool peeked;
  bool isNull;  // when peeked
  std::u16string text;
};

const TPeekCase kPeekCases[] = {
    {"a stored text", [](TMemoryDataSet*) {}, u"NAME", true, false, u"Петров"},
    {"a Null text", [](TMemoryDataSet* ds) { ds->Next(); }, u"NAME", true, true, u""},
    {"an empty text", [](TMemoryDataSet* ds) { ds->Last(); }, u"NAME", true, false, u""},
    // The edited text is the record's, not the store's.
    {"while editing",
     [](TMemoryDataSet* ds) {
       ds->Edit();
       ds->FieldByName(u"NAME")->SetAsString(u"Сидоров");
     },
     u"NAME", false, false, u""},
    {"an integer field", [](TMemoryDataSet*) {}, u"ID", false, false, u""},
};

class PeekFieldTextTest : public testing::TestWithParam<TPeekCase> {};

TEST_P(PeekFieldTextTest, AnswersTheStoredTextOrRefuses) {
  const TPeekCase& c = GetParam();
  TComponent owner{nullptr};
  auto* ds = new TMemoryDataSet(&owner);
  ds->AddFieldDef(u"ID", ftInteger);
  ds->AddFieldDef(u"NAME", ftWideString, 40);
  ds->AddRow({1, u"Петров"});
  ds->AddRow({2, Null()});
  ds->AddRow({3, u""});
  ds->Open();
  TField* field = ds->FieldByName(c.field);
  c.prepare(ds);
  std::u16string_view text = u"unread";
  bool isNull = true;
  ASSERT_EQ(ds->PeekFieldText(field, text, isNull), c.peeked);
  EXPECT_EQ(std::u16string(text), c.text);
  EXPECT_EQ(isNull, c.isNull);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeekFieldTextTest, testing::ValuesIn(kPeekCases),
                         [](const testing::TestParamInfo<TPeekCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
