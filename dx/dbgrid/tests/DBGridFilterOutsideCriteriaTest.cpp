// The filter criteria tree from outside: the tagged values of its stream byte for byte, how groups
// and negations fold into a result, the two texts, and the tidying of groups when a column's
// conditions go.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RowCriteriaTestSupport.h"
#include "dx/dbgrid/dxFilter.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Variants are written into memory streams here and compared as hex text, then read back to check
// kind and value, so a change in the stored format shows as a differing byte. The later tests
// share a fixture holding one criteria tree: they add groups and conditions under its root, put
// column values in its Row, and then evaluate it, print it, prune it or search it. Row has to be
// filled before an evaluation, and a stream has to be rewound between writing and reading. The
// last test joins both halves by saving a whole tree and loading it into another one.
std::string DbfCritHex(TMemoryStream& Stream) {
  std::string s;
  const auto* p = static_cast<const unsigned char*>(Stream.Memory());
  // The bytes are taken from the stream's memory, not read through it, so the dump covers the
  // whole stream and leaves its position alone.
  for (Int64 i = 0; i < Stream.Size(); ++i) {
    // Two hex digits and the closing zero need three characters, so four are enough for a byte.
    char b[4];
    std::snprintf(b, sizeof b, "%02X", p[i]);
    if (!s.empty()) s += ' ';
    s += b;
  }
  return s;
}

// A new stream for each call makes the text exactly one value's tag and payload.
std::string DbfCritWritten(const Variant& V) {
  TMemoryStream stream;
  WriteFilterVariant(&stream, V);
  return DbfCritHex(stream);
}

// Writing leaves the position at the end, hence the rewind. Comparing position with size
// afterwards catches a reader that takes too few bytes, which would shift every later value in a
// longer stream. It is an EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value.
Variant DbfCritReadBack(const Variant& V) {
  TMemoryStream stream;
  WriteFilterVariant(&stream, V);
  stream.SetPosition(0);
  Variant back = ReadFilterVariant(&stream);
  EXPECT_EQ(stream.Position(), stream.Size()) << "the reader takes exactly what the writer wrote";
  return back;
}

// The one-byte tag reads back as an integer of the value, its width left open.
constexpr TVarType kDbfCritAnyInteger = 0xFFFF;

TEST(DBGridFilterOutsideCriteria, EachValueKindWritesItsTagAndReadsBackAsItsKind) {
  struct Case {
    const char* What;
    Variant Value;
    // Upper-case pairs parted by single blanks, the form DbfCritHex gives.
    const char* Bytes;
    // The kind after reading, which may differ from the kind written: the byte 200 comes back as a
    // smallint and the word 40000 as a string.
    TVarType ReadType;
  };
  // An int32 takes the narrowest signed form that holds it: 127 fits one byte (02 7F), 128 needs
  // two (03 80 00), and -32769 is one below the two-byte range, so it takes four. Byte 200 is past
  // 127 and goes out in two bytes. Shortint, word and int64 go out as text: -7 becomes tag 06,
  // length 2, then 2D 37. A double takes ten bytes in extended format, and the currency 1.5 is
  // stored as the scaled integer 15000, or 3A98 hex, low byte first.
  const Case cases[] = {
      {"null", Null(), "00", varNull},
      {"empty", Unassigned(), "0D", varEmpty},
      {"false", Variant(false), "08", varBoolean},
      {"true", Variant(true), "09", varBoolean},
      {"int32 -5", Variant(std::int32_t(-5)), "02 FB", kDbfCritAnyInteger},
      {"int32 127", Variant(std::int32_t(127)), "02 7F", kDbfCritAnyInteger},
      {"int32 128", Variant(std::int32_t(128)), "03 80 00", varSmallint},
      {"int32 300", Variant(std::int32_t(300)), "03 2C 01", varSmallint},
      {"int32 -32769", Variant(std::int32_t(-32769)), "04 FF 7F FF FF", varInteger},
      {"int32 70000", Variant(std::int32_t(70000)), "04 70 11 01 00", varInteger},
      {"int16 -100", Variant(std::int16_t(-100)), "02 9C", kDbfCritAnyInteger},
      {"byte 200", Variant(std::uint8_t(200)), "03 C8 00", varSmallint},
      {"shortint 5", Variant(std::int8_t(5)), "06 01 35", varString},
      {"word 40000", Variant(std::uint16_t(40000)), "06 05 34 30 30 30 30", varString},
      {"int64 -7", Variant(std::int64_t(-7)), "06 02 2D 37", varString},
      {"double 1.5", Variant(1.5), "05 00 00 00 00 00 00 00 C0 FF 3F", varDouble},
      {"double -2", Variant(-2.0), "05 00 00 00 00 00 00 00 80 00 C0", varDouble},
      {"single 2.5", Variant(2.5f), "0F 00 00 20 40", varSingle},
      {"currency 1.5", Variant(Currency::FromScaled(15000)), "10 98 3A 00 00 00 00 00 00", varCurrency},
      {"date 2.5", VarFromDateTime(2.5), "11 00 00 00 00 00 00 04 40", varDate},
      {"wide Ab", Variant(u"Ab"), "12 02 00 00 00 41 00 62 00", varOleStr},
      {"ansi abc", VarFromAnsiString("abc"), "06 03 61 62 63", varString},
      {"ansi empty", VarFromAnsiString(""), "06 00", varString},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(DbfCritWritten(c.Value), c.Bytes);
    const Variant back = DbfCritReadBack(c.Value);
    // For the one-byte form only being ordinal is required; the text comparison below still pins
    // the number.
    if (c.ReadType == kDbfCritAnyInteger) {
      EXPECT_TRUE(VarIsOrdinal(back)) << VarType(back);
    } else {
      EXPECT_EQ(VarType(back), c.ReadType);
    }
    // Null and Unassigned carry no payload, so the type check above is all there is to compare.
    if (!VarIsNull(c.Value) && !VarIsEmpty(c.Value)) {
      // Text is the common ground when the kind has changed: an int64 -7 that returns as the
      // string "-7" still matches.
      EXPECT_EQ(VarToStr(back), VarToStr(c.Value));
    }
  }
}

// A length of 255 is the last that fits the single length byte of tag 06. At 256 the tag becomes
// 0C with a four-byte length, 00 01 00 00.
TEST(DBGridFilterOutsideCriteria, StringsPast255BytesTakeTheLongTagAndArraysAreRefusedUnwritten) {
  const AnsiString s255(255, 'x'), s256(256, 'y');
  EXPECT_EQ(DbfCritWritten(VarFromAnsiString(s255)).substr(0, 5), "06 FF");
  // Fourteen characters are five bytes in hex: ten digits and four blanks, so tag and length are
  // compared without the payload.
  EXPECT_EQ(DbfCritWritten(VarFromAnsiString(s256)).substr(0, 14), "0C 00 01 00 00");
  EXPECT_EQ(VarToStr(DbfCritReadBack(VarFromAnsiString(s256))), String(256, u'y'));

  TMemoryStream stream;
  // The size check after the throw shows that the array is refused before even a tag goes out, so
  // a failed write leaves no stray byte in the stream.
  EXPECT_THROW(WriteFilterVariant(&stream, VarArrayOf({Variant(1), Variant(2)})), EWriteError);
  EXPECT_EQ(stream.Size(), 0);
}

TEST(DBGridFilterOutsideCriteria, UnknownTagsAndCutStreamsFailToRead) {
  // These are gaps between the tags in use, the value just past the highest one (0x12), and 0xFF.
  for (Byte tag : {Byte(1), Byte(7), Byte(10), Byte(11), Byte(14), Byte(19), Byte(0xFF)}) {
    SCOPED_TRACE(int(tag));
    TMemoryStream stream;
    stream.Write(&tag, 1);
    // Without the rewind the reader would start at the end of the stream and never see the tag.
    stream.SetPosition(0);
    EXPECT_THROW(ReadFilterVariant(&stream), EReadError);
  }
  // The payload ends before the tag's need is met: tag 04 wants four bytes and finds two, and the
  // 06 string announces five characters and has two. That literal is split before "ab" because a
  // and b are hex digits and would otherwise be taken into the \x05 escape.
  for (const char* cut : {"\x04\x01\x02", "\x05\x00\x00", "\x06\x05" "ab", "\x12\x03\x00\x00\x00\x41\x00"}) {
    SCOPED_TRACE(cut);
    TMemoryStream stream;
    // strlen stops at the first zero byte, so the entry for tag 05 would count as 1; adding 2
    // brings in its two zero bytes.
    stream.Write(cut, static_cast<Int64>(std::strlen(cut) + (cut[0] == '\x05' ? 2 : 0)));
    stream.SetPosition(0);
    EXPECT_THROW(ReadFilterVariant(&stream), EReadError);
  }
}

// Criteria over a table of column values.
class DbfCritTree : public ::testing::Test {
 protected:
  TRowCriteria criteria;
  TdxCriteriaItemList* Root() { return criteria.Root(); }
  // The argument is null throughout; the conditions get their values from criteria.Row, which a
  // test assigns beforehand.
  bool Eval() { return criteria.Evaluate(nullptr); }
};

TEST_F(DbfCritTree, GroupsAndNegationsFoldFromTheFirstChildOn) {
  // An OR group whose first child is a false group: the result is what the children give.
  auto* orGroup = Root()->AddList(fboOr);
  // With a single child this AND group simply gives the result of A = 1, so the three rows below
  // try the OR with neither side true, then B, then A.
  auto* inner = orGroup->AddList(fboAnd);
  inner->AddItem(u"A", fokEqual, 1, u"1");
  orGroup->AddItem(u"B", fokEqual, 2, u"2");
  criteria.Row = {{u"A", 0}, {u"B", 0}};
  EXPECT_FALSE(Eval());
  criteria.Row = {{u"A", 0}, {u"B", 2}};
  EXPECT_TRUE(Eval());
  criteria.Row = {{u"A", 1}, {u"B", 0}};
  EXPECT_TRUE(Eval());
  // The negated inner group turns A = 1 around; a negated condition turns its own result.
  inner->SetIsNot(true);
  // The row is still A = 1, B = 0, so NOT (A = 1) and B = 2 are both false. Negating B = 2 next
  // makes the OR true again without touching the row.
  EXPECT_FALSE(Eval());
  static_cast<TdxCriteriaItem*>(orGroup->Items(1))->SetIsNot(true);
  EXPECT_TRUE(Eval());
  // An AND group folds by AND: a second root child that is false makes the whole false.
  Root()->AddItem(u"C", fokIsNull, Null(), u"");
  // The OR group is still true here, so only C, which is 3 and not null, can bring the result
  // down.
  criteria.Row = {{u"A", 1}, {u"B", 0}, {u"C", 3}};
  EXPECT_FALSE(Eval());
  criteria.Row = {{u"A", 1}, {u"B", 0}, {u"C", Null()}};
  EXPECT_TRUE(Eval());
}

// An empty OR group counts as true, although an OR folded from false would give false. Negation is
// applied to that result, so the negated group is false and takes the AND root with it.
TEST_F(DbfCritTree, EmptyGroupsAreTrueAndFalseWhenNegated) {
  EXPECT_TRUE(Eval());
  auto* group = Root()->AddList(fboOr);
  EXPECT_TRUE(Eval());
  group->SetIsNot(true);
  EXPECT_FALSE(Eval());
  EXPECT_EQ(criteria.GetDisplayText(), u"(NOT ())");
}

TEST_F(DbfCritTree, OperatorsCompareWithNullFirstAndBlankIsNullOrEmptyAnsi) {
  struct Case {
    const char* What;
    // N is the value in the row and C the constant of the condition.
    Variant N, C;
    TdxFilterOperatorKind Op;
    bool Expected;
  };
  // Null sorts below any number, and two nulls are equal, so null <= null holds. 2 < 10 shows a
  // numeric comparison, since as text "10" would come first. For fokIsNull the constant plays no
  // part: null passes even with 7 beside it. An empty ansi string counts as blank, while an empty
  // wide string and Unassigned do not.
  const Case cases[] = {
      {"null < 5", Null(), 5, fokLess, true},
      {"null >= 5", Null(), 5, fokGreaterEqual, false},
      {"5 > null", 5, Null(), fokGreater, true},
      {"null <= null", Null(), Null(), fokLessEqual, true},
      {"2 >= 2.0", 2, 2.0, fokGreaterEqual, true},
      {"2 < 10", 2, 10, fokLess, true},
      {"ansi b > a", VarFromAnsiString("b"), VarFromAnsiString("a"), fokGreater, true},
      {"null is null", Null(), 7, fokIsNull, true},
      {"empty ansi is null", VarFromAnsiString(""), Null(), fokIsNull, true},
      {"empty is not null", Unassigned(), Null(), fokIsNull, false},
      {"empty wide is not null", Variant(u""), Null(), fokIsNull, false},
      {"0 is not null", 0, Null(), fokIsNull, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Without clearing, the previous case's condition would stay in the root and be joined to the
    // new one by AND.
    criteria.Clear();
    criteria.Row = {{u"A", c.N}};
    Root()->AddItem(u"A", c.Op, c.C, u"");
    EXPECT_EQ(Eval(), c.Expected);
  }
  EXPECT_TRUE(IsBlankFilterValue(Null()));
  EXPECT_FALSE(IsBlankFilterValue(Unassigned()));
}

TEST_F(DbfCritTree, TextsShowTheDisplayTextOrAQuotedLiteralAndIsNullWithoutValue) {
  auto* orGroup = Root()->AddList(fboOr);
  orGroup->AddItem(u"A", fokGreater, 1, u"one");
  // The value 5 and the text "five" are given on purpose: neither may turn up in the two texts
  // below.
  orGroup->AddItem(u"B", fokIsNull, 5, u"five")->SetIsNot(true);
  Root()->AddItem(u"N", fokEqual, VarFromAnsiString("O'Hara"), u"O'Hara");
  Root()->AddItem(u"W", fokLess, Variant(u"wide"), u"wide");
  Root()->AddItem(u"F", fokEqual, Variant(true), u"yes");
  // The root's own children are joined without an outer pair of brackets, while a nested group
  // brings its own. A shows "one" here but its value 1 in the filter text.
  EXPECT_EQ(criteria.GetDisplayText(),
            u"((A > one) OR (NOT (B Is Null))) AND (N = O'Hara) AND (W < wide) AND (F = yes)");
  // The expression is read by the dataset's filter parser: every text quoted, quotes doubled.
  EXPECT_EQ(criteria.GetFilterText(),
            u"((A > 1) OR (NOT (B Is Null))) AND (N = 'O''Hara') AND (W < 'wide') AND (F = TRUE)");

  criteria.Clear();
  Root()->AddItem(u"D", fokGreaterEqual, VarFromDateTime(2.0), u"d");
  const String dateText = criteria.GetFilterText();
  // Only the operator and the two quotes are compared; how the date between them is formatted is
  // left open.
  EXPECT_EQ(dateText.substr(0, 7), u"(D >= '");
  EXPECT_EQ(dateText.substr(dateText.size() - 2), u"')");
}

TEST_F(DbfCritTree, RemovingAColumnTidiesOnlyTheGroupItLeft) {
  // root: X, G(OR, negated)[A, B], Y  — removing A dissolves G: B goes to the end of the root.
  Root()->AddItem(u"X", fokEqual, 1, u"");
  auto* g = Root()->AddList(fboOr);
  g->SetIsNot(true);
  g->AddItem(u"A", fokEqual, 1, u"");
  // B is negated so that its own mark can be told from the group's: after the move one NOT
  // remains, and it is B's. The negation of G goes with G.
  g->AddItem(u"B", fokEqual, 2, u"")->SetIsNot(true);
  Root()->AddItem(u"Y", fokEqual, 3, u"");
  criteria.RemoveColumnConditions(u"A");
  EXPECT_EQ(criteria.GetDisplayText(), u"(X = ) AND (Y = ) AND (NOT (B = ))");
  // The moved condition must point at its new owner, since the group it came from is gone.
  EXPECT_EQ(static_cast<TdxCriteriaItem*>(Root()->Items(2))->Parent(), Root());

  // Nested: G1(OR)[G2(AND)[A, B], C]: G2 dissolves into G1's end; G1 keeps its two children.
  criteria.Clear();
  auto* g1 = Root()->AddList(fboOr);
  auto* g2 = g1->AddList(fboAnd);
  g2->AddItem(u"A", fokEqual, 1, u"");
  g2->AddItem(u"B", fokEqual, 2, u"");
  g1->AddItem(u"C", fokEqual, 3, u"");
  criteria.RemoveColumnConditions(u"A");
  // B comes after C because a condition from a dissolved group is appended, not put back in the
  // group's old place. The root now has a single child, G1, and does not dissolve it.
  EXPECT_EQ(criteria.GetDisplayText(), u"((C = ) OR (B = ))");

  // Both conditions of a group under the root on the name: the group goes.
  criteria.Clear();
  Root()->AddItem(u"Z", fokEqual, 1, u"");
  auto* both = Root()->AddList(fboOr);
  both->AddItem(u"A", fokEqual, 1, u"");
  both->AddItem(u"A", fokEqual, 2, u"");
  criteria.RemoveColumnConditions(u"A");
  EXPECT_EQ(criteria.GetDisplayText(), u"(Z = )");
  EXPECT_EQ(Root()->Count(), 1);
  // An index outside the list, past the end or negative, gives null and does not throw.
  EXPECT_EQ(Root()->Items(1), nullptr);
  EXPECT_EQ(Root()->Items(-1), nullptr);
}

// The search goes depth first: the A two groups down is found before the A directly under the
// root, though the latter is nearer the top. The lower-case name finds only the third condition,
// and an unknown name gives null.
TEST_F(DbfCritTree, FindItemSearchesAGroupsChildrenBeforeItsNextSiblingAndIsCaseSensitive) {
  auto* g = Root()->AddList(fboAnd);
  auto* deep = g->AddList(fboOr)->AddItem(u"A", fokEqual, 1, u"deep");
  Root()->AddItem(u"A", fokEqual, 2, u"shallow");
  Root()->AddItem(u"a", fokEqual, 3, u"lower");
  EXPECT_EQ(criteria.FindItem(u"A"), deep);
  EXPECT_EQ(criteria.FindItem(u"a")->DisplayText, u"lower");
  EXPECT_EQ(criteria.FindItem(u"B"), nullptr);
}

TEST_F(DbfCritTree, StreamKeepsGroupsNegationsAndOrderButNotTheRootsOwnSettings) {
  TMemoryStream empty;
  criteria.SaveToStream(&empty);
  // An empty tree is nothing but its four-byte child count.
  EXPECT_EQ(DbfCritHex(empty), "00 00 00 00");

  auto* g = Root()->AddList(fboOr);
  g->SetIsNot(true);
  g->AddItem(u"A", fokGreater, 70000, u"big");
  g->AddItem(u"B", fokIsNull, Null(), u"")->SetIsNot(true);
  Root()->AddItem(u"C", fokLessEqual, VarFromAnsiString("m"), u"m");
  // Both root settings are changed before saving, so the loaded tree would show them if the stream
  // carried them.
  Root()->SetIsNot(true);
  Root()->SetBoolOperator(fboOr);
  TMemoryStream stream;
  criteria.SaveToStream(&stream);
  // Root count 2; the group record: list, negated, OR, two children.
  EXPECT_EQ(DbfCritHex(stream).substr(0, 35), "02 00 00 00 01 01 01 02 00 00 00 00");

  TRowCriteria back;
  // This condition must be gone after loading, which shows that a load replaces the tree and does
  // not add to it.
  back.Root()->AddItem(u"OLD", fokEqual, 1, u"");
  stream.SetPosition(0);
  back.LoadFromStream(&stream);
  EXPECT_FALSE(back.Root()->IsNot());
  EXPECT_EQ(back.Root()->BoolOperator(), fboAnd);
  EXPECT_EQ(back.GetDisplayText(), u"(NOT ((A > big) OR (NOT (B Is Null)))) AND (C <= m)");
  auto* a = static_cast<TdxCriteriaItem*>(static_cast<TdxCriteriaItemList*>(back.Root()->Items(0))->Items(0));
  // 70000 is past the smallint range, so it travels in the four-byte form and keeps its integer
  // type.
  EXPECT_EQ(VarType(a->Value), varInteger);
  EXPECT_EQ(a->Value.AsInteger(), 70000);

  // A stream cut inside the second root child keeps what was read before it.
  TMemoryStream cut;
  cut.Write(stream.Memory(), stream.Size() - 3);
  cut.SetPosition(0);
  TRowCriteria partial;
  // The error reaches the caller but nothing is rolled back: the finished group stays, and the
  // half-read C condition is not in the tree. Code that catches this error is left with a shorter
  // filter, not the former one.
  EXPECT_THROW(partial.LoadFromStream(&cut), EReadError);
  EXPECT_EQ(partial.Root()->Count(), 1);
  EXPECT_EQ(partial.GetDisplayText(), u"(NOT ((A > big) OR (NOT (B Is Null))))");
}

}  // namespace
