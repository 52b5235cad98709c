// The criteria tree written and read back: nested and empty groups, negations, blank values, each
// value kind's tag, and the reader's refusals; and conditions on a blank node value.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RowCriteriaTestSupport.h"
#include "dx/dbgrid/dxFilter.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace criteria_round_trip {

// Copies the stream's memory into a vector, which stays valid after the stream is gone and can be
// compared or cut short.
std::vector<Byte> Bytes(const TdxCriteria& Criteria) {
  TMemoryStream stream;
  Criteria.SaveToStream(&stream);
  const auto* p = static_cast<const Byte*>(stream.Memory());
  return std::vector<Byte>(p, p + stream.Size());
}

void Load(TdxCriteria& Criteria, const std::vector<Byte>& Data) {
  TMemoryStream stream;
  // An empty vector may give a null data pointer, so nothing is written for it and the load sees
  // an empty stream.
  if (!Data.empty()) stream.Write(Data.data(), static_cast<Int64>(Data.size()));
  stream.Seek(0, soFromBeginning);
  Criteria.LoadFromStream(&stream);
}

struct TreeCase {
  const char* Name;
  // Build fills a fresh criteria through its root; the same case is then evaluated against two
  // rows, and both results are listed below.
  std::function<void(TdxCriteria&)> Build;
  bool ExpectedWithBlankRow;  // A and B Null
  bool ExpectedWithRow;       // A = 3, B = 'x'
};

// Groups placed before and after conditions, empty groups, negations at each level.
const TreeCase kTrees[] = {
    {"empty", [](TdxCriteria&) {}, true, true},
    {"empty group alone", [](TdxCriteria& c) { c.Root()->AddList(fboOr); }, true, true},
    {"negated empty group", [](TdxCriteria& c) { c.Root()->AddList(fboAnd)->SetIsNot(true); }, false, false},
    {"OR of an empty group and a condition",
     [](TdxCriteria& c) {
       auto* g = c.Root()->AddList(fboOr);
       // An empty group counts as true. A > 100 fails for both Null and 3, so this group alone
       // makes the OR true.
       g->AddList(fboAnd);
       g->AddItem(u"A", fokGreater, 100, u"100");
     },
     true, true},
    {"condition then nested groups",
     [](TdxCriteria& c) {
       c.Root()->AddItem(u"A", fokIsNull, Null(), u"");
       auto* outer = c.Root()->AddList(fboOr);
       outer->SetIsNot(true);
       auto* inner = outer->AddList(fboAnd);
       inner->AddItem(u"B", fokEqual, u"x", u"x");
       // The empty OR group is true and so leaves the inner AND to B = 'x'; it is there to check
       // that an empty group survives two levels down.
       inner->AddList(fboOr);
       outer->AddItem(u"A", fokLess, 0, u"0")->SetIsNot(true);
     },
     // blank row: A Is Null true; inner: B = 'x' false -> false; second: not(Null < 0 -> true) = false;
     // outer OR false, negated true.
     true,
     // A = 3 is not null: false at once.
     false},
    {"OR whose first child is a group",
     [](TdxCriteria& c) {
       auto* g = c.Root()->AddList(fboOr);
       // A = 1 fails for Null and for 3, and B = 'y' fails for Null and for 'x'. A group with a
       // failing condition is false, unlike an empty one.
       g->AddList(fboAnd)->AddItem(u"A", fokEqual, 1, u"1");
       g->AddItem(u"B", fokEqual, u"y", u"y");
     },
     false, false},
};

// Each tree is built, saved and loaded into a second criteria, which must then match the first in
// bytes, both texts and both results.
TEST(CriteriaStreamRoundTrip, EachTreeReadsBackToTheSameBytesTextsAndResults) {
  for (const TreeCase& c : kTrees) {
    SCOPED_TRACE(c.Name);
    TRowCriteria written;
    c.Build(written);
    const std::vector<Byte> bytes = Bytes(written);
    TRowCriteria read;
    read.Root()->AddItem(u"old", fokEqual, 1, u"1");  // a load replaces what was there
    Load(read, bytes);
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_EQ(read.GetDisplayText(), written.GetDisplayText());
    EXPECT_EQ(read.GetFilterText(), written.GetFilterText());
    // Evaluating the written tree as well tells a wrong expectation or evaluation apart from
    // damage done by the stream.
    for (TRowCriteria* r : {&written, &read}) {
      r->Row = {{u"A", Null()}, {u"B", Null()}};
      // The values come from Row by column name, so no tree node is needed and nullptr is enough.
      EXPECT_EQ(r->Evaluate(nullptr), c.ExpectedWithBlankRow);
      r->Row = {{u"A", 3}, {u"B", u"x"}};
      EXPECT_EQ(r->Evaluate(nullptr), c.ExpectedWithRow);
    }
  }
}

TEST(CriteriaStreamRoundTrip, EmptyCriteriaAreFourZeroBytesAndEmptyTexts) {
  TRowCriteria criteria;
  // These are the root's child count as a four-byte little-endian number; nothing about the root's
  // own operator or negation is written.
  EXPECT_EQ(Bytes(criteria), (std::vector<Byte>{0, 0, 0, 0}));
  EXPECT_EQ(criteria.GetDisplayText(), u"");
  EXPECT_EQ(criteria.GetFilterText(), u"");
}

TEST(CriteriaStreamRoundTrip, NestedEmptyGroupKeepsItsOperatorAndNegationInTheBytes) {
  TRowCriteria criteria;
  auto* g = criteria.Root()->AddList(fboOr);
  g->SetIsNot(true);
  // root count 1; group: IsList 1, IsNot 1, BoolOperator 1, child count 0
  EXPECT_EQ(Bytes(criteria), (std::vector<Byte>{1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}));
}

struct TagCase {
  const char* Name;
  Variant Value;
  std::vector<Byte> Prefix;  // tag and the payload's first bytes
  // The kind that comes back, which can differ from the kind written: 128 goes in as an integer
  // and returns as varSmallint, and an int8 returns as a string.
  TVarType ReadType;
};

std::vector<Byte> TagBytes(const Variant& V) {
  TMemoryStream stream;
  WriteFilterVariant(&stream, V);
  const auto* p = static_cast<const Byte*>(stream.Memory());
  return std::vector<Byte>(p, p + stream.Size());
}

// Integers take the smallest signed size that holds them. 127 fits one byte, but 128 would read
// back as -128, so it takes two, 0x80 0x00. -32769 is just below the two-byte range and takes
// four. Strings differ too: the wide text counts UTF-16 units, 1 for the letter and 2 for the
// emoji, giving 3, while an ansi text of 255 has a one-byte length and one of 256 a four-byte
// length under another tag.
TEST(CriteriaStreamRoundTrip, ValueTagsFollowTheKindAndRangeAndReadBack) {
  const TagCase cases[] = {
      {"null", Null(), {0}, varNull},
      {"empty", Unassigned(), {13}, varEmpty},
      {"-5", Variant(-5), {2, 0xFB}, varInteger},
      {"127", Variant(127), {2, 0x7F}, varInteger},
      {"-128", Variant(-128), {2, 0x80}, varInteger},
      {"128", Variant(128), {3, 0x80, 0x00}, varSmallint},
      {"300", Variant(300), {3, 0x2C, 0x01}, varSmallint},
      {"-32769", Variant(-32769), {4, 0xFF, 0x7F, 0xFF, 0xFF}, varInteger},
      {"70000", Variant(70000), {4, 0x70, 0x11, 0x01, 0x00}, varInteger},
      {"int8 5 as text", Variant(static_cast<int8_t>(5)), {6, 1, '5'}, varString},
      {"false", Variant(false), {8}, varBoolean},
      {"true", Variant(true), {9}, varBoolean},
      {"double", Variant(2.5), {5}, varDouble},
      {"date", VarFromDateTime(TDateTime(45000.25)), {17}, varDate},
      {"wide", Variant(u"Ж😀"), {18, 3, 0, 0, 0}, varOleStr},
      {"ansi 255", VarFromAnsiString(AnsiString(255, 'q')), {6, 255, 'q'}, varString},
      {"ansi 256", VarFromAnsiString(AnsiString(256, 'q')), {12, 0, 1, 0, 0, 'q'}, varString},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<Byte> bytes = TagBytes(c.Value);
    // Stops the test before the range below would run past the end of a short result.
    ASSERT_GE(bytes.size(), c.Prefix.size());
    // Just the leading bytes are compared; the read-back further down covers the rest of the
    // payload.
    EXPECT_EQ(std::vector<Byte>(bytes.begin(), bytes.begin() + static_cast<long>(c.Prefix.size())), c.Prefix);
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<Int64>(bytes.size()));
    stream.Seek(0, soFromBeginning);
    const Variant back = ReadFilterVariant(&stream);
    EXPECT_EQ(back.Type(), c.ReadType);
    // A reader that stopped early or late would misread whatever follows the value in a real
    // criteria stream.
    EXPECT_EQ(stream.Position(), stream.Size()) << "the whole payload is read";
    // An int8 was written as text, so it is compared with "5" and not with the original number.
    // Null and Empty have no content to compare, and the type check above is enough for them.
    if (c.ReadType == varString && c.Value.Type() == varShortInt) {
      EXPECT_EQ(back.AsAnsiString(), "5");
    } else if (!VarIsNull(c.Value) && !VarIsEmpty(c.Value)) {
      EXPECT_TRUE(back == c.Value);
    }
  }
}

TEST(CriteriaStreamRoundTrip, UnknownTagsAndCutStreamsRaiseAndKeepWhatWasRead) {
  // These tags match no kind the reader accepts. The stream holds the tag alone, and the reader
  // must raise instead of returning some value.
  for (Byte tag : {1, 7, 10, 11, 14, 19, 255}) {
    SCOPED_TRACE(tag);
    TMemoryStream stream;
    stream.Write(&tag, 1);
    stream.Seek(0, soFromBeginning);
    EXPECT_THROW(ReadFilterVariant(&stream), EReadError);
  }
  TRowCriteria written;
  written.Root()->AddItem(u"A", fokEqual, 1, u"1");
  written.Root()->AddItem(u"B", fokEqual, u"long enough", u"t");
  std::vector<Byte> bytes = Bytes(written);
  // Three bytes are fewer than the second condition takes up, so the cut falls inside it and the
  // first condition stays whole.
  bytes.resize(bytes.size() - 3);
  TRowCriteria read;
  EXPECT_THROW(Load(read, bytes), EReadError);
  // The failed load keeps the condition it had finished and leaves no half-read one behind. Count
  // is asserted because the text below depends on it.
  ASSERT_EQ(read.Root()->Count(), 1);
  EXPECT_EQ(read.GetDisplayText(), u"(A = 1)");
}

// A blank node value against each operator, and a blank condition value.
TEST(CriteriaNullValues, OperatorsOnABlankValueOrderNullFirst) {
  struct Case {
    TdxFilterOperatorKind Operator;
    Variant Node;
    Variant Condition;
    bool Expected;
  };
  // Null sorts before any number here: Null < 5 and 5 > Null hold, and their opposites fail. Null
  // equals no number. Is Null ignores the condition value and accepts Null and an empty ansi
  // string, but not Unassigned or an empty wide string.
  const Case cases[] = {
      {fokIsNull, Null(), 5, true},       {fokIsNull, u"", 5, false},  // an empty wide string is not blank
      {fokIsNull, VarFromAnsiString(""), 5, true}, {fokIsNull, Unassigned(), 5, false},
      {fokGreater, Null(), 5, false},     {fokLess, Null(), 5, true},
      {fokGreaterEqual, Null(), 5, false}, {fokLessEqual, Null(), 5, true},
      {fokGreater, 5, Null(), true},      {fokLess, 5, Null(), false},
      {fokEqual, Null(), 5, false},       {fokEqual, 5, Null(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Operator) << " " << StringToUtf8(VarToStr(c.Node)));
    TRowCriteria criteria;
    criteria.Root()->AddItem(u"A", c.Operator, c.Condition, u"v");
    criteria.Row = {{u"A", c.Node}};
    EXPECT_EQ(criteria.Evaluate(nullptr), c.Expected);
    // Negation simply flips the result, for blank values too: Null > 5 is false, so its negation
    // is true, with no third "unknown" outcome as in SQL.
    criteria.Root()->Items(0)->SetIsNot(true);
    EXPECT_EQ(criteria.Evaluate(nullptr), !c.Expected) << "negated";
  }
}

TEST(CriteriaNullValues, IsNullPrintsWithoutAValueAndSurvivesTheStream) {
  TRowCriteria criteria;
  // The value 7 and its text are given on purpose, to show that neither turns up in the printed
  // condition.
  criteria.Root()->AddItem(u"NAME", fokIsNull, 7, u"ignored")->SetIsNot(true);
  TRowCriteria read;
  Load(read, Bytes(criteria));
  EXPECT_EQ(read.GetDisplayText(), u"(NOT (NAME Is Null))");
  EXPECT_EQ(read.GetFilterText(), u"(NOT (NAME Is Null))");
}

}  // namespace criteria_round_trip
