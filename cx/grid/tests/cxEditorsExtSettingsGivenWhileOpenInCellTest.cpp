// A column's editor settings changed while its cell's editor is open, for each extended editor: the
// editor stays open and focused, raises nothing, takes keys afterwards, and Esc closes it cleanly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace cx_editors_ext_settings_given_while_open_in_cell_test {

// Takes each row of a table through one sequence: prepare the column's properties, open the cell
// with Enter, press keys, change the properties, then check the open editor. The fixture gathers
// every message that reaches Application->OnException in errors_, so an exception caught by the
// message handling still fails its row. A row with nothing to do in a step gives an empty lambda,
// because calling a std::function that holds nothing throws.
struct OpenCellChange {
  const char* name;
  const char16_t* field;
  TClass propertiesClass;
  std::function<void(TcxCustomEditProperties*)> setUp;    // before the editor opens
  std::function<void()> keysBefore;                       // with the editor open, before the change
  std::function<void(TcxCustomEditProperties*)> change;   // while it is open
};

// The cast is unchecked, so the type named in a row's lambda has to fit the propertiesClass of
// that same row.
template <class T>
T* As(TcxCustomEditProperties* P) {
  return static_cast<T*>(P);
}

class CxEditorsExtSettingsGivenWhileOpenInCellTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 80, 140, 280, 200);
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  }
  void TearDown() override {
    // The handler captures this fixture, so it is taken off before the base class tears down and
    // the fixture goes away.
    Application->OnException = nullptr;
    CxGridDBTableViewTest::TearDown();
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  std::vector<std::string> errors_;
};

TEST_F(CxEditorsExtSettingsGivenWhileOpenInCellTest, TheOpenEditorStaysOpenFocusedAndWorking) {
  const auto none = [] {};
  const auto nothing = [](TcxCustomEditProperties*) {};
  const std::vector<OpenCellChange> changes = {
      {"radio group: the focused item removed", u"CITY", TcxRadioGroupProperties::StaticClass(),
       [](TcxCustomEditProperties* p) {
         for (const char16_t* city : {u"Oslo", u"Tver", u"Omsk"})
           As<TcxCustomRadioGroupProperties>(p)->Items()->Add(city, Variant(String(city)));
       },
       [] {
         // The later change deletes index 2, which is "Omsk", the last of the three items; two
         // Downs are pressed first so that the focus has moved within the group by then.
         Key(VK_DOWN);
         Key(VK_DOWN);
       },
       [](TcxCustomEditProperties* p) { As<TcxCustomRadioGroupProperties>(p)->Items()->Delete(2); }},
      {"radio group: every item removed", u"CITY", TcxRadioGroupProperties::StaticClass(),
       [](TcxCustomEditProperties* p) {
         for (const char16_t* city : {u"Oslo", u"Tver"})
           As<TcxCustomRadioGroupProperties>(p)->Items()->Add(city, Variant(String(city)));
       },
       none, [](TcxCustomEditProperties* p) { As<TcxCustomRadioGroupProperties>(p)->Items()->Clear(); }},
      {"radio group: two columns", u"CITY", TcxRadioGroupProperties::StaticClass(),
       [](TcxCustomEditProperties* p) {
         for (const char16_t* city : {u"Oslo", u"Tver", u"Omsk"})
           As<TcxCustomRadioGroupProperties>(p)->Items()->Add(city, Variant(String(city)));
       },
       none, [](TcxCustomEditProperties* p) { As<TcxCustomRadioGroupProperties>(p)->SetColumns(2); }},
      {"MRU: ellipsis hidden", u"CITY", TcxMRUEditProperties::StaticClass(), nothing, none,
       [](TcxCustomEditProperties* p) { As<TcxCustomMRUEditProperties>(p)->SetShowEllipsis(false); }},
      {"hyperlink: single click and a colour", u"CITY", TcxHyperLinkEditProperties::StaticClass(), nothing, none,
       [](TcxCustomEditProperties* p) {
         As<TcxCustomHyperLinkEditProperties>(p)->SetSingleClick(true);
         As<TcxCustomHyperLinkEditProperties>(p)->SetLinkColor(clRed);
       }},
      {"BLOB: memo kind to picture", u"CITY", TcxBlobEditProperties::StaticClass(),
       [](TcxCustomEditProperties* p) { As<TcxCustomBlobEditProperties>(p)->SetBlobEditKind(bekMemo); }, none,
       [](TcxCustomEditProperties* p) { As<TcxCustomBlobEditProperties>(p)->SetBlobEditKind(bekPict); }},
      {"currency: decimals and a format", u"ID", TcxCurrencyEditProperties::StaticClass(), nothing, none,
       [](TcxCustomEditProperties* p) {
         As<TcxCustomCurrencyEditProperties>(p)->SetDecimalPlaces(0);
         As<TcxCustomCurrencyEditProperties>(p)->SetDisplayFormat(u"0.000");
       }},
      {"calc: precision", u"ID", TcxCalcEditProperties::StaticClass(), nothing, none,
       [](TcxCustomEditProperties* p) { As<TcxCustomCalcEditProperties>(p)->SetPrecision(3); }},
      {"time: hours only, 12-hour", u"ID", TcxTimeEditProperties::StaticClass(), nothing, none,
       [](TcxCustomEditProperties* p) {
         As<TcxCustomTimeEditProperties>(p)->SetTimeFormat(tfHour);
         As<TcxCustomTimeEditProperties>(p)->SetUse24HourFormat(false);
       }},
      {"date: mask input without time", u"ID", TcxDateEditProperties::StaticClass(), nothing, none,
       [](TcxCustomEditProperties* p) {
         As<TcxCustomDateEditProperties>(p)->SetInputKind(ikMask);
         As<TcxCustomDateEditProperties>(p)->SetShowTime(false);
       }},
  };
  for (const OpenCellChange& c : changes) {
    SCOPED_TRACE(c.name);
    // Errors are judged row by row; without this, one row's message would fail the rows after it
    // as well.
    errors_.clear();
    TcxGridDBColumn* column = Column(c.field);
    column->SetPropertiesClass(c.propertiesClass);
    // This runs before Enter, so the editor is created from properties that already hold the row's
    // items or kind.
    c.setUp(column->Properties());
    Pump();
    FocusCell(1, c.field);
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->IsEditing());
    c.keysBefore();
    // The change is made on the column's properties and not on the editor, so what is tested is
    // its way from the column into an editor that already exists.
    c.change(column->Properties());
    Pump();
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0]);
    ASSERT_TRUE(Editing()->IsEditing()) << "the change closed the editor";
    // Edit() is dereferenced in the next check, so a missing editor ends the whole test here, the
    // remaining rows included.
    ASSERT_NE(Editing()->Edit(), nullptr);
    EXPECT_TRUE(Editing()->Edit()->Focused()) << "the focus left the open editor";
    // A harmless key shows that the editor still handles input after the change; an exception
    // raised by it lands in errors_ and is caught by the second check below.
    Key(VK_END);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0]);
    // Neighbouring rows use the radio group on the same CITY column. Going through text properties
    // in between gives each row properties of its own, so the items added for one do not add up
    // with those of the next.
    column->SetPropertiesClassName(u"TcxTextEditProperties");
    Pump();
  }
}

}  // namespace cx_editors_ext_settings_given_while_open_in_cell_test
