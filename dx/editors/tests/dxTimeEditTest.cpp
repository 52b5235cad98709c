/*
 * Drives a focused time editor with arrow keys, typed digits, deletions and the clipboard, and
 * checks the text shown and the value read back. Where a key may turn out to change nothing, the
 * change events and the modified flag are checked as well. A test loads a value, then sets the
 * selection, then sends the key, and that order matters because the key acts on whatever is
 * selected. Positions count in HH:MM:SS, with the hours at 0 and 1, the minutes at 3 and 4 and the
 * seconds at 6 and 7.
 */
#include "dx/editors/dxTimeEdit.h"

#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/DateTime.h"

namespace {

class DxTimeEditTest : public DxEditorsTest {
 protected:
  // Each call makes another host and points host_ at it, so a loop that calls this for every case
  // starts from a fresh editor. The parent comes before showing and focusing, as a child window
  // needs one, and the focus matters because Key and Type are not told which editor to reach.
  TdxInplaceTimeEdit* MakeEditor() {
    host_ = MakeHost();
    auto* edit = new TdxInplaceTimeEdit(host_);
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  static std::string TextOf(TdxInplaceTimeEdit* Edit) { return StringToUtf8(Edit->GetEditText()); }

  TTestContainer* host_ = nullptr;
};

}  // namespace

TEST_F(DxTimeEditTest, StepsTheSectionUnderTheCaretNeverAcrossMidnight) {
  auto* edit = MakeEditor();
  struct Case {
    int h, m, s;
    int caret;
    UINT key;
    const char* shown;
  } cases[] = {
      {23, 59, 30, 7, VK_UP, "23:59:31"},   {23, 59, 59, 7, VK_UP, "23:59:59"},
      {0, 0, 0, 7, VK_DOWN, "00:00:00"},    {10, 15, 0, 4, VK_UP, "10:16:00"},
      {10, 15, 0, 1, VK_DOWN, "09:15:00"},  {23, 10, 0, 0, VK_UP, "23:10:00"},
  };
  for (const Case& c : cases) {
    // One editor serves the whole table, so every row loads its own time first. An hour up from
    // 23:10:00 would pass midnight and leaves the time alone, while an hour down from 10:15:00
    // gives 09:15:00.
    edit->SetEditValue(VarFromDateTime(EncodeTime(static_cast<Word>(c.h), static_cast<Word>(c.m),
                                                  static_cast<Word>(c.s), 0)));
    edit->SetSelectionRange(c.caret, c.caret + 1);
    Key(c.key);
    EXPECT_EQ(TextOf(edit), c.shown) << c.h << ":" << c.m << ":" << c.s << " caret " << c.caret;
  }
}

TEST_F(DxTimeEditTest, HourDigitsAreChecked) {
  auto* edit = MakeEditor();
  edit->SetEditValue(Null());
  edit->SetSelectionRange(0, 1);
  // Compared as a difference, so a beep made while the editor was set up does not count. The 2 is
  // taken and the caret moves to the second digit, where the 5 is refused and the 0 stays.
  const int beeps = Beeps();
  Type("25");
  EXPECT_EQ(TextOf(edit).substr(0, 2), "20") << "the 5 is refused after a 2";
  EXPECT_GT(Beeps(), beeps);
}

TEST_F(DxTimeEditTest, ValuesInAndOut) {
  auto* edit = MakeEditor();
  edit->SetEditValue(VarFromDateTime(EncodeDate(2024, 3, 5) + 0.5));
  EXPECT_EQ(TextOf(edit), "12:00:00");
  Variant v;
  edit->GetEditingValue(v);
  // The value went in as a date-time and comes out as a plain double, with the date still in its
  // whole part.
  EXPECT_EQ(v.Type(), varDouble);
  EXPECT_DOUBLE_EQ(v.AsDouble(), EncodeDate(2024, 3, 5) + 0.5);
  edit->SetEditValue(VarFromDateTime(EncodeDate(2024, 3, 5)));
  edit->GetEditingValue(v);
  EXPECT_DOUBLE_EQ(v.AsDouble(), EncodeDate(2024, 3, 5)) << "midnight of another day keeps its date";
  edit->SetEditValue(Null());
  edit->GetEditingValue(v);
  EXPECT_EQ(v.Type(), varCurrency);
  EXPECT_EQ(v.AsDouble(), 0);
  edit->SetTimeEditFormat(tfHourMin);
  edit->SetEditValue(VarFromDateTime(EncodeTime(7, 5, 9, 0)));
  // The 9 seconds have no section in this format and are not shown.
  EXPECT_EQ(TextOf(edit), "07:05");
}

// The blank of the time mask is "0": blanking zeros leaves the text as it was, which is no change.
TEST_F(DxTimeEditTest, DeletingZerosIsNoChange) {
  struct Case {
    const char* name;
    int start, end;
    UINT key, modifiers;
    const char* shown;
  } const cases[] = {
      {"Ctrl+X on the minutes", 3, 5, 'X', 2, "18:00:00"},  {"Shift+Del on the seconds", 6, 8, VK_DELETE, 1, "18:00:00"},
      {"Delete on a minute's zero", 4, 5, VK_DELETE, 0, "18:00:00"},
      {"Backspace after a zero", 5, 5, VK_BACK, 0, "18:00:00"},
      {"Ctrl+X on the hour", 0, 2, 'X', 2, "00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = MakeEditor();
    // 0.75 of a day is 18:00:00: the minutes and seconds hold only zeros, so the hour is the one
    // section that blanking can alter.
    edit->SetEditValue(VarFromDateTime(0.75));
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetSelectionRange(c.start, c.end);
    Key(c.key, c.modifiers);
    EXPECT_EQ(TextOf(edit), c.shown);
    // What to expect is worked out from the text, so one loop serves both outcomes: the cut hour
    // is told of once, the other four cases not at all.
    const bool changed = TextOf(edit) != "18:00:00";
    EXPECT_EQ(changes, changed ? 1 : 0);
    EXPECT_EQ(edit->GetModified(), changed);
  }
}

// Ctrl+Delete blanks the rest of the section under the caret (or the wider selection) in one edit,
// told of once; the time keeps its separators.
TEST_F(DxTimeEditTest, CtrlDeleteBlanksTheSectionInOneEdit) {
  // Starting from 12:35:47, position 3 blanks both minute digits and position 4 only the second,
  // giving 30. The selection from 1 to 5 blanks the 2 of the hour and the 35, keeps the colon
  // between them and gives 10:00:47.
  struct Case {
    const char* name;
    int start, end;
    const char* shown;
  } const cases[] = {
      {"the caret on the minutes", 3, 4, "12:00:47"},
      {"the caret on the minutes' last digit", 4, 5, "12:30:47"},
      {"the caret on the hour", 0, 1, "00:35:47"},
      {"a selection across a separator", 1, 5, "10:00:47"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = MakeEditor();
    edit->SetEditValue(VarFromDateTime(EncodeTime(12, 35, 47, 0)));
    std::vector<std::string> toldTexts;
    // The text is read inside the event, so the comparison below proves both that there was a
    // single event and that the text was already final when it came.
    edit->OnChange = [&](TObject*) { toldTexts.push_back(TextOf(edit)); };
    edit->SetSelectionRange(c.start, c.end);
    Key(VK_DELETE, 2);
    EXPECT_EQ(TextOf(edit), c.shown);
    EXPECT_EQ(toldTexts, std::vector<std::string>{c.shown}) << "one change, told with the text shown";
    EXPECT_TRUE(edit->GetModified());
  }
}

// A long text that holds no time, pasted over the minutes, leaves the time as it was: no change
// event, not modified. A pasted time sets the fields it covers, with one change event.
TEST_F(DxTimeEditTest, PastingTextThatHoldsNoTimeKeepsTheValue) {
  // Digits alone do not make a time: the phone number begins with an 8, yet none of it may reach
  // the minutes.
  struct Case {
    const char* name;
    const char16_t* clipboard;
    const char* shown;
  } const cases[] = {
      {"a long sentence", u"no time here, only a long sentence of words", "12:35:47"},
      {"letters as long as the selection", u"ab", "12:35:47"},
      {"a phone number, no time", u"8-800-555-35-35", "12:35:47"},
      {"minutes", u"08", "12:08:47"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = MakeEditor();
    edit->SetEditValue(VarFromDateTime(EncodeTime(12, 35, 47, 0)));
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetSelectionRange(3, 5);
    Clipboard()->SetAsText(c.clipboard);
    Key('V', 2);
    EXPECT_EQ(TextOf(edit), c.shown);
    const bool changed = TextOf(edit) != "12:35:47";
    EXPECT_EQ(changes, changed ? 1 : 0);
    EXPECT_EQ(edit->GetModified(), changed);
  }
}

// Ctrl+Ins copies the whole selection of an edited time, not the one character the masked caret
// shows: the validation before the key leaves the selection alone.
TEST_F(DxTimeEditTest, CtrlInsertCopiesTheSelection) {
  auto* edit = MakeEditor();
  edit->SetEditValue(VarFromDateTime(EncodeTime(12, 35, 47, 0)));
  edit->SetSelectionRange(3, 4);
  // Typing a 3 over the 3 leaves the same text but still marks the editor modified, which is the
  // state this test needs before the copy.
  Type("3");
  ASSERT_TRUE(edit->GetModified());
  edit->SetSelectionRange(3, 5);
  Clipboard()->SetAsText(u"");
  Key(VK_INSERT, 2);
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "35");
  EXPECT_EQ(TextOf(edit), "12:35:47");
}
