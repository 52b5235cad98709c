// A shown grid over a date field whose regional settings change: the cells show the new form at once,
// as a grid laid out afresh in the new settings shows it, with no resize or other new layout needed.
#include "cx/foundation/tests/cxWindowPixels.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class CxGridRegionalSwitchTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    saved_ = FormatSettings();
    SetLocale("en-US");
    CxGridDBTableViewTest::SetUp();
    people_->Close();
    connection_->DbConnection().ExecuteScript(
        u"ALTER TABLE PEOPLE ADD COLUMN BORN DATETIME; UPDATE PEOPLE SET BORN = '2026-12-09';");
    people_->SQL()->SetText(u"SELECT ID, SURNAME, CITY, BORN FROM PEOPLE ORDER BY ID");
    auto* born = view_->CreateColumn();
    born->DataBinding()->SetFieldName(u"BORN");
    born->SetWidth(120);
    people_->Open();
    // A font with real glyphs: the test font's boxes would paint "12/09/2026" as "2026-12-09".
    grid_->Font()->SetName(u"MS Sans Serif");
    ShowPlainRows(40, 80, 80, 400, 200);
  }
  void TearDown() override {
    CxGridDBTableViewTest::TearDown();
    SetFormatSettings(saved_);
  }

  TFormatSettings saved_;
};

TEST_F(CxGridRegionalSwitchTest, AShownTableViewShowsDatesInTheNewFormWithoutANewLayout) {
  const std::vector<COLORREF> american = cxWindowPixels(grid_);
  SetLocale("sv-SE");
  Pump();
  const std::vector<COLORREF> switched = cxWindowPixels(grid_);
  EXPECT_NE(switched, american) << "the dates change their form";
  // What a resize gives: the view laid out afresh in the new settings.
  view_->SizeChanged();
  Pump();
  EXPECT_EQ(switched, cxWindowPixels(grid_)) << "switched while shown paints as laid out afresh";
}

}  // namespace
