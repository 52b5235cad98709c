// The sort priority of several sorted columns comes back from a form file whatever place the file
// gives each column's sort values among its other values.
#include "dx/treelist/dxTLPublished.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/testing/FormText.h"

// Writes a form holding a tree list with two sorted columns to text, moves the sort lines about
// within each column, and reads every variant into a new form. The class publishes the engine's
// properties and turns MultiSort on in its constructor, so a list made by the form reader can hold
// two sorted columns before any column is read. It has to be registered before reading, since the
// reader finds it by the name in the text. Each copy must show the same priority and directions
// and write back the original text.
class TSortPublishedTreeList : public TTestTreeList {
  TRENVIK_CLASS(TSortPublishedTreeList, TTestTreeList);

 public:
  explicit TSortPublishedTreeList(TComponent* AOwner) : TTestTreeList(AOwner) {
    SetOptionFlagsEx(OptionFlagsEx() | dxtlox::MultiSort);
  }
};

TRENVIK_PUBLISHED(TSortPublishedTreeList) { dxtl_published::PublishEngineProperties(P); }

namespace {

class SortedColumnsFormOrder : public DxTreeListTest {};

TEST_F(SortedColumnsFormOrder, PriorityComesBackInEachOrderOfTheStoredValues) {
  auto* tl = MakeTreeListOf<TSortPublishedTreeList>(400, 200);
  TComponent* form = tl->Owner();
  tl->SetDefaultLayout(false);
  auto* a = tl->CreateColumn(TdxTreeListColumn::StaticClass(), form);
  a->SetName(u"ColA");
  auto* b = tl->CreateColumn(TdxTreeListColumn::StaticClass(), form);
  b->SetName(u"ColB");
  // The second column is sorted first, so the priority (ColB 0, ColA 1) is the reverse of the
  // column order. A reader that merely followed the column order would fail.
  b->SetSorted(csDown);
  a->SetSorted(csUp);
  ASSERT_EQ(tl->GetSortedColumn(0), b);
  const std::string written = StringToUtf8(FormText(form));
  const std::string sortedA = "      Sorted = csUp\n      SortedOrder = 1\n";
  const std::string sortedB = "      Sorted = csDown\n      SortedOrder = 0\n";
  // The rewrites below search for these exact blocks and erase at the position found, so both must
  // be present before going on.
  ASSERT_NE(written.find(sortedA), std::string::npos) << written;
  ASSERT_NE(written.find(sortedB), std::string::npos) << written;
  // The same form with each column's sort values in another place among its values.
  auto rewrite = [&](auto Place) {
    // Works on a copy. Once a block is erased, at points to the text that followed it, still
    // inside the same column's values, and Place decides where the block goes back.
    std::string t = written;
    for (const std::string& lines : {sortedA, sortedB}) {
      const size_t at = t.find(lines);
      t.erase(at, lines.size());
      Place(t, at, lines);
    }
    return t;
  };
  const std::string swapped = rewrite([](std::string& t, size_t at, const std::string& lines) {
    // Splits the block at its second line and puts SortedOrder before Sorted, so the priority is
    // read before the direction.
    const size_t split = lines.find("      SortedOrder");
    t.insert(at, lines.substr(split) + lines.substr(0, split));
  });
  const std::string last = rewrite([](std::string& t, size_t at, const std::string& lines) {
    // The first matching end after at closes the column the block was taken from, so the sort
    // lines become that column's last values.
    t.insert(t.find("    end\n", at), lines);
  });
  RegisterClass(TSortPublishedTreeList::StaticClass());
  for (const std::string& text : {written, swapped, last}) {
    SCOPED_TRACE(text);
    TForm* copy = NewForm<TForm>(nullptr);
    forms_.push_back(copy);
    ReadFormText(Utf8ToString(text), copy);
    auto* read = dynamic_cast<TSortPublishedTreeList*>(copy->FindComponent(u"Grid1"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetSortedColumnCount(), 2);
    EXPECT_EQ(read->GetSortedColumn(0)->Name(), u"ColB");
    EXPECT_TRUE(read->IsSortedColumnDescending(0));
    EXPECT_EQ(read->GetSortedColumn(1)->Name(), u"ColA");
    EXPECT_FALSE(read->IsSortedColumnDescending(1));
    // Whatever order the values were read in, writing the copy gives the first text again, so
    // nothing else in the form changed either.
    EXPECT_EQ(StringToUtf8(FormText(copy)), written);
  }
}

}  // namespace
