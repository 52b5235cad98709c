// A dataset controller's summary item that names its field instead of a column: named before or after
// the dataset opens, across a close and reopen, copied into another view, and naming no field.
#include <gtest/gtest.h>

#include "cx/data/tests/DBControllerFixture.h"
#include "platform/data/Field.h"

namespace summary_by_field_name {

// A view showing only NAME, over the fixture's dataset.
std::unique_ptr<TTestDBController> NameOnlyView(TDBFixture& f) {
  auto view = cxCreateDataController<TTestDBController>(nullptr);
  view->AddColumn("NAME");
  view->SetDataSource(f.source);
  return view;
}

TcxDBDataSummaryItem* SumOf(TTestDBController* AView, const char16_t* AFieldName) {
  auto* item = static_cast<TcxDBDataSummaryItem*>(AView->Summary()->FooterSummaryItems()->Add());
  item->SetKind(skSum);
  item->SetFieldName(AFieldName);
  return item;
}

// The field no column shows is summed once the dataset gives it, whenever the name was given, and
// again after the dataset was closed and reopened.
TEST(cxDBSummaryByFieldName, AFieldNoColumnShowsIsSummedWheneverItWasNamed) {
  for (bool namedBeforeOpening : {true, false}) {
    SCOPED_TRACE(namedBeforeOpening ? "named before opening" : "named after opening");
    TDBFixture f(FiveCities());
    auto view = NameOnlyView(f);
    if (namedBeforeOpening) SumOf(view.get(), u"ID");
    f.data->Open();
    if (!namedBeforeOpening) SumOf(view.get(), u"ID");
    EXPECT_EQ(view->Summary()->GetFooterSummaryValue(0).AsInteger(), 15);
    f.data->Close();
    EXPECT_TRUE(VarIsNull(view->Summary()->GetFooterSummaryValue(0)));
    f.data->Open();
    EXPECT_EQ(view->Summary()->GetFooterSummaryValue(0).AsInteger(), 15);
    view.reset();
  }
}

// A copy of the summary names the same field in the other view, which sums its own records; the
// original's field goes with its item.
TEST(cxDBSummaryByFieldName, ACopiedItemSumsTheFieldInTheOtherView) {
  TDBFixture f(FiveCities());
  f.data->Open();
  auto view = NameOnlyView(f);
  SumOf(view.get(), u"ID");
  TDBFixture g({{10, "x", "Omsk"}, {20, "y", "Tver"}});
  g.data->Open();
  auto other = NameOnlyView(g);
  other->Summary()->Assign(view->Summary());
  auto* copied = static_cast<TcxDBDataSummaryItem*>(other->Summary()->FooterSummaryItems()->GetItem(0));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->FieldName(), u"ID");
  EXPECT_EQ(other->Summary()->GetFooterSummaryValue(0).AsInteger(), 30);
  view->Summary()->FooterSummaryItems()->Clear();
  EXPECT_EQ(other->Summary()->GetFooterSummaryValue(0).AsInteger(), 30);
  other.reset();
  view.reset();
}

// A name the dataset does not have reads as Null in every record, without a failure; naming a real
// field then works.
TEST(cxDBSummaryByFieldName, AnUnknownNameReadsAsNull) {
  TDBFixture f(FiveCities());
  f.data->Open();
  auto view = NameOnlyView(f);
  TcxDBDataSummaryItem* item = SumOf(view.get(), u"NOSUCH");
  // Every record reads Null there, and a sum of Nulls is 0.
  EXPECT_EQ(view->Summary()->GetFooterSummaryValue(0).AsInteger(), 0);
  item->SetFieldName(u"ID");
  EXPECT_EQ(view->Summary()->GetFooterSummaryValue(0).AsInteger(), 15);
  view.reset();
}

}  // namespace summary_by_field_name
