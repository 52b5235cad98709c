// Rows bound to fields by name: a time row on a date-time field keeps the day when the time is
// edited, and a row whose field goes is unbound at once and binds again by name on the next layout.
#include <gtest/gtest.h>

#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

namespace {

class DBInspRwTimeTest : public InspectorTest {
 protected:
  TdxDBInspector* MakePlaced() {
    data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"NAME", ftString, 20);
    data->AddFieldDef(u"AT", ftDateTime);
    data->AddRow({Variant(u"Анна"), VarFromDateTime(2.25)});
    source = new TDataSource(&owner);
    source->SetDataSet(data);
    data->Open();
    auto* insp = PlaceOnForm<TdxDBInspector>();
    insp->SetDividerPos(100);
    insp->SetDefaultFields(false);
    insp->SetDataSource(source);
    auto* name = static_cast<TdxInspectorDBRow*>(insp->AddRow(TdxInspectorDBRow::StaticClass()));
    name->SetFieldName(u"NAME");
    auto* time = static_cast<TdxInspectorDBTimeRow*>(insp->AddRow(TdxInspectorDBTimeRow::StaticClass()));
    time->SetFieldName(u"AT");
    form_->Show();
    Pump();
    return insp;
  }
  TComponent owner{nullptr};
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
};

}  // namespace

TEST_F(DBInspRwTimeTest, ATimeRowOnADateTimeFieldKeepsTheDay) {
  auto* insp = MakePlaced();
  Click(insp, 200, RowMiddleOf(insp, 1));
  ASSERT_NE(insp->InplaceEditor(), nullptr);
  EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), "06:00:00");
  Key(VK_HOME);
  SimulateText(u"18");
  Pump();
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(data->FieldByName(u"AT")->AsFloat(), 2.75);
}

TEST_F(DBInspRwTimeTest, ARowWhoseFieldGoesIsUnboundAndBindsAgainByName) {
  auto* insp = MakePlaced();
  auto* row = static_cast<TdxInspectorDBRow*>(TCustomdxInspectorControl::RowOf(insp->Items(0)));
  TField* old = row->Field();
  ASSERT_NE(old, nullptr);
  data->Close();
  EXPECT_EQ(row->Field(), nullptr) << "unbound as its field went";
  EXPECT_EQ(StringToUtf8(row->Caption()), "NAME");
  data->Open();  // the dataset makes its fields afresh
  EXPECT_EQ(row->FieldName(), u"NAME");
  insp->LayoutChanged();
  Pump();
  ASSERT_NE(row->Field(), nullptr);
  EXPECT_EQ(row->Field(), data->FieldByName(u"NAME"));
  EXPECT_EQ(StringToUtf8(row->GetDisplayText()), "Анна");
}
