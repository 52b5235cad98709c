// The keys of the memo, mask and date editors open on an inspector row: a line break and the caret
// keys stay in the memo, an incomplete mask keeps the row, and the calendar takes its own keys; the
// first click on a spin row's button; an amount left drawn through its display format.
#include <string>
#include <vector>

#include "InspectorTestSupport.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxLocaleCases.h"
#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspRwCurrency.h"
#include "dx/inspector/dxInspRwDate.h"
#include "dx/inspector/dxInspRwSpin.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Focus.h"

namespace insp_memo_mask_date {

// Gives the fixture a concrete inspector whose inherited constructor and protected members are
// usable here. OpenOn builds a form with three rows, puts the row kind under test in the middle
// and opens its editor. The tests then send keys, text or clicks and check three things: which row
// is focused, whether the editor still holds the keyboard, and what text the row has stored.
// Placing the tested row at index 1 means a stray Up or Down has a neighbour to move to and so
// shows.
class TKindRowsInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class DxInspRwMemoMaskDateKeysTest : public InspectorTest {
 protected:
  // Exceptions that reach Application are kept in errors_ as UTF-8 text, so a test can count the
  // messages a single key produced. The handler captures this fixture and must not outlive it.
  void SetUp() override {
    InspectorTest::SetUp();
    Application->OnException = [this](TObject*, Exception& E) {
      errors_.push_back(StringToUtf8(E.Message()));
    };
  }
  // The handler goes first, before the base class tears the form down, since it writes into a
  // member of this object.
  void TearDown() override {
    Application->OnException = nullptr;
    InspectorTest::TearDown();
  }
  // Three rows, the kind's in the middle holding Text, its editor open; Tab belongs to the inspector.
  template <class TRow>
  TRow* OpenOn(const char* Text, const std::function<void(TRow*)>& SetUpRow = nullptr, int Height = 20) {
    insp_ = PlaceOnForm<TKindRowsInspector>(300, 200);
    // The flag is added to the options already set, so the rest of them stay as they were.
    insp_->SetOptionFlags(insp_->OptionFlags() | (1u << inoTabs));  // Tab moves between rows
    for (int i = 0; i < 3; ++i) {
      TdxInspectorRow* row =
          insp_->AddRowOfClass(i == 1 ? TRow::StaticClass() : TdxInspectorTextRow::StaticClass());
      row->SetCaption(u"row " + IntToStr(i));
      if (i != 1) static_cast<TdxInspectorTextRow*>(row)->SetText(u"text");
    }
    auto* row = static_cast<TRow*>(insp_->Rows(1));
    row->SetRowHeight(Height);
    // The row's settings are made before its text is assigned, so the text meets the mask, format
    // or return setting already in place.
    if (SetUpRow) SetUpRow(row);
    row->SetEditText(Utf8ToString(Text));
    form_->Show();
    Pump();
    insp_->SetFocus();
    // ShowEditor acts on the focused row, so row 1 has to be focused before it.
    insp_->SetFocusedNode(insp_->GetNodeByAbsoluteIndex(1));
    insp_->ShowEditor();
    Pump();
    return row;
  }
  // True when an editor exists, is visible and its own window has the keyboard focus; an editor
  // left visible without the focus counts as closed.
  bool Editing() {
    TdxInplaceEdit* e = insp_->InplaceEditor();
    return e && e->IsVisible() && GetFocus() == e->Handle();
  }
  // Counted from 0: the row under test is 1, the text rows around it are 0 and 2.
  int Row() { return insp_->GetFocusedAbsoluteIndex(); }

  TKindRowsInspector* insp_ = nullptr;
  std::vector<std::string> errors_;
};

TEST_F(DxInspRwMemoMaskDateKeysTest, AMemoKeepsEnterAndItsCaretKeysAndLeavesWithTheWholeTextSelected) {
  auto* row = OpenOn<TdxInspectorTextMemoRow>("ab", nullptr, 60);
  ASSERT_TRUE(Editing());
  // Ctrl+End puts the caret behind "ab", so Enter and "c" give "ab", a line break, then "c".
  Key(VK_END, 2);
  Key(VK_RETURN);
  SimulateText(u"c");
  Pump();
  EXPECT_TRUE(Editing());
  EXPECT_EQ(Row(), 1);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"ab\r\nc");
  // The caret stands on the second line here, so Up has a line to go to inside the memo.
  Key(VK_UP);
  EXPECT_EQ(Row(), 1) << "the caret goes up a line";
  EXPECT_TRUE(Editing());
  // Ctrl+A selects both lines. Down then belongs to the inspector, and leaving the row stores the
  // text with its line break.
  Key('A', 2);
  Key(VK_DOWN);
  EXPECT_EQ(Row(), 2) << "the whole text selected: Down leaves";
  EXPECT_EQ(row->Text(), u"ab\r\nc");
}

TEST_F(DxInspRwMemoMaskDateKeysTest, AMemoRowWithoutReturnsLeavesEnterToTheInspector) {
  auto* row = OpenOn<TdxInspectorTextMemoRow>(
      "ab", [](TdxInspectorTextMemoRow* r) { r->SetWantReturns(false); }, 60);
  ASSERT_TRUE(Editing());
  Key(VK_END, 2);
  SimulateText(u"c");
  Pump();
  // Enter here stores "abc" while the row stays focused and its editor open, so the row's text and
  // the editor's text are checked separately.
  Key(VK_RETURN);
  EXPECT_EQ(row->Text(), u"abc") << "the edit is stored without a line break";
  EXPECT_EQ(Row(), 1);
  ASSERT_TRUE(Editing());
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"abc") << "and none reaches the open editor afterwards";
}

TEST_F(DxInspRwMemoMaskDateKeysTest, AnIncompleteMaskKeepsTheRowUntilEscPutsTheTextBack) {
  auto* row =
      OpenOn<TdxInspectorTextMaskRow>("123", [](TdxInspectorTextMaskRow* r) { r->SetEditMask(u"000;0;_"); });
  ASSERT_TRUE(Editing());
  // Backspace at the end takes the last digit of "123", leaving one of the mask's three required
  // digits unfilled.
  Key(VK_END);
  Key(VK_BACK);
  for (UINT vk : {UINT(VK_DOWN), UINT(VK_UP), UINT(VK_TAB), UINT(VK_NEXT)}) {
    SCOPED_TRACE(vk);
    // Cleared for each key, so the count of 1 below means one message per key and not a running
    // total.
    errors_.clear();
    Key(vk);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "Invalid input value.  Use escape key to abandon changes");
    EXPECT_EQ(Row(), 1);
    EXPECT_TRUE(Editing());
  }
  // Esc brings "123" back, which fills the mask again, so the Down that follows can leave the row.
  Key(VK_ESCAPE);
  Key(VK_DOWN);
  EXPECT_EQ(Row(), 2);
  EXPECT_EQ(row->Text(), u"123");
}

TEST_F(DxInspRwMemoMaskDateKeysTest, TheCalendarTakesItsKeysAndEscClosesOnlyIt) {
  auto* row = OpenOn<TdxInspectorTextDateRow>("");
  ASSERT_TRUE(Editing());
  auto* date = static_cast<TdxInplaceDateEdit*>(insp_->InplaceEditor());
  Key(VK_F4);
  ASSERT_TRUE(date->DropDownShown);
  // With the calendar open these keys would move the inspector if they reached it; the focused row
  // must still be 1 afterwards.
  for (UINT vk : {UINT(VK_DOWN), UINT(VK_UP), UINT(VK_NEXT), UINT(VK_TAB)}) Key(vk);
  EXPECT_EQ(Row(), 1);
  Key(VK_ESCAPE);
  EXPECT_FALSE(date->DropDownShown);
  EXPECT_TRUE(Editing());
  // Moving about in the calendar has written nothing to the editor: the date was empty and stays
  // so after Esc.
  EXPECT_EQ(date->Text(), u"");

  Key(VK_F4);
  // An empty date opens the calendar on today, so one step right and Enter give tomorrow, Date() +
  // 1.
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_FALSE(date->DropDownShown);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(date->GetDate(), Date() + 1);
  Key(VK_DOWN);
  EXPECT_EQ(Row(), 2);
  EXPECT_EQ(row->Text(), DateToEditText(false, Date() + 1));
}

// The click that opens a spin row's editor on one of its buttons steps the value once, and leaves
// no press held behind it.
TEST_F(DxInspRwMemoMaskDateKeysTest, TheClickThatOpensASpinRowOnAButtonStepsOnce) {
  struct Case {
    const char* name;
    bool up;
    const char16_t* text;
  };
  for (const Case& c : {Case{"up", true, u"6"}, Case{"down", false, u"4"}}) {
    SCOPED_TRACE(c.name);
    auto* row = OpenOn<TdxInspectorTextSpinRow>("5");
    // OpenOn leaves the editor open, so it is closed and the focus moved to row 0; otherwise the
    // click would land on an editor already there.
    insp_->HideEditor();
    insp_->SetFocusedNode(insp_->GetNodeByAbsoluteIndex(0));
    Pump();
    const RECT r = insp_->GetNodeRect(insp_->GetNodeByAbsoluteIndex(1));
    // Four pixels in from the right edge lies on the buttons; near the top is the upper one (5 to
    // 6), near the bottom the lower one (5 to 4).
    Click(insp_, r.right - 4, c.up ? r.top + 3 : r.bottom - 3);
    // A press still held would have a full second of the test clock to repeat in, and the value
    // would run past one step.
    clock_->Advance(1000);
    Pump();
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(insp_->InplaceEditor()->Text(), c.text);
    EXPECT_EQ(GetCapture(), HWND(nullptr));
    Key(VK_RETURN);
    EXPECT_EQ(row->Text(), c.text);
    // The next case builds its rows on a new form; row and insp_ point to deleted objects from
    // here until OpenOn runs again.
    delete form_;
    form_ = nullptr;
  }
}

// An amount typed into a currency row is drawn through the row's display format once the editor
// has left it: as a text row holding the formatted amount draws.
TEST_F(DxInspRwMemoMaskDateKeysTest, AnAmountLeftByItsEditorIsDrawnThroughTheDisplayFormat) {
  auto* row = OpenOn<TdxInspectorTextCurrencyRow>(
      "", [](TdxInspectorTextCurrencyRow* r) { r->SetDisplayFormat(u"0.000"); });
  ASSERT_TRUE(Editing());
  SimulateText(NumberInLocale(u"12.5"));
  Pump();
  // The reference for the drawing: a plain text row holding "12.500", the typed 12.5 as the format
  // "0.000" shows it.
  auto* text = static_cast<TdxInspectorTextRow*>(insp_->Rows(2));
  text->SetText(NumberInLocale(u"12.500"));
  Key(VK_DOWN);
  ASSERT_EQ(Row(), 2);
  EXPECT_EQ(row->Text(), NumberInLocale(u"12.5"));
  // The editor is closed and row 0 focused, so neither of the two compared rows is drawn as the
  // focused one.
  insp_->HideEditor();
  insp_->SetFocusedNode(insp_->GetNodeByAbsoluteIndex(0));
  Pump();
  const RECT amount = insp_->GetNodeRect(insp_->GetNodeByAbsoluteIndex(1));
  const RECT formatted = insp_->GetNodeRect(insp_->GetNodeByAbsoluteIndex(2));
  int differing = 0, ink = 0;
  const COLORREF background = Pixel(insp_, amount.right - 2, amount.top + 2);
  // Walks the value cells of both rows at matching offsets, leaving out the edges and the divider.
  // Pixels that differ between the rows and pixels that differ from the background are counted
  // separately.
  for (int y = 1; y < amount.bottom - amount.top - 1; ++y)
    for (int x = insp_->DividerPos() + 3; x < amount.right - 2; ++x) {
      const COLORREF a = Pixel(insp_, x, amount.top + y);
      differing += a != Pixel(insp_, x, formatted.top + y);
      ink += a != background;
    }
  // Two blank cells would also match, so something must have been drawn.
  EXPECT_GT(ink, 0);
  EXPECT_EQ(differing, 0) << "the amount row draws 12" << StringToUtf8(NumberInLocale(u".500"));
}

}  // namespace insp_memo_mask_date
