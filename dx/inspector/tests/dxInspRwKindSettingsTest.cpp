// What the row kinds hand their editors and keep for themselves, through the keys a user presses:
// Assign between rows of one kind (pop-up sizes, pick settings), the date buttons of a required
// date, typed times and the empty text of midnight, a pick row's close-up replacing the value, the
// link font and colours, and the kinds' settings written to a form stream and read back.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwButton.h"
#include "dx/inspector/dxInspRwDate.h"
#include "dx/inspector/dxInspRwHyperLink.h"
#include "dx/inspector/dxInspRwMRU.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspRwPopup.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Input.h"

// The control as a class of the tests' own, registered so that a form stream names it.
class TKindSettingsInspector : public TCustomdxInspectorControl {
  TRENVIK_CLASS(TKindSettingsInspector, TCustomdxInspectorControl);

 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

// Overrides just the question whether a date is required, so a test can tell that effect from the
// row's own DateButtons setting.
class TRequiredDateRow : public TdxInspectorTextDateRow {
  TRENVIK_CLASS(TRequiredDateRow, TdxInspectorTextDateRow);

 public:
  using TdxInspectorTextDateRow::TdxInspectorTextDateRow;
  bool IsDateRequired() override { return true; }
};

TRENVIK_IMPLEMENT_CLASS(TKindSettingsInspector)
TRENVIK_IMPLEMENT_CLASS(TRequiredDateRow)

namespace {

class InspRwKindSettingsTest : public InspectorTest {
 protected:
  // The index and the cast are unchecked: the row must have at least one button. The stream test
  // asserts the count before it calls this.
  static TdxEditButton* FirstButton(TdxInspectorButtonRow* Row) {
    return static_cast<TdxEditButton*>(Row->Buttons()->Items(0));
  }
  TKindSettingsInspector* MakeControl() {
    auto* insp = PlaceOnForm<TKindSettingsInspector>(300, 200);
    insp->SetName(u"Insp");
    // The focused first row takes the editor the shown control opens, so that each row tested
    // sets its editor up when the test focuses it.
    insp->AddRow(TdxInspectorTextMaskRow::StaticClass());
    form_->Show();
    Pump();
    return insp;
  }
  // Adds a row of the given class and sets its text. The class must offer SetText, so it suits the
  // text kinds; the row belongs to the inspector, and the pointer is valid only as long as that
  // lives.
  template <class Row>
  Row* Add(TCustomdxInspectorControl* Insp, const char* Text = "") {
    auto* row = static_cast<Row*>(Insp->AddRow(Row::StaticClass()));
    row->SetText(Utf8ToString(Text));
    Pump();
    return row;
  }
  // Focuses the row and opens its editor as a user does, with F2.
  static TdxInplaceEdit* Edit(TCustomdxInspectorControl* Insp, TdxInspectorRow* Row) {
    // The key press goes to the window with the focus, so the inspector takes it first. Changing
    // the focused node also leaves the row edited before, which is how the tests get a typed value
    // stored.
    Insp->SetFocus();
    Insp->SetFocusedNode(Row->Node());
    Pump();
    Key(VK_F2);
    return Insp->InplaceEditor();
  }
};

TEST_F(InspRwKindSettingsTest, AssignCopiesPopupSizesBelowTheDefaultMinimums) {
  TdxInspectorTextPopupRow row(nullptr);
  // The minimum is lowered before the size, because a size under the current minimum would be
  // raised to it. Assign faces the same order: with the copy's minimum still at 100, a height of
  // 60 would become 100.
  row.SetPopupMinHeight(0);
  row.SetPopupHeight(60);
  row.SetPopupMinWidth(40);
  row.SetPopupWidth(40);
  TdxInspectorTextPopupRow copy(nullptr);  // its own minimums (100) must not raise the sizes copied
  copy.Assign(&row);
  EXPECT_EQ(copy.PopupHeight(), 60);
  EXPECT_EQ(copy.PopupMinHeight(), 0);
  EXPECT_EQ(copy.PopupWidth(), 40);
  EXPECT_EQ(copy.PopupMinWidth(), 40);
}

TEST_F(InspRwKindSettingsTest, AssignCopiesTheKindSettingsButNotTheDropDownGlyph) {
  TdxInspectorTextPickRow src(nullptr), dst(nullptr);
  src.Items()->Add(u"one");
  src.Items()->Add(u"two");
  src.SetSorted(true);
  src.SetRevertable(false);
  src.SetDropDownRows(3);
  src.SetImmediateDropDown(false);
  TBitmap glyph;
  glyph.SetWidth(8);
  glyph.SetHeight(8);
  // Gives the source a glyph, so the last check shows that Assign leaves it out and does not pass
  // merely because there was none.
  src.SetButtonGlyph(&glyph);
  dst.Assign(&src);
  EXPECT_EQ(dst.Items()->Count(), 2);
  EXPECT_TRUE(dst.Sorted());
  EXPECT_FALSE(dst.Revertable());
  EXPECT_EQ(dst.DropDownRows(), 3);
  EXPECT_FALSE(dst.ImmediateDropDown());
  EXPECT_FALSE(dst.HasButtonGlyph());
}

TEST_F(InspRwKindSettingsTest, RequiredDateGivesTheEditorNoClearButton) {
  auto* insp = MakeControl();
  auto* optional = Add<TdxInspectorTextDateRow>(insp, "01.02.2003");
  auto* required = static_cast<TRequiredDateRow*>(insp->AddRow(TRequiredDateRow::StaticClass()));
  Pump();
  auto* editor = dynamic_cast<TdxInplaceDateEdit*>(Edit(insp, optional));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->DateButtons, (TDateButtons{btnToday, btnClear}));
  Key(VK_ESCAPE);
  editor = dynamic_cast<TdxInplaceDateEdit*>(Edit(insp, required));
  ASSERT_NE(editor, nullptr);
  // The required row's editor loses the clear button, but the row's own setting, checked next,
  // still has both. The limit is applied on the way to the editor and does not alter the property.
  EXPECT_EQ(editor->DateButtons, (TDateButtons{btnToday}));
  EXPECT_EQ(required->DateButtons(), (TDateButtons{btnToday, btnClear}));
}

TEST_F(InspRwKindSettingsTest, TimeTypedIsKeptAndMidnightLeavesAnEmptyText) {
  auto* insp = MakeControl();
  auto* row = Add<TdxInspectorTextTimeRow>(insp, "10:30:00");
  // Gives Down a row to move to; without one the focus would stay and the typed time would not be
  // stored by leaving.
  Add<TdxInspectorTextMaskRow>(insp, "below");
  // Each edit typed over the editor's digits from the start, then kept by leaving the row.
  auto typeOver = [&](const char16_t* Digits) {
    // An ASSERT in the lambda ends the lambda, not the test, so the checks after a failed call
    // still run.
    ASSERT_NE(Edit(insp, row), nullptr);
    Key(VK_HOME);
    SimulateText(Digits);
    Pump();
    Key(VK_DOWN);
    ASSERT_NE(insp->FocusedRow(), row);
  };
  // The six digits go over those of 10:30:00 and the separators stay in place, which gives
  // 11:30:00.
  typeOver(u"113000");
  EXPECT_EQ(StringToUtf8(row->Text()), "11:30:00");
  // Typing zeros over 11:30:00 makes midnight, which a text time row stores as an empty string.
  typeOver(u"000000");
  EXPECT_EQ(StringToUtf8(row->Text()), "");
}

TEST_F(InspRwKindSettingsTest, PickCloseUpMayReplaceTheValueWithANumber) {
  auto* insp = MakeControl();
  auto* row = Add<TdxInspectorTextPickRow>(insp, "alpha");
  row->Items()->Add(u"alpha");
  row->Items()->Add(u"beta");
  Variant seen;
  row->OnCloseUp = [&](TObject* Sender, Variant& Value, bool& Accept) {
    EXPECT_EQ(Sender, row);
    // Kept before the value is replaced, to prove that the handler was offered the highlighted
    // item, beta.
    seen = Value;
    // A number that is not among the items: the editor must show it as the text 42, so the result
    // is not limited to the list.
    Value = 42;
    Accept = true;
  };
  TdxInplaceEdit* editor = Edit(insp, row);
  ASSERT_NE(editor, nullptr);
  Key(VK_DOWN, 4);  // Alt+Down drops the list
  // The list opens on alpha, the row's text, so one step down reaches beta.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(VarToStr(seen)), "beta");
  EXPECT_EQ(StringToUtf8(editor->Text()), "42");
}

TEST_F(InspRwKindSettingsTest, LinkFontFollowsSingleClickAndTheEditorGetsTheColours) {
  auto* insp = MakeControl();
  auto* row = Add<TdxInspectorTextHyperLinkRow>(insp, "http://example.test");
  EXPECT_TRUE(row->LinkFont()->Style().Contains(fsUnderline));
  // Before single click is switched on, the link font has the default colour; afterwards it takes
  // the row's edit font colour.
  EXPECT_EQ(row->LinkFont()->Color(), clDefault);
  row->SetEditFontColor(clRed);
  row->SetSingleClick(true);
  EXPECT_EQ(row->LinkFont()->Color(), clRed);
  row->SetEditBackgroundColor(clYellow);
  auto* editor = dynamic_cast<TdxInplaceHyperLinkEdit*>(Edit(insp, row));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Color(), clYellow);
  EXPECT_EQ(editor->LinkColor(), clRed);
  EXPECT_TRUE(editor->SingleClick);
  // No handler was set on the row, so the editor must not be given one either.
  EXPECT_FALSE(static_cast<bool>(editor->OnStartLink));
}

TEST_F(InspRwKindSettingsTest, EditorEventsReachTheRowsEventsWithTheRowAsSender) {
  auto* insp = MakeControl();
  auto* date = Add<TdxInspectorTextDateRow>(insp, "01.02.2003");
  date->SetDateValidation(true);
  std::vector<std::string> validated;
  // Stands in for a user's parser: it notes the text, supplies a date of its own and clears Error,
  // so the input is accepted although it is no date.
  date->OnDateValidateInput = [&](TObject* Sender, const String& Text, TDateTime& Date, String&, bool& Error) {
    EXPECT_EQ(Sender, date);
    validated.push_back(StringToUtf8(Text));
    Date = EncodeDate(2004, 5, 6);
    Error = false;
  };
  auto* button = Add<TdxInspectorTextButtonRow>(insp, "b");
  button->Buttons()->Add();
  std::vector<int> clicked;
  button->OnButtonClick = [&](TObject* Sender, int AbsoluteIndex) {
    EXPECT_EQ(Sender, button);
    clicked.push_back(AbsoluteIndex);
  };
  Add<TdxInspectorTextMaskRow>(insp, "below");

  ASSERT_NE(Edit(insp, date), nullptr);
  // Ctrl+A selects the old date, so the typed text replaces it as a whole.
  Key('A', 2);
  SimulateText(u"завтра?");
  Pump();
  Key(VK_DOWN);  // leaving the row validates the typed text
  // Checks that validation took place, not how many times, so a repeated call does not fail the
  // test.
  EXPECT_FALSE(validated.empty());
  // The expected text is formatted from the date the handler supplied, so the check holds whatever
  // the system's date format is.
  EXPECT_EQ(StringToUtf8(date->Text()), StringToUtf8(DateToStr(EncodeDate(2004, 5, 6))));

  ASSERT_NE(Edit(insp, button), nullptr);
  Key(VK_RETURN, 2);  // the row's click key presses the default button
  EXPECT_EQ(clicked, (std::vector<int>{0}));
}

// Gives eight rows settings of their own, writes the form to memory, frees it, reads it into a new
// form and compares. The rows are found again by name, because the old pointers are gone by then.
TEST_F(InspRwKindSettingsTest, TextKindsKeepTheirSettingsThroughAFormStream) {
  auto* insp = MakeControl();
  auto* button = Add<TdxInspectorTextButtonRow>(insp, "b");
  button->SetEditButtonStyle(ebsDown);
  button->SetButtonOnly(true);
  button->SetClickKey(scCtrl | 'K');
  auto* pick = Add<TdxInspectorTextPickRow>(insp, "p");
  pick->Items()->Add(u"x");
  pick->SetImmediateDropDown(false);
  pick->SetDropDownListStyle(true);
  auto* mru = Add<TdxInspectorTextMRURow>(insp, "m");
  mru->SetImmediateDropDown(true);
  mru->SetShowEllipsis(false);
  mru->SetMaxItemCount(2);
  auto* popup = Add<TdxInspectorTextPopupRow>(insp, "q");
  // Only the minimum width is set. The width, not set by this test, must follow it up to 300,
  // which is checked after reading.
  popup->SetPopupMinWidth(300);
  popup->SetPopupHeight(333);
  popup->SetPopupFormCaption(u"Окно");
  auto* date = Add<TdxInspectorTextDateRow>(insp, "01.01.2001");
  date->SetDateButtons(TDateButtons{btnClear});
  date->SetSaveTime(false);
  auto* time = Add<TdxInspectorTextTimeRow>(insp, "12:00:00");
  time->SetTimeEditFormat(tfHourMin);
  time->SetUseCtrlIncrement(false);
  auto* mask = Add<TdxInspectorTextMaskRow>(insp, "12");
  mask->SetEditMask(u"99;0;_");
  auto* link = Add<TdxInspectorTextHyperLinkRow>(insp, "l");
  link->SetEditFontColor(clGreen);
  link->SetSingleClick(true);

  std::vector<String> names;
  // The order matters: the index passed to byName below is the position in this list. The names
  // are collected now because the rows are deleted with the form.
  for (TdxInspectorRow* r : std::initializer_list<TdxInspectorRow*>{button, pick, mru, popup, date, time, mask, link})
    names.push_back(r->Name());
  // The reader creates the inspector from the class name in the stream, so the class has to be
  // registered before reading.
  RegisterClass(TKindSettingsInspector::StaticClass());
  TMemoryStream stream;
  WriteComponent(&stream, form_);
  delete form_;
  form_ = nullptr;
  Pump();
  // Writing leaves the position at the end of the stream; without the rewind there would be
  // nothing to read.
  stream.SetPosition(0);
  // ReadComponent fills an existing form, so an empty one is made for it to restore into.
  form_ = NewForm<TForm>(nullptr);
  ReadComponent(&stream, form_);
  auto byName = [&](int i) { return form_->FindComponent(names.at(i)); };
  auto* b2 = dynamic_cast<TdxInspectorTextButtonRow*>(byName(0));
  auto* p2 = dynamic_cast<TdxInspectorTextPickRow*>(byName(1));
  auto* m2 = dynamic_cast<TdxInspectorTextMRURow*>(byName(2));
  auto* q2 = dynamic_cast<TdxInspectorTextPopupRow*>(byName(3));
  auto* d2 = dynamic_cast<TdxInspectorTextDateRow*>(byName(4));
  auto* t2 = dynamic_cast<TdxInspectorTextTimeRow*>(byName(5));
  auto* k2 = dynamic_cast<TdxInspectorTextMaskRow*>(byName(6));
  auto* l2 = dynamic_cast<TdxInspectorTextHyperLinkRow*>(byName(7));
  // One check for the eight lookups: a missing row or one of another class gives null, and the
  // lines below use the pointers without testing them.
  ASSERT_TRUE(b2 && p2 && m2 && q2 && d2 && t2 && k2 && l2);
  EXPECT_EQ(StringToUtf8(b2->Text()), "b");
  EXPECT_EQ(b2->EditButtonStyle(), ebsDown);
  ASSERT_EQ(b2->Buttons()->Count(), 1);
  // The button's kind comes from the style: the test set ebsDown and added no button itself.
  EXPECT_EQ(FirstButton(b2)->Kind(), bkDown);
  EXPECT_TRUE(b2->ButtonOnly());
  EXPECT_EQ(b2->ClickKey(), scCtrl | 'K');
  EXPECT_EQ(p2->Items()->Count(), 1);
  EXPECT_FALSE(p2->ImmediateDropDown());
  EXPECT_TRUE(p2->DropDownListStyle());
  EXPECT_TRUE(m2->ImmediateDropDown());
  EXPECT_FALSE(m2->ShowEllipsis());
  EXPECT_EQ(m2->MaxItemCount(), 2);
  EXPECT_EQ(q2->PopupMinWidth(), 300);
  EXPECT_EQ(q2->PopupWidth(), 300);
  EXPECT_EQ(q2->PopupHeight(), 333);
  EXPECT_EQ(StringToUtf8(q2->PopupFormCaption()), "Окно");
  EXPECT_EQ(d2->DateButtons(), TDateButtons{btnClear});
  EXPECT_FALSE(d2->SaveTime());
  EXPECT_EQ(t2->TimeEditFormat(), tfHourMin);
  EXPECT_FALSE(t2->UseCtrlIncrement());
  EXPECT_EQ(StringToUtf8(k2->EditMask()), "99;0;_");
  EXPECT_EQ(l2->EditFontColor(), clGreen);
  EXPECT_TRUE(l2->SingleClick());
  // Shows the read settings at work together: the link font turns green only if both the font
  // colour and single click were restored.
  EXPECT_EQ(l2->LinkFont()->Color(), clGreen);
}

}  // namespace

// The ellipsis button of an MRU row's open editor comes and goes when set on the shown control.
TEST_F(InspRwKindSettingsTest, ShowEllipsisSetWhileTheMRUEditorIsOpenRedrawsIt) {
  auto* insp = MakeControl();
  auto* mru = Add<TdxInspectorTextMRURow>(insp, "Омск");
  TdxInplaceEdit* editor = Edit(insp, mru);
  ASSERT_NE(editor, nullptr);
  // Reads the whole client area column by column. Two results can be compared directly as long as
  // the editor keeps its size.
  auto editorPixels = [&] {
    std::vector<COLORREF> out;
    for (int x = 0; x < editor->ClientWidth(); ++x)
      for (int y = 0; y < editor->ClientHeight(); ++y) out.push_back(Pixel(editor, x, y));
    return out;
  };
  const std::vector<COLORREF> with = editorPixels();
  mru->SetShowEllipsis(false);
  Pump();
  // The same editor must still be open: the lambda reads through this pointer, and a new editor
  // would hide whether the open one was redrawn.
  ASSERT_EQ(insp->InplaceEditor(), editor);
  EXPECT_NE(editorPixels(), with);
  mru->SetShowEllipsis(true);
  Pump();
  // Exact equality means the button came back in the same place and nothing else in the editor
  // changed.
  EXPECT_EQ(editorPixels(), with);
}
