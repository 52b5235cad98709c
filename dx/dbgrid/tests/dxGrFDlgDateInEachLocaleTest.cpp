// A date typed into the custom filter dialog in the user's own format, under each locale, and the
// dialog reopened over the condition it made and closed with OK unchanged.
#include <gtest/gtest.h>

#include <string>

#include "CustomFilterDialogScript.h"
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

// Drives the custom filter dialog on the BORN column through simulated clicks and typing, once per
// locale. RunFromList installs the script before it picks the drop-down entry, because the dialog
// is worked while that pick is still running, and it returns whether the dialog appeared at all.
// For each locale the test filters by a typed date, reopens the dialog over that condition,
// presses OK and compares the readable filter and the rows.
class DxGrFDlgDateInEachLocaleTest : public StaffGridTest {
 protected:
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    StaffGridTest::TearDown();
  }
  // Opens BORN's "(Custom...)" from its drop-down; Script works the dialog.
  bool RunFromList(std::function<void(TfmCustomDialog*)> Script) {
    bool shown = false;
    WhenCustomFilterDialogShows(clock_, [&shown, Script](TfmCustomDialog* Dialog) {
      shown = true;
      Script(Dialog);
    });
    OpenFilterList(1);
    TakeFilterEntry(1);  // (Custom...)
    return shown;
  }
  static void ClickCentre(TControl* Control) {
    SimulateClick(TSimButton::Left,
                  Control->ClientToScreen(POINT{Control->ClientWidth() / 2, Control->ClientHeight() / 2}));
  }
  LocaleScope locale_{"en-US"};
};

TEST_F(DxGrFDlgDateInEachLocaleTest, ADateTypedInTheLocalesFormatFiltersAndSurvivesAnUnchangedOk) {
  struct Case {
    const char* locale;
    const char16_t* typed;
  };
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, BORN DATETIME);
INSERT INTO STAFF VALUES (1, '2020-12-31'), (2, '1990-01-15'), (3, '2020-12-31'), (4, NULL);
)");
  NewStaffGrid({u"ID", u"BORN"}, [](TdxDBGrid* g) { g->Filter()->SetActive(true); });
  for (const Case& c : {Case{"en-US", u"12/31/2020"}, Case{"ru-RU", u"31.12.2020"}}) {
    SCOPED_TRACE(c.locale);
    SetLocale(c.locale);
    Pump();
    // A plain local, because the script lambda captures just this pointer and not the loop's case.
    const char16_t* typed = c.typed;
    ASSERT_TRUE(RunFromList([typed](TfmCustomDialog* Dialog) {
      ClickCentre(Dialog->ValueEdit1);
      SimulateText(typed);
      ClickCentre(Dialog->btnOK);
    }));
    // Records 1 and 3 share 2020-12-31. Day 31 cannot be taken for a month, so reading the parts
    // in the wrong order cannot yield this date.
    EXPECT_EQ(Rows(grid, 0), "1,3");
    String readable;
    grid->Filter()->GetDisplayText(readable);

    ASSERT_TRUE(RunFromList([](TfmCustomDialog* Dialog) { ClickCentre(Dialog->btnOK); }));
    String again;
    grid->Filter()->GetDisplayText(again);
    EXPECT_EQ(StringToUtf8(again), StringToUtf8(readable));
    EXPECT_EQ(Rows(grid, 0), "1,3");
    // The next locale has to start with no condition on BORN, or its dialog would open with the
    // old date filled in.
    grid->Filter()->ClearColumn(grid->Columns(1));
    Pump();
  }
}
