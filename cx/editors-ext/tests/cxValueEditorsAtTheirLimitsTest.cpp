// Value editors driven by a user near the limits of their rules: decimals beside an exponent, a
// regional change under typed numbers, texts that are no date, dates before the calendar's day 0,
// the arrow keys of an in-place radio group whose last column is short, a memo's short text, and
// integer settings at their edges read from a form file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/tests/cxEditorsOnAFormFixture.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Input.h"
#include "platform/win/Metrics.h"

namespace {

class ValueEditorsAtTheirLimits : public CxEditorsOnAFormTest {
 protected:
  ValueEditorsAtTheirLimits() : CxEditorsOnAFormTest("ru-RU") {}
};

TEST_F(ValueEditorsAtTheirLimits, CurrencyDecimalsAreCountedOnlyUpToTheExponent) {
  auto* edit = Add<TcxCurrencyEdit>(10, 10, 150, 21);
  edit->Properties()->SetDecimalPlaces(2);
  ShowFocused(edit);
  Clipboard()->SetAsText(u"1,25E3");
  Key('V', 2);
  ASSERT_EQ(edit->Text(), u"1,25E3");

  // A digit of the exponent adds no decimal.
  Key(VK_END);
  Type(u"0");
  EXPECT_EQ(edit->Text(), u"1,25E30");

  // A third digit after the separator is one decimal too many, exponent or not.
  Key(VK_HOME);
  for (int i = 0; i < 4; ++i) Key(VK_RIGHT);
  Type(u"7");
  EXPECT_EQ(edit->Text(), u"1,25E30");
}

// An exponent typed between the digits makes a number only within the range of doubles.
TEST_F(ValueEditorsAtTheirLimits, ExponentsTypedBetweenDigitsStayWithinTheRangeOfDoubles) {
  struct Case {
    const char16_t* Digits;
    const char16_t* Shown;
  } cases[] = {{u"1308", u"1E308"}, {u"1309", u"1309"}, {u"130", u"1E30"}};
  auto* currency = Add<TcxCurrencyEdit>(10, 10, 150, 21);
  auto* calc = Add<TcxCalcEdit>(10, 40, 150, 21);
  form_->Show();
  Pump();
  for (TcxCustomTextEdit* edit :
       {static_cast<TcxCustomTextEdit*>(currency), static_cast<TcxCustomTextEdit*>(calc)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(StringToUtf8(edit->ClassName()) + " " + StringToUtf8(c.Digits));
      edit->SetEditValue(Null());
      edit->SetFocus();
      Pump();
      Type(c.Digits);
      Key(VK_HOME);
      Key(VK_RIGHT);
      Type(u"E");
      EXPECT_EQ(edit->Text(), c.Shown);
      other_->SetFocus();
      Pump();
    }
    // A minus after the E makes the exponent negative.
    edit->SetFocus();
    Pump();
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Type(u"-");
    EXPECT_EQ(edit->Text(), u"1E-30");
    other_->SetFocus();
    Pump();
    EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), 1e-30);
  }
}

// The short text of a memo shows whole characters: a cut never leaves half of a pair behind.
TEST_F(ValueEditorsAtTheirLimits, MemoShortTextEndsOnAWholeCharacter) {
  TcxBlobEditProperties properties(nullptr);
  properties.SetBlobEditKind(bekMemo);
  properties.SetBlobPaintStyle(bpsText);
  const String emoji = u"\U0001F600";
  struct Case {
    const char* Name;
    String Value;
    String Shown;
  } cases[] = {
      {"pair cut by the limit", String(79, u'a') + emoji + u"tail", String(79, u'a')},
      {"pair before the limit", u"  " + String(78, u'a') + emoji + u"tail", String(78, u'a') + emoji},
      {"breaks as blanks", u"a\r\nb", u"a  b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(StringToUtf8(cxGetBlobDisplayText(Variant(c.Value), &properties, false)),
              StringToUtf8(c.Shown));
  }
}

// A number typed under one locale and left under another keeps its value; an unfocused edit beside
// it takes the new separators.
TEST_F(ValueEditorsAtTheirLimits, NumbersTypedBeforeARegionalChangeKeepTheirValue) {
  auto* calc = Add<TcxCalcEdit>(10, 10, 150, 21);
  auto* currency = Add<TcxCurrencyEdit>(10, 40, 150, 21);
  auto* shown = Add<TcxCalcEdit>(10, 70, 150, 21);
  shown->SetEditValue(12.5);
  for (TcxCustomTextEdit* edit :
       {static_cast<TcxCustomTextEdit*>(calc), static_cast<TcxCustomTextEdit*>(currency)}) {
    SCOPED_TRACE(StringToUtf8(edit->ClassName()));
    SetLocale("ru-RU");
    ShowFocused(edit);
    EXPECT_EQ(shown->Text(), u"12,5");
    Type(u"7,25");
    SetLocale("en-US");
    Pump();
    EXPECT_EQ(shown->Text(), u"12.5");
    other_->SetFocus();
    Pump();
    ASSERT_FALSE(VarIsNull(edit->EditValue()));
    EXPECT_DOUBLE_EQ(edit->EditValue().AsDouble(), 7.25);
  }
}

TEST_F(ValueEditorsAtTheirLimits, DatePickedInTheCalendarKeepsTheTimeOnBothSidesOfDayZero) {
  struct Case {
    const char* Name;
    TDateTime Day;
    TDateTime Picked;
  } cases[] = {
      {"2005", EncodeDate(2005, 6, 1), EncodeDate(2005, 6, 10)},
      // Before day 0 the time of day is the distance below the day's number.
      {"1899", EncodeDate(1899, 12, 20), EncodeDate(1899, 12, 21)},
  };
  const TDateTime time = EncodeTime(14, 30, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* edit = Add<TcxDateEdit>(10, 10, 150, 21);
    TDateTime value = c.Day < 0 ? c.Day - time : c.Day + time;
    edit->SetEditValue(VarFromDateTime(value));
    ShowFocused(edit);
    Key(VK_DOWN, 4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxPopupCalendar* calendar = edit->Calendar();
    RECT cell = calendar->DateCellRect(c.Picked);
    Click(calendar, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_FALSE(edit->DroppedDown());
    TDateTime expected = c.Picked < 0 ? c.Picked - time : c.Picked + time;
    EXPECT_NEAR(edit->Date(), expected, 1e-8);
    other_->SetFocus();
    Pump();
    EXPECT_NEAR(edit->EditValue().AsDateTime(), expected, 1e-8);
    delete edit;
  }
}

// The text passes through a reading that is no date on its way; the time of day the value had stays.
TEST_F(ValueEditorsAtTheirLimits, DateTextThatIsNoDateAnsweredSilently) {
  const TDateTime time = EncodeTime(14, 30, 0, 0);
  const TDateTime today = std::floor(Clock().Now());
  struct Case {
    TDateOnError OnError;
    const char16_t* Typed;
    bool Null;
    TDateTime Day;
  } cases[] = {
      {deNull, u"abc", true, 0},
      {deToday, u"abc", false, today},
      {deNull, u"x\b10.06.2005", false, EncodeDate(2005, 6, 10)},
      {deToday, u"x\b10.06.2005", false, EncodeDate(2005, 6, 10)},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    auto* edit = Add<TcxDateEdit>(10, 10, 150, 21);
    edit->Properties()->SetInputKind(ikStandard);
    edit->Properties()->SetDateOnError(c.OnError);
    edit->SetEditValue(VarFromDateTime(EncodeDate(2005, 6, 1) + time));
    ShowFocused(edit);
    Key(VK_HOME);
    Key(VK_END, 1);
    for (char16_t ch : String(c.Typed)) {
      if (ch == u'\b')
        Key(VK_BACK);
      else
        Type(String(1, ch));
    }
    other_->SetFocus();
    Pump();
    EXPECT_TRUE(other_->Focused());
    if (c.Null)
      EXPECT_TRUE(VarIsNull(edit->EditValue()));
    else
      EXPECT_NEAR(edit->Date(), c.Day + time, 1e-8);
    delete edit;
  }
}

// 7 items in 3 columns: rows per column 3, columns [0 1 2] [3 4 5] [6]. In place the group takes
// the arrows itself (stand-alone they move through the buttons as through any dialog's).
TEST_F(ValueEditorsAtTheirLimits, InplaceRadioGroupArrowsInAShortLastColumn) {
  form_->Show();
  Pump();
  TcxRadioGroupProperties properties(nullptr);
  properties.SetColumns(3);
  for (int i = 0; i < 7; ++i) properties.Items()->Add(Utf8ToString("Item" + std::to_string(i)), i);
  TInplaceHost host(form_);
  auto* group = static_cast<TcxCustomRadioGroup*>(host.Open(&properties, Null()));
  group->SetBounds(10, 10, 360, 150);
  Pump();
  ASSERT_EQ(group->ButtonCount(), 7);
  auto focusedIndex = [&] {
    for (int i = 0; i < group->ButtonCount(); ++i)
      if (group->Buttons(i)->Focused()) return i;
    return -1;
  };
  TcxCustomRadioGroupButton* first = group->Buttons(0);
  Click(first, 6, first->Height() / 2);
  ASSERT_EQ(focusedIndex(), 0);

  struct Step {
    UINT Key;
    int Focused;
  } steps[] = {
      {VK_UP, 2},    {VK_DOWN, 0},                                 // wrap inside the first column
      {VK_RIGHT, 3}, {VK_RIGHT, 6}, {VK_RIGHT, 6},                 // no column after the last
      {VK_UP, 6},    {VK_DOWN, 6},                                 // a column of one item wraps onto itself
      {VK_LEFT, 3},  {VK_DOWN, 4},  {VK_DOWN, 5},  {VK_RIGHT, 5},  // item 8 does not exist
      {VK_DOWN, 3},  {VK_LEFT, 0},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    Key(s.Key);
    EXPECT_EQ(focusedIndex(), s.Focused);
  }
}

// The container activates the group again on the item the user left it on, also after a wrap.
TEST_F(ValueEditorsAtTheirLimits, InplaceRadioGroupActivatedAgainOnTheItemLeft) {
  form_->Show();
  Pump();
  TcxRadioGroupProperties properties(nullptr);
  properties.SetColumns(2);
  for (int i = 0; i < 5; ++i) properties.Items()->Add(Utf8ToString("Item" + std::to_string(i)), i);
  struct Case {
    const char* Name;
    std::vector<UINT> Keys;  // from item 0
    int Left;
  } cases[] = {
      {"moved down", {VK_DOWN}, 1},
      {"wrapped up", {VK_UP}, 2},
      {"wrapped down in the short column", {VK_RIGHT, VK_DOWN, VK_DOWN}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // As a grid does: one edit data across the activations of the cell's editor.
    TcxInplaceEditList list;
    std::unique_ptr<TcxCustomEditData> data;
    auto* group = static_cast<TcxCustomRadioGroup*>(list.GetEdit(&properties));
    group->SetParent(form_);
    group->SetBounds(10, 10, 300, 120);
    group->Activate(data);
    Pump();
    ASSERT_TRUE(group->Buttons(0)->Focused());
    for (UINT key : c.Keys) Key(key);
    ASSERT_TRUE(group->Buttons(c.Left)->Focused());
    group->Deactivate();
    other_->SetFocus();
    Pump();
    ASSERT_FALSE(group->Focused());
    group->Activate(data);
    Pump();
    EXPECT_TRUE(group->Buttons(c.Left)->Focused());
  }
}

// The largest and smallest integers a form file may give the editors' settings: clamped where the
// settings say so, and every editor still shows and takes keys.
TEST_F(ValueEditorsAtTheirLimits, IntegerSettingsAtTheirEdgesFromAFormFile) {
  const String text =
      uR"(object Form1: TForm
  Left = 100
  Top = 100
  Width = 420
  Height = 360
  object Group: TcxRadioGroup
    Left = 10
    Top = 10
    Width = 190
    Height = 90
    Properties.Columns = 2147483647
    Properties.Items = <
      item
        Caption = 'One'
        Value = 1
      end
      item
        Caption = 'Two'
        Value = 2
      end>
    ItemIndex = 2147483647
  end
  object Group2: TcxRadioGroup
    Left = 210
    Top = 10
    Width = 190
    Height = 90
    Properties.Columns = -2147483648
    Properties.Items = <
      item
        Caption = 'One'
        Value = 1
      end>
    ItemIndex = -2147483648
  end
  object Mru: TcxMRUEdit
    Left = 10
    Top = 110
    Width = 100
    Height = 21
    Properties.MaxItemCount = -2147483648
  end
  object Wide: TcxCurrencyEdit
    Left = 10
    Top = 140
    Width = 100
    Height = 21
    Properties.DecimalPlaces = 2147483647
  end
  object Whole: TcxCurrencyEdit
    Left = 10
    Top = 170
    Width = 100
    Height = 21
    Properties.DecimalPlaces = -2147483648
  end
  object NoDigits: TcxCalcEdit
    Left = 10
    Top = 200
    Width = 100
    Height = 21
    Properties.Precision = 0
  end
  object ManyDigits: TcxCalcEdit
    Left = 10
    Top = 230
    Width = 100
    Height = 21
    Properties.Precision = 255
  end
  object Images: TcxImageComboBox
    Left = 210
    Top = 110
    Width = 100
    Height = 21
    Properties.DefaultImageIndex = 2147483647
    Properties.DropDownRows = 2147483647
    Properties.Items = <
      item
        Description = 'One'
        ImageIndex = 2147483647
        Value = 1
      end>
  end
  object Lookup: TcxLookupComboBox
    Left = 210
    Top = 140
    Width = 100
    Height = 21
    Properties.DropDownRows = -2147483648
    Properties.ListFieldIndex = 2147483647
  end
end
)";
  std::unique_ptr<TForm> read = ReadNewFromFormText<TForm>(text);
  auto find = [&](const char16_t* name) { return read->FindComponent(name); };
  auto* group = static_cast<TcxRadioGroup*>(find(u"Group"));
  auto* group2 = static_cast<TcxRadioGroup*>(find(u"Group2"));
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(group->EditValue(), Variant(2));
  EXPECT_EQ(group2->Properties()->Columns(), 1);
  EXPECT_EQ(group2->ItemIndex(), -1);
  EXPECT_EQ(static_cast<TcxMRUEdit*>(find(u"Mru"))->ActiveProperties()->MaxItemCount(), 0);
  EXPECT_EQ(static_cast<TcxLookupComboBox*>(find(u"Lookup"))->Properties()->ListFieldIndex(), 0);
  read->Show();
  Pump();
  struct Typed {
    const char16_t* Name;
    const char16_t* Keys;
    const char16_t* Shown;
  } typed[] = {
      {u"Mru", u"abc", u"abc"},
      {u"Wide", u"1,2345", u"1,2345"},
      {u"Whole", u"12,", u"12"},
      {u"NoDigits", u"12", u""},
      {u"ManyDigits", u"1234567890123456", u"1234567890123456"},
      {u"Images", u"o", u"One"},
      {u"Lookup", u"x", u""},
  };
  for (const Typed& t : typed) {
    SCOPED_TRACE(StringToUtf8(t.Name));
    auto* edit = static_cast<TcxCustomTextEdit*>(find(t.Name));
    edit->SetFocus();
    Pump();
    Type(t.Keys);
    if (String(t.Name) != u"Images") {
      EXPECT_EQ(edit->Text(), t.Shown);
    }
    // The list keys and the drop-down, with the rows given.
    Key(VK_DOWN);
    Key(VK_DOWN, 4);
    Key(VK_ESCAPE);
  }
  group->Buttons(0)->SetFocus();
  Pump();
  Key(VK_DOWN);
  Key(VK_RIGHT);
  read->Hide();
  Pump();
}

// Sizes of 0 and 32,000 pixels: the editors lay out, paint, open and take keys.
TEST_F(ValueEditorsAtTheirLimits, EditorsAtSizesOfNothingAndOfThirtyTwoThousandPixels) {
  for (int size : {0, 32000}) {
    SCOPED_TRACE(size);
    std::vector<TcxCustomEdit*> edits;
    auto* group = Add<TcxRadioGroup>(10, 10, size, size);
    for (int i = 0; i < 3; ++i)
      group->Properties()->Items()->Add(Utf8ToString("Item" + std::to_string(i)), i);
    group->Properties()->SetColumns(2);
    edits.push_back(group);
    auto* images = Add<TcxImageComboBox>(10, 10, size, size);
    static_cast<TcxCustomImageComboBoxProperties*>(images->Properties())->Items()->Add(u"One", 1, 0);
    edits.push_back(images);
    edits.push_back(Add<TcxDateEdit>(10, 10, size, size));
    edits.push_back(Add<TcxCalcEdit>(10, 10, size, size));
    edits.push_back(Add<TcxMRUEdit>(10, 10, size, size));
    auto* blob = Add<TcxBlobEdit>(10, 10, size, size);
    blob->Properties()->SetBlobEditKind(bekMemo);
    blob->Properties()->SetBlobPaintStyle(bpsText);
    blob->SetEditValue(String(u"memo"));
    edits.push_back(blob);
    form_->Show();
    Pump();
    for (TcxCustomEdit* edit : edits) {
      SCOPED_TRACE(StringToUtf8(edit->ClassName()));
      edit->SetWidth(size);
      edit->SetHeight(size);
      edit->BringToFront();
      form_->Invalidate();
      Pump();
      if (edit->CanFocus()) {
        edit->SetFocus();
        Pump();
        Type(u"1");
        Key(VK_DOWN, 4);
        Key(VK_ESCAPE);
        // The second Esc takes the typed text back: a lone digit is no date to leave behind.
        Key(VK_ESCAPE);
      }
    }
    // Two columns of buttons, none of them of a negative size nor out of the group.
    ASSERT_EQ(group->ButtonCount(), 3);
    for (int i = 0; i < 3; ++i) {
      TcxCustomRadioGroupButton* b = group->Buttons(i);
      EXPECT_GE(b->Width(), 0);
      EXPECT_GE(b->Height(), 0);
      if (size > 0) {
        EXPECT_LE(b->Left() + b->Width(), size);
        EXPECT_EQ(b->Left() < size / 2, i < 2);
      }
    }
    for (TcxCustomEdit* edit : edits) delete edit;
    Pump();
  }
}

}  // namespace
