// The grid filter's own settings: a value set again changes nothing, every setting at its edge
// values (the criteria too) travels through a form file and Assign, and the defaults.
#include <gtest/gtest.h>

#include "ShownFilterGrid.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/Streams.h"

namespace {

// Compares criteria by their stored bytes, so a difference in whatever SaveToStream writes shows
// up without walking the tree. The bytes are copied out because the stream's memory goes away with
// the stream.
std::vector<Byte> CriteriaBytes(const TdxCriteria& Criteria) {
  TMemoryStream stream;
  Criteria.SaveToStream(&stream);
  const auto* data = static_cast<const Byte*>(stream.Memory());
  return {data, data + stream.Size()};
}

TEST(GridFilterSettings, SettingAValueAgainAnnouncesNothing) {
  TShownFilterGrid shown;
  auto* filter = shown.Grid->Filter();
  int announced = 0;
  shown.Grid->OnFilterChanged = [&](TObject*, TDataSet*, const String&) { ++announced; };
  filter->SetActive(true);
  filter->SetFilterStatus(fsAlways);
  const int afterChanges = announced;
  // Shows that the handler is really called; without this, the equality at the end would also hold
  // for a grid that announces nothing at all.
  EXPECT_GT(afterChanges, 0);
  filter->SetActive(true);
  filter->SetFilterStatus(fsAlways);
  // These two were never touched, so false is their default and setting it is no change either.
  filter->SetAutoDataSetFilter(false);
  filter->SetCaseInsensitive(false);
  EXPECT_EQ(announced, afterChanges);
}

// Each simple setting gets a value other than its default (a drop-down count of 0 instead of 12, a
// maximum of -1 instead of 1000), so one lost on the way cannot pass for one that arrived.
void SetEverySetting(TShownFilterGrid& Shown) {
  auto* filter = Shown.Grid->Filter();
  filter->SetActive(true);
  filter->SetCaseInsensitive(true);
  filter->SetDropDownCount(0);
  filter->SetDropDownWidth(32000);
  filter->SetFilterStatus(fsNone);
  filter->SetMaxDropDownCount(-1);
  auto* criteria = filter->Criteria();
  // The conditions sit in a nested OR list, so the nesting has to travel as well as a negated Is
  // Null with no display text and the largest 32-bit integer.
  auto* group = criteria->Root()->AddList(fboOr);
  criteria->AddColumnCondition(group, Shown.Column(u"CITY"), fokIsNull, Null(), u"", true);
  criteria->AddColumnCondition(group, Shown.Column(u"AMOUNT"), fokGreaterEqual, 2147483647, u"big", false);
  filter->SetAutoDataSetFilter(true);
}

void ExpectEverySetting(TdxDBGridFilter* Filter, const std::vector<Byte>& Criteria) {
  EXPECT_TRUE(Filter->Active());
  EXPECT_TRUE(Filter->AutoDataSetFilter());
  EXPECT_TRUE(Filter->CaseInsensitive());
  // The filter hands its case setting on to its criteria, so both sides are read.
  EXPECT_TRUE(Filter->Criteria()->CaseInsensitive());
  EXPECT_EQ(Filter->DropDownCount(), 0);
  EXPECT_EQ(Filter->DropDownWidth(), 32000);
  EXPECT_EQ(Filter->FilterStatus(), fsNone);
  EXPECT_EQ(Filter->MaxDropDownCount(), -1);
  EXPECT_EQ(CriteriaBytes(*Filter->Criteria()), Criteria);
}

TEST(GridFilterSettings, EverySettingAndTheCriteriaTravelThroughAFormFileAndAssign) {
  TShownFilterGrid shown;
  SetEverySetting(shown);
  // Taken from the source before any copying; both copies are measured against these same bytes.
  const auto criteria = CriteriaBytes(*shown.Grid->Filter()->Criteria());

  TShownFilterGrid assigned;
  assigned.Grid->Filter()->Assign(shown.Grid->Filter());
  ExpectEverySetting(assigned.Grid->Filter(), criteria);

  // The grid alone: its data source, not written with it, stays unset.
  auto read = ReadNewFromFormText<TdxDBGrid>(FormText(shown.Grid));
  ExpectEverySetting(read->Filter(), criteria);
}

TEST(GridFilterSettings, UntouchedFilterHasItsDefaultsAndStoresAnEmptyCriteriaStream) {
  TShownFilterGrid shown;
  auto* filter = shown.Grid->Filter();
  EXPECT_FALSE(filter->Active());
  EXPECT_FALSE(filter->AutoDataSetFilter());
  EXPECT_FALSE(filter->CaseInsensitive());
  EXPECT_EQ(filter->DropDownCount(), 12);
  EXPECT_EQ(filter->DropDownWidth(), 0);
  EXPECT_EQ(filter->FilterStatus(), fsAuto);
  EXPECT_EQ(filter->MaxDropDownCount(), 1000);
  // Criteria without conditions still write four zero bytes, not an empty stream, and the form
  // file below shows the same bytes as hexadecimal text. On failure the whole form text is
  // printed.
  EXPECT_EQ(CriteriaBytes(*filter->Criteria()), (std::vector<Byte>{0, 0, 0, 0}));
  EXPECT_NE(FormText(shown.Form.get()).find(u"Filter.Criteria = {\n      00000000}"), String::npos)
      << StringToUtf8(FormText(shown.Form.get()));
}

}  // namespace
