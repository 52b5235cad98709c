// The criteria's byte stream: an empty stream of either layout replacing a tree, the older layout with
// a node, a tree of every node kind read back byte for byte, a stream cut at every byte, and a length
// past the end.
#include <gtest/gtest.h>

#include "cx/data/tests/FilterFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/Exceptions.h"

namespace filterStreamBytes {

std::string Written(TTestCriteria& ACriteria) {
  TMemoryStream stream;
  ACriteria.WriteData(&stream);
  return Hex(StreamBytes(stream));
}

void ReadHex(TTestCriteria& ACriteria, const std::string& AHex) {
  TMemoryStream stream;
  LoadBytes(stream, FromHex(AHex));
  ACriteria.ReadData(&stream);
}

TEST(cxFilterStreamBytes, EmptyStreamsOfBothLayoutsNotifyOnce) {
  for (const char* hex : {"FF FF FF FF 00 00 00 00 00", "00 00 00 00"}) {
    TTestCriteria criteria;
    criteria.Root()->SetBoolOperatorKind(fgkNotOr);
    criteria.AddItem(nullptr, criteria.Age(), foEqual, Variant(1), u"1");
    criteria.Notifications = 0;
    ReadHex(criteria, hex);
    EXPECT_TRUE(criteria.IsEmpty()) << hex;
    EXPECT_EQ(criteria.Root()->BoolOperatorKind(), fgkAnd) << hex;
    EXPECT_EQ(criteria.Notifications, 1) << hex;
  }
}

TEST(cxFilterStreamBytes, OlderLayoutWithoutTheMarkerKeepsAnd) {
  TTestCriteria criteria;
  // One condition, no marker: count 1, then the node.
  ReadHex(criteria, "01 00 00 00 00 04 02 00 00 00 33 30 02 00 00 00 02 1E");
  EXPECT_EQ(criteria.Root()->BoolOperatorKind(), fgkAnd);
  EXPECT_EQ(criteria.FilterText(), S("(Name > 30)"));
}

// A tree of every kind of node, read back into a second criteria: the same bytes, text and answers.
TEST(cxFilterStreamBytes, NestedTreeReadsBackToTheSameBytesTextAndAnswers) {
  TTestCriteria source;
  source.Root()->SetBoolOperatorKind(fgkNotAnd);
  source.AddItem(nullptr, source.Age(), foBetween, VarArrayOf({Variant(1), Variant(5)}), u"1 and 5");
  TcxFilterCriteriaItemList* orGroup = source.Root()->AddItemList(fgkOr);
  orGroup->AddItem(source.Name(), foInList, VarArrayOf({Wide("a"), Ansi("b")}), u"(a, b)");
  TcxFilterCriteriaItemList* inner = orGroup->AddItemList(fgkNotOr);
  inner->AddItem(source.BirthDate(), foEqual, Null(), u"");
  inner->AddItem(source.F(), foLike, Wide("x%"), u"x%");
  source.Root()->AddItemList(fgkAnd);  // a group stored empty

  std::string bytes = Written(source);
  TTestCriteria target;
  target.Notifications = 0;
  ReadHex(target, bytes);
  EXPECT_EQ(target.Notifications, 1);
  EXPECT_EQ(Written(target), bytes);
  EXPECT_EQ(target.FilterText(), source.FilterText());
  EXPECT_EQ(target.FilterCaption(), source.FilterCaption());
  for (int age : {0, 3}) {
    for (const char* name : {"a", "b", "c"}) {
      for (TTestCriteria* c : {&source, &target}) {
        c->SetRecord(c->Age(), Variant(age));
        c->SetRecord(c->Name(), Wide(name));
        c->SetRecord(c->F(), Wide("xy"));
        c->SetRecord(c->BirthDate(), Null());
      }
      EXPECT_EQ(target.Satisfies(), source.Satisfies()) << age << name;
    }
  }
}

TEST(cxFilterStreamBytes, AStreamCutShortKeepsWhatWasReadAndStillNotifies) {
  TTestCriteria source;
  source.AddItem(nullptr, source.Age(), foGreater, Variant(30), u"30");
  source.AddItem(nullptr, source.Name(), foEqual, Wide("abc"), u"abc");
  std::vector<Byte> bytes = FromHex(Written(source));
  // Every cut, from the marker on, fails with a read error and leaves a well-formed tree.
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    TTestCriteria target;
    target.Notifications = 0;
    TMemoryStream stream;
    LoadBytes(stream, std::vector<Byte>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    EXPECT_THROW(target.ReadData(&stream), EReadError) << cut;
    EXPECT_EQ(target.Notifications, 1) << cut;
    EXPECT_EQ(target.UpdateCount(), 0) << cut;
    EXPECT_LE(target.Root()->Count(), 1) << cut;
    if (target.Root()->Count() == 1) {
      EXPECT_EQ(target.FilterText(), S("(Age > 30)")) << cut;
    }
    target.SetRecord(target.Age(), Variant(40));
    target.SetRecord(target.Name(), Wide("abc"));
    EXPECT_TRUE(target.Satisfies()) << cut;
  }
}

TEST(cxFilterStreamBytes, AHugeDisplayValueLengthFailsWithoutReadingPastTheEnd) {
  TTestCriteria criteria;
  EXPECT_THROW(ReadHex(criteria, "FF FF FF FF 00 01 00 00 00 00 00 FF FF FF 7F 41"), EReadError);
  EXPECT_TRUE(criteria.IsEmpty());
  EXPECT_THROW(ReadHex(criteria, "FF FF FF FF 00 01 00 00 00 00 00 FE FF FF FF"), EReadError);
}

}  // namespace filterStreamBytes
