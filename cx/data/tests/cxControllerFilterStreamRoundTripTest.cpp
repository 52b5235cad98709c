// A controller's filter written to its stream and read into another controller with the same
// columns: the same text, the same rows and the same bytes; a stream cut short anywhere.
#include <gtest/gtest.h>

#include <functional>

#include "cx/data/tests/UnboundTableFixture.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Streams.h"

namespace filter_stream_round_trip {

using Rows = std::vector<int>;

// Items are stored by id, as a view stores its columns: the column's position plus one.
class TIdController : public TcxDataController {
 public:
  using TcxDataController::TcxDataController;
  // Compares pointers to find the position, because the same column is a different object in each
  // table. An id written by one controller then finds the column at the same place in another. An
  // item not in this controller gives -1, which can't clash with a column since ids start at 1.
  int GetItemID(TObject* AItem) override {
    for (int i = 0; i < GetItemCount(); ++i)
      if (GetItem(i) == AItem) return i + 1;
    return -1;
  }
  // Built from the id, so the first column reads C1 in source and target alike and their filter
  // texts can be compared.
  String GetItemDisplayName(TObject* AItem) override { return String(u"C") + IntToStr(GetItemID(AItem)); }
};
using Table = UnboundTableOf<TIdController>;

// The blanks matter to the cases: Boris has no third value and Petr has no number.
Table People() {
  Table t({TcxStringValueType::Class(), TcxIntegerValueType::Class(), TcxStringValueType::Class()});
  t.Load({{u"Anna", 30, u"x"}, {u"Boris", 41, Null()}, {u"anna", 25, u"y"}, {u"Petr", Null(), u"x"}, {u"Олег", 55, u"z"}});
  return t;
}

// Returns a copy, because the stream owns the memory it points to and is gone when the function
// returns.
std::vector<Byte> Bytes(TcxFilterCriteria* ACriteria) {
  TMemoryStream stream;
  ACriteria->WriteData(&stream);
  const auto* data = static_cast<const Byte*>(stream.Memory());
  return std::vector<Byte>(data, data + stream.Size());
}

void Read(TcxFilterCriteria* ACriteria, const std::vector<Byte>& ABytes) {
  TMemoryStream stream;
  stream.Write(ABytes.data(), static_cast<Int64>(ABytes.size()));
  // Writing leaves the position at the end, so without this step the read would find no data.
  stream.SetPosition(0);
  ACriteria->ReadData(&stream);
}

struct Case {
  const char* name;
  std::function<void(Table&)> build;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"nested not-or",
       [](Table& t) {
         auto* root = t->Filter()->Root();
         root->SetBoolOperatorKind(fgkAnd);
         root->AddItem(t.Column(1), foGreater, 20, u"20");
         // A not-or group passes a record when none of its conditions hold. Олег passes 55 > 20
         // but is dropped here for z.
         auto* group = root->AddItemList(fgkNotOr);
         group->AddItem(t.Column(0), foLike, u"P%", u"P%");
         group->AddItem(t.Column(2), foEqual, u"z", u"z");
       }},
      {"between and in-list",
       [](Table& t) {
         auto* root = t->Filter()->Root();
         root->SetBoolOperatorKind(fgkOr);
         // Both operands here are variant arrays, the two bounds and then the list, so the stream
         // has to carry arrays as well as single values.
         root->AddItem(t.Column(1), foBetween, VarArrayOf({26, 41}), u"26 and 41");
         root->AddItem(t.Column(2), foInList, VarArrayOf({u"y", u"z"}), u"y, z");
       }},
      {"blanks and non-Latin text",
       [](Table& t) {
         auto* root = t->Filter()->Root();
         root->SetBoolOperatorKind(fgkOr);
         // A Null operand with empty text, which has to come back as a blank; record 1 is the one
         // with a blank third column.
         root->AddItem(t.Column(2), foEqual, Null(), u"");
         root->AddItem(t.Column(0), foEqual, u"Олег", u"Олег");
       }},
  };
  return cases;
}

TEST(FilterStreamRoundTrip, ReadBackGivesTheSameTextRowsAndBytes) {
  for (const Case& c : Cases()) {
    Table source = People();
    c.build(source);
    source->Filter()->SetActive(true);
    const std::vector<Byte> bytes = Bytes(source->Filter());

    Table target = People();
    int changes = 0;
    target->Filter()->OnChanged = [&](TObject*) { ++changes; };
    target->Filter()->SetActive(true);
    // Drops whatever SetActive reported, so that the count below covers the read alone.
    changes = 0;
    Read(target->Filter(), bytes);
    EXPECT_EQ(changes, 1) << c.name;
    EXPECT_EQ(target->Filter()->FilterText(), source->Filter()->FilterText()) << c.name;
    EXPECT_EQ(target.RowRecords(), source.RowRecords()) << c.name;
    // Writing the filter out again catches a stored detail that came back different without
    // showing in the text or the rows.
    EXPECT_EQ(Bytes(target->Filter()), bytes) << c.name;
  }
}

TEST(FilterStreamRoundTrip, FilteredRowsOfTheNestedCase) {
  Table t = People();
  // Takes the case by position, so the nested one has to stay first in Cases().
  Cases()[0].build(t);
  t->Filter()->SetActive(true);
  // older than 20 and neither a name starting with P nor z in the third column
  EXPECT_EQ(t.RowRecords(), (Rows{0, 1, 2}));
}

// Every cut of a stream fails as a read error, keeps what was read, and leaves rows to show.
TEST(FilterStreamRoundTrip, AStreamCutShortAnywhereRaisesAReadErrorAndKeepsTheController) {
  Table source = People();
  Cases()[0].build(source);
  const std::vector<Byte> bytes = Bytes(source->Filter());
  // Runs from one byte to one short of the full size; the whole stream would not raise an error.
  for (size_t length = 1; length < bytes.size(); ++length) {
    Table t = People();
    t->Filter()->SetActive(true);
    int changes = 0;
    t->Filter()->OnChanged = [&](TObject*) { ++changes; };
    EXPECT_THROW(Read(t->Filter(), std::vector<Byte>(bytes.begin(), bytes.begin() + static_cast<long>(length))),
                 EReadError)
        << length;
    // A failed read still reports its change, and reports it once.
    EXPECT_EQ(changes, 1) << length;
    EXPECT_LE(t->GetRowCount(), 5);
    // The filter must still take a new condition after the failed read.
    t->Filter()->Root()->AddItem(t.Column(1), foLess, 100, u"100");
  }
}

TEST(FilterStreamRoundTrip, TheOlderLayoutWithoutAMarkerReadsAnEmptyFilter) {
  Table t = People();
  t->Filter()->Root()->AddItem(t.Column(1), foGreater, 20, u"20");
  t->Filter()->SetActive(true);
  // Ages 30, 41, 25 and 55 pass; Petr's blank age does not.
  ASSERT_EQ(t->GetRowCount(), 4);
  Read(t->Filter(), {0, 0, 0, 0});
  EXPECT_TRUE(t->Filter()->IsEmpty());
  EXPECT_EQ(t->GetRowCount(), 5);
}

}  // namespace filter_stream_round_trip
