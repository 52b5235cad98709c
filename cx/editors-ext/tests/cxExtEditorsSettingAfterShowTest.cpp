// Drawing settings of the lookup combo box, the calendar and the BLOB edit given to a shown control,
// focused or not, draw what the same settings given before Show draw, and each changes the screen.
#include <functional>
#include <memory>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxShownSettingFixture.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/DateTime.h"

namespace cx_ext_editors_setting_after_show_test {

// One row of the table. The set function casts the control back to the concrete type that make
// built, with an unchecked static_cast, so the two must be changed together.
struct SettingCase {
  const char* name;
  std::function<TWinControl*(TForm*, TDataSource*)> make;  // placed at (10, 10)
  std::function<void(TWinControl*)> set;
  bool showsWhenFocused = true;  // false: a focused edit draws the setting's effect otherwise
};

// The value 2 is the key of the fixture's second row, so index 0 into "NAME;CODE" selects Beta and
// index 1 selects B-200. The index is given after the field names, when both columns are there for
// it to point at.
TcxLookupComboBox* ShownLookup(TForm* AForm, TDataSource* AList, int AListFieldIndex = 0) {
  auto* combo = new TcxLookupComboBox(AForm);
  combo->SetParent(AForm);
  combo->SetBounds(10, 10, 180, 24);
  combo->Properties()->SetKeyFieldNames(u"ID");
  combo->Properties()->SetListFieldNames(u"NAME;CODE");
  combo->Properties()->SetListSource(AList);
  combo->Properties()->SetListFieldIndex(AListFieldIndex);
  combo->SetEditValue(2);
  return combo;
}

// The data source is ignored; a BLOB edit takes its text straight from the edit value. The
// BlobEditKindPicture case later changes the kind alone and leaves this text as the value.
TcxBlobEdit* ShownMemo(TForm* AForm, TDataSource*) {
  auto* blob = new TcxBlobEdit(AForm);
  blob->SetParent(AForm);
  blob->SetBounds(10, 10, 180, 24);
  blob->ActiveProperties()->SetBlobEditKind(bekMemo);
  blob->SetEditValue(u"  first line\r\nsecond line");
  return blob;
}

// The type defaults to the base calendar; the popup case names its own type. The setters reach
// either one through a base class.
template <class TCalendar = TcxCustomCalendar>
TCalendar* ShownCalendar(TForm* AForm, TDataSource*) {
  auto* calendar = new TCalendar(AForm);
  calendar->SetParent(AForm);
  calendar->SetBounds(10, 10, 20, 20);
  // A fixed day, so the selected date does not depend on when the test runs.
  calendar->SetSelectDate(EncodeDate(2026, 3, 4));
  return calendar;
}

// Each setting must change the pixels of the control its make builds, or the test's first
// expectation fails. A setting that shows only without the focus needs the trailing false.
const SettingCase kSettingCases[] = {
    {"LookupListFieldIndex", [](TForm* f, TDataSource* s) { return ShownLookup(f, s); },
     [](TWinControl* c) { static_cast<TcxLookupComboBox*>(c)->Properties()->SetListFieldIndex(1); }},
    {"LookupListFieldNames", [](TForm* f, TDataSource* s) { return ShownLookup(f, s); },
     [](TWinControl* c) { static_cast<TcxLookupComboBox*>(c)->Properties()->SetListFieldNames(u"CODE;NAME"); }},
    // Columns given whole, as a form file or Assign gives them: one bound to CODE.
    {"LookupListColumnsAssigned", [](TForm* f, TDataSource* s) { return ShownLookup(f, s); },
     [](TWinControl* c) {
       // A properties object with no edit behind it serves only to hold the column collection. It
       // is gone when the lambda returns, before the screen is read.
       TcxLookupComboBoxProperties columns(nullptr);
       columns.ListColumns()->Add()->SetFieldName(u"CODE");
       static_cast<TcxLookupComboBox*>(c)->Properties()->SetListColumns(columns.ListColumns());
     }},
    // Fewer columns than the index: the index comes down with them.
    {"LookupListFieldNamesFewer", [](TForm* f, TDataSource* s) { return ShownLookup(f, s, 1); },
     [](TWinControl* c) { static_cast<TcxLookupComboBox*>(c)->Properties()->SetListFieldNames(u"NAME"); }},
    // A focused edit is edited left-aligned.
    {"LookupAlignment", [](TForm* f, TDataSource* s) { return ShownLookup(f, s); },
     [](TWinControl* c) { static_cast<TcxLookupComboBox*>(c)->Properties()->Alignment()->SetHorz(taRightJustify); },
     false},
    {"BlobPaintStyleText", [](TForm* f, TDataSource* s) { return ShownMemo(f, s); },
     [](TWinControl* c) { static_cast<TcxBlobEdit*>(c)->ActiveProperties()->SetBlobPaintStyle(bpsText); }},
    {"BlobEditKindPicture", [](TForm* f, TDataSource* s) { return ShownMemo(f, s); },
     [](TWinControl* c) { static_cast<TcxBlobEdit*>(c)->ActiveProperties()->SetBlobEditKind(bekPict); }},
    {"CalendarNotFlat", [](TForm* f, TDataSource* s) { return ShownCalendar(f, s); },
     [](TWinControl* c) { static_cast<TcxCustomCalendar*>(c)->SetFlat(false); }},
    {"CalendarTodayOnly", [](TForm* f, TDataSource* s) { return ShownCalendar(f, s); },
     [](TWinControl* c) { static_cast<TcxCustomCalendar*>(c)->SetDateButtons({btnToday}); }},
    // Narrowed by its constraints: the place it leaves shows the form again.
    {"CalendarMaxWidth", [](TForm* f, TDataSource* s) { return ShownCalendar(f, s); },
     [](TWinControl* c) { c->Constraints()->SetMaxWidth(3); }},
    {"PopupCalendarMaxWidth", [](TForm* f, TDataSource* s) { return ShownCalendar<TcxPopupCalendar>(f, s); },
     [](TWinControl* c) { c->Constraints()->SetMaxWidth(3); }},
};

class CxExtEditorsSettingAfterShowTest : public CxShownSettingTest, public ::testing::WithParamInterface<SettingCase> {
 protected:
  void SetUp() override {
    CxShownSettingTest::SetUp();
    list_ = std::make_unique<TMemoryDataSet>(nullptr);
    list_->AddFieldDef(u"ID", ftInteger);
    list_->AddFieldDef(u"NAME", ftWideString, 20);
    list_->AddFieldDef(u"CODE", ftWideString, 20);
    list_->AddRow({1, u"Alpha", u"A-100"});
    list_->AddRow({2, u"Beta", u"B-200"});
    list_->Open();
    source_ = std::make_unique<TDataSource>(nullptr);
    source_->SetDataSet(list_.get());
  }

  // Builds a fresh form through ShownWith for one combination of setting, moment and focus, and
  // returns the pixels read. The lambdas capture control and other by reference because both are
  // filled in only when make runs, so focus must run after make.
  std::vector<TColor> Shown(const std::function<void(TWinControl*)>& ASet, bool AAfterShow, bool AFocused) {
    TWinControl* control = nullptr;
    TEdit* other = nullptr;
    const std::function<TWinControl*(TForm*)> make = [&](TForm* AForm) {
      control = GetParam().make(AForm, source_.get());
      // At x = 260 this edit lies right of the area read, which ends at 250, so its own focus
      // drawing cannot enter the comparison.
      other = Add<TEdit>(AForm, 260, 10, 100, 22);
      return control;
    };
    const std::function<void()> focus = [&] {
      if (AFocused)
        control->SetFocus();
      else
        other->SetFocus();
    };
    return ShownWith(make, ASet, AAfterShow, RECT{0, 0, 250, 250}, focus);
  }

  // Members are destroyed in reverse order, so the source goes before the data set it points to.
  // Keep this order.
  std::unique_ptr<TMemoryDataSet> list_;
  std::unique_ptr<TDataSource> source_;
};

TEST_P(CxExtEditorsSettingAfterShowTest, DrawsAsWhenGivenBeforeShow) {
  const std::function<void(TWinControl*)> nothing = [](TWinControl*) {};
  for (bool focused : {false, true}) {
    if (focused && !GetParam().showsWhenFocused) continue;
    SCOPED_TRACE(focused ? "focused" : "unfocused");
    // The picture without the setting is the control sample: if it equalled the one with the
    // setting, before and after could match although the setting did nothing.
    const std::vector<TColor> without = Shown(nothing, false, focused);
    const std::vector<TColor> before = Shown(GetParam().set, false, focused);
    const std::vector<TColor> after = Shown(GetParam().set, true, focused);
    EXPECT_NE(without, before) << "the setting shows";
    EXPECT_EQ(before, after);
  }
}

// The row's name becomes the end of the test's name, as in
// DrawsAsWhenGivenBeforeShow/CalendarNotFlat, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, CxExtEditorsSettingAfterShowTest, ::testing::ValuesIn(kSettingCases),
                         [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

}  // namespace cx_ext_editors_setting_after_show_test
