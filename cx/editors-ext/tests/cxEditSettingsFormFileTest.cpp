// What the editors publish, written to a form file and read into a new form, comes back and acts
// there as it did on the edit it was set on: the values, and the settings that keys and bounds
// follow.
#include <functional>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Input.h"

namespace {

class CxEditSettingsFormFile : public CxLocaleControlsTest {
 protected:
  CxEditSettingsFormFile() : CxLocaleControlsTest("ru-RU") {}

  template <class TEdit>
  TEdit* AddEdit(TForm* AForm, const char16_t* AName) {
    auto* edit = Add<TEdit>(AForm, 10, 10 + 30 * AForm->ControlCount(), 180, 24);
    edit->SetName(AName);
    return edit;
  }
  TForm* NamedForm() {
    TForm* form = MakeForm();
    form->SetName(u"SettingsForm");
    return form;
  }
  // The form written to its form text and read into a new form, shown.
  TForm* ReadBack(TForm* ASource) {
    written = FormText(ASource);
    TForm* copy = MakeForm();
    ReadFormText(written, copy);
    copy->Show();
    Pump();
    return copy;
  }
  template <class TEdit>
  static TEdit* Find(TForm* AForm, const char16_t* AName) {
    auto* edit = dynamic_cast<TEdit*>(AForm->FindComponent(AName));
    EXPECT_NE(edit, nullptr) << StringToUtf8(AName);
    return edit;
  }

  String written;
};

// Each edit's value: kept as the value, never as the text an unfocused edit shows.
TEST_F(CxEditSettingsFormFile, EachEditsValueComesBack) {
  struct Case {
    const char16_t* name;
    std::function<TcxCustomEdit*(TForm*)> make;
    Variant value;
  };
  const TDateTime day = EncodeDate(2026, 12, 14);
  const TDateTime time = EncodeTime(12, 34, 56, 0);
  const Case cases[] = {
      {u"DateEdit", [&](TForm* f) { return AddEdit<TcxDateEdit>(f, u"DateEdit"); }, VarFromDateTime(day)},
      {u"TimeEdit", [&](TForm* f) { return AddEdit<TcxTimeEdit>(f, u"TimeEdit"); }, VarFromDateTime(time)},
      {u"CalcEdit", [&](TForm* f) { return AddEdit<TcxCalcEdit>(f, u"CalcEdit"); }, Variant(2.5)},
      {u"MRUEdit", [&](TForm* f) { return AddEdit<TcxMRUEdit>(f, u"MRUEdit"); }, Variant(String(u"recent"))},
      {u"ImageComboBox",
       [&](TForm* f) {
         auto* edit = AddEdit<TcxImageComboBox>(f, u"ImageComboBox");
         edit->Properties()->Items()->Add(u"Five", Variant(5), -1);
         edit->Properties()->Items()->Add(u"Seven", Variant(7), -1);
         return edit;
       },
       Variant(7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name));
    TForm* source = NamedForm();
    TcxCustomEdit* edit = c.make(source);
    source->Show();
    Pump();
    edit->SetEditValue(c.value);
    const String shown = dynamic_cast<TcxCustomTextEdit*>(edit)->Text();
    TcxCustomEdit* read = Find<TcxCustomEdit>(ReadBack(source), c.name);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->EditValue(), edit->EditValue()) << StringToUtf8(written);
    EXPECT_EQ(dynamic_cast<TcxCustomTextEdit*>(read)->Text(), shown);
    EXPECT_FALSE(Has(written, u"Text = ")) << StringToUtf8(written);
  }
}

// The date and time edits publish Date and Time for code, never written; a form with the text of
// an older save still reads.
TEST_F(CxEditSettingsFormFile, DateAndTimeAreNotWrittenAndAnOldTextStillReads) {
  TForm* source = NamedForm();
  auto* date = AddEdit<TcxDateEdit>(source, u"DateEdit");
  auto* time = AddEdit<TcxTimeEdit>(source, u"TimeEdit");
  date->SetDate(EncodeDate(2026, 1, 2));
  time->SetTime(EncodeTime(8, 9, 10, 0));
  ReadBack(source);
  EXPECT_FALSE(Has(written, u"  Date = ")) << StringToUtf8(written);
  EXPECT_FALSE(Has(written, u"  Time = ")) << StringToUtf8(written);

  TForm* old = MakeForm();
  ReadFormText(
      u"object SettingsForm: TForm\n"
      u"  object TimeEdit: TcxTimeEdit\n"
      u"    Text = '12:34:56'\n"
      u"  end\n"
      u"end\n",
      old);
  auto* read = Find<TcxTimeEdit>(old, u"TimeEdit");
  ASSERT_NE(read, nullptr);
  EXPECT_DOUBLE_EQ(read->Time(), EncodeTime(12, 34, 56, 0));
}

// A currency amount set in code after the read keeps to the bounds the form file gave.
TEST_F(CxEditSettingsFormFile, TheCurrencyEditsBoundsComeBack) {
  TForm* source = NamedForm();
  auto* edit = AddEdit<TcxCurrencyEdit>(source, u"Amount");
  edit->Properties()->SetMinValue(-5);
  edit->Properties()->SetMaxValue(100);
  auto* read = Find<TcxCurrencyEdit>(ReadBack(source), u"Amount");
  ASSERT_NE(read, nullptr);
  read->SetValue(500);
  EXPECT_EQ(read->Value(), 100);
  read->SetValue(-50);
  EXPECT_EQ(read->Value(), -5);
}

// The MRU edit's ClickKey, read from the form, raises the ellipsis button's event.
TEST_F(CxEditSettingsFormFile, TheMRUEditsClickKeyComesBack) {
  constexpr TcxShortCut kCtrlE = scCxCtrl | 'E';
  TForm* source = NamedForm();
  auto* edit = AddEdit<TcxMRUEdit>(source, u"Recent");
  edit->Properties()->SetClickKey(kCtrlE);
  auto* read = Find<TcxMRUEdit>(ReadBack(source), u"Recent");
  ASSERT_NE(read, nullptr);
  int clicks = 0;
  read->ActiveProperties()->OnEllipsisClick = [&](TObject*) { ++clicks; };
  read->SetFocus();
  Pump();
  Key('E', 2);
  EXPECT_EQ(clicks, 1);
}

// Up and Down step the time only with Ctrl held when the form file says so.
TEST_F(CxEditSettingsFormFile, TheTimeEditsUseCtrlIncrementComesBack) {
  TForm* source = NamedForm();
  auto* edit = AddEdit<TcxTimeEdit>(source, u"TimeEdit");
  edit->Properties()->SetUseCtrlIncrement(true);
  edit->SetTime(EncodeTime(10, 0, 0, 0));
  auto* read = Find<TcxTimeEdit>(ReadBack(source), u"TimeEdit");
  ASSERT_NE(read, nullptr);
  read->SetFocus();
  Pump();
  Key(VK_HOME);
  const String before = read->Text();
  Key(VK_UP);
  EXPECT_EQ(read->Text(), before) << "Up alone does not step";
  Key(VK_UP, 2);
  EXPECT_NE(read->Text(), before) << "Ctrl+Up steps";
}

// The hyperlink edit completes what is typed from the lookup list the form file gave it.
TEST_F(CxEditSettingsFormFile, TheHyperLinkEditsLookupItemsComeBack) {
  TForm* source = NamedForm();
  auto* edit = AddEdit<TcxHyperLinkEdit>(source, u"Link");
  edit->ActiveProperties()->LookupItems()->Add(u"https://example.org");
  edit->ActiveProperties()->LookupItems()->Add(u"mailto:someone@example.org");
  auto* read = Find<TcxHyperLinkEdit>(ReadBack(source), u"Link");
  ASSERT_NE(read, nullptr);
  read->SetText(String());
  read->SetFocus();
  Pump();
  SimulateText(u"ma");
  Pump();
  EXPECT_EQ(read->Text(), u"mailto:someone@example.org");
  EXPECT_EQ(read->SelStart(), 2);
}

// The button look of the editors with buttons is kept by their style's class.
TEST_F(CxEditSettingsFormFile, TheButtonLookOfTheStyleComesBack) {
  struct Case {
    const char16_t* name;
    std::function<TcxCustomEdit*(TForm*)> make;
    const char* styleClass;
  };
  const Case cases[] = {
      {u"ButtonEdit", [&](TForm* f) { return AddEdit<TcxButtonEdit>(f, u"ButtonEdit"); }, "TcxButtonEditStyle"},
      {u"SpinEdit", [&](TForm* f) { return AddEdit<TcxSpinEdit>(f, u"SpinEdit"); }, "TcxButtonEditStyle"},
      {u"ComboBox", [&](TForm* f) { return AddEdit<TcxComboBox>(f, u"ComboBox"); }, "TcxDropDownEditStyle"},
      {u"MRUEdit", [&](TForm* f) { return AddEdit<TcxMRUEdit>(f, u"MRUEdit"); }, "TcxDropDownEditStyle"},
      {u"PopupEdit", [&](TForm* f) { return AddEdit<TcxPopupEdit>(f, u"PopupEdit"); }, "TcxEditStyle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name));
    TForm* source = NamedForm();
    TcxCustomEdit* edit = c.make(source);
    EXPECT_EQ(StringToUtf8(edit->Style()->ClassName()), c.styleClass);
    edit->Style()->SetButtonStyle(btsFlat);
    edit->Style()->SetButtonTransparency(ebtHideInactive);
    TcxCustomEdit* read = Find<TcxCustomEdit>(ReadBack(source), c.name);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Style()->ButtonStyle(), btsFlat) << StringToUtf8(written);
    EXPECT_EQ(read->Style()->ButtonTransparency(), ebtHideInactive);
  }
}

// The BLOB edit's popup memo and image are made by their class's name as a form file makes them,
// and one that knows no BLOB edit takes keys as its base does.
TEST_F(CxEditSettingsFormFile, ThePopupMemoIsReadByItsClassName) {
  TForm* source = NamedForm();
  auto* memo = new TcxPopupMemo(source, nullptr);
  memo->SetName(u"Memo");
  memo->SetParent(source);
  memo->SetBounds(10, 10, 180, 80);
  memo->Properties()->SetWordWrap(false);
  memo->Properties()->SetWantTabs(true);
  TForm* copy = ReadBack(source);
  auto* read = Find<TcxPopupMemo>(copy, u"Memo");
  ASSERT_NE(read, nullptr);
  auto* properties = dynamic_cast<TcxCustomMemoProperties*>(read->Properties());
  ASSERT_NE(properties, nullptr);
  EXPECT_FALSE(properties->WordWrap());
  EXPECT_TRUE(properties->WantTabs());
  read->SetFocus();
  Pump();
  Key(VK_ESCAPE);
  SimulateText(u"ab");
  Key(VK_RETURN);
  SimulateText(u"c");
  Pump();
  EXPECT_EQ(read->Lines()->Count(), 2) << StringToUtf8(read->Lines()->Text());
}

}  // namespace
