// A column's filter drop-down as a user works it: opened from the header's filter button, its
// entries drawn, an entry highlighted by the pointer or the keys and then left by a click elsewhere
// or Esc, and entries found by typing Cyrillic, an emoji or a combining mark.
#include <string>

#include "CustomFilterDialogScript.h"
#include "FilterDropDownGridFixture.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "dx/dbgrid/dxGrFDlg.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/win/Backend.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"

namespace {

class DxDBGridFilterDropDownUserTest : public FilterDropDownGridTest {
 protected:
  void SetUp() override {
    // "e" and a combining acute accent in record 4; a surrogate pair in record 3.
    OpenGrid(R"(CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
      INSERT INTO T VALUES (1, 'Борис'), (2, 'Анна'), (3, '😀 smile'), (4, 'éx'), (5, 'Zoe'), (6, NULL);)");
  }
};

TEST_F(DxDBGridFilterDropDownUserTest, TheButtonOpensAListWhoseEveryEntryIsDrawn) {
  OpenNames();
  // The values' order is the variant comparison's; each value is listed once after the fixed entries.
  ASSERT_EQ(Entries().substr(0, 39), "(All)|(Custom...)|(Blanks)|(NonBlanks)|");
  EXPECT_EQ(List()->Items()->Count(), 9);
  for (const char* value : {"Борис", "Анна", "😀 smile", "e\xCC\x81x", "Zoe"}) EXPECT_GE(EntryOf(value), 4);
  EXPECT_EQ(Highlighted(), "(All)");
  RECT client{};
  GetClientRect(List()->Handle(), &client);
  const auto pixels = ReadClientPixels(List()->Handle());
  const int width = client.right;
  for (int i = 0; i < List()->Items()->Count(); ++i) {
    RECT r = List()->ItemRect(i);
    ASSERT_LE(r.bottom, client.bottom) << "entry " << i << " is cut off";
    // Every entry shows ink of at least two colours besides its background (text over the fill).
    const COLORREF background = pixels[r.top * width + r.right - 2];
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right - 2; ++x) ink += pixels[y * width + x] != background;
    EXPECT_GT(ink, 8) << "entry " << i << " is blank";
  }
}

TEST_F(DxDBGridFilterDropDownUserTest, AClickElsewhereClosesWithoutTakingTheHighlightedEntry) {
  struct Case {
    const char* how;
    bool keys;            // highlight by Down keys, else by the pointer
    bool onOtherForm;     // click on another form, else on the grid's rows
  };
  TForm* other = NewShownForm();
  other->SetBounds(600, 400, 200, 150);
  GetParentForm(grid)->BringToFront();
  Pump();
  for (const Case& c : {Case{"pointer, rows", false, false}, Case{"keys, rows", true, false},
                        Case{"pointer, other form", false, true}, Case{"keys, other form", true, true}}) {
    SCOPED_TRACE(c.how);
    ClickAt(grid->ClientToScreen(POINT{200, 250}));
    OpenNames();
    if (c.keys) {
      for (int i = 0; i < EntryOf("e\xCC\x81x"); ++i) SimulateKeyPress(VK_DOWN);
      Pump();
    } else {
      SimulateMouseMove(EntryPoint(EntryOf("e\xCC\x81x")));
      Pump();
    }
    ASSERT_EQ(Highlighted(), "e\xCC\x81x");
    if (c.onOtherForm)
      ClickAt(other->ClientToScreen(POINT{100, 70}));
    else
      ClickAt(grid->ClientToScreen(POINT{200, 250}));
    EXPECT_FALSE(Open());
    EXPECT_EQ(Filter(), "");
    EXPECT_EQ(Rows(grid), "1,2,3,4,5,6");
  }
}

TEST_F(DxDBGridFilterDropDownUserTest, EscClosesWithoutTakingAndEnterTakesTheHighlightedEntry) {
  OpenNames();
  SimulateMouseMove(EntryPoint(EntryOf("Анна")));
  Pump();
  ASSERT_EQ(Highlighted(), "Анна");
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Rows(grid), "1,2,3,4,5,6");
  EXPECT_TRUE(grid->Focused());

  OpenNames();
  SimulateMouseMove(EntryPoint(EntryOf("Анна")));
  Pump();
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Rows(grid), "2");
  // The Enter that chose did not go on to open an editor on the grid.
  EXPECT_EQ(grid->InplaceEditor() && grid->InplaceEditor()->Visible(), false);
}

TEST_F(DxDBGridFilterDropDownUserTest, TypedCharactersFindTheirEntryAsOneCharacterEach) {
  struct Case {
    const char16_t* typed;
    const char* found;
  };
  for (const Case& c : {Case{u"Б", "Борис"}, Case{u"А", "Анна"}, Case{u"😀", "😀 smile"},
                        Case{u"e\u0301", "e\xCC\x81x"}, Case{u"z", "Zoe"}}) {
    SCOPED_TRACE(c.found);
    OpenNames();
    SimulateText(c.typed);
    Pump();
    EXPECT_EQ(Highlighted(), c.found);
    SimulateKeyPress(VK_RETURN);
    Pump();
    EXPECT_FALSE(Open());
    grid->Filter()->Clear();
    Pump();
    clock_->Advance(3000);  // the next search starts afresh
  }
}

// "(Custom...)" clicked in the list opens the dialog; the grid has its list closed, the mouse free
// and the keys back whichever way the dialog ends, and a condition the dialog wrote shows as the
// list's choice when it opens again.
TEST_F(DxDBGridFilterDropDownUserTest, TheCustomEntryClickedOpensTheDialogAndTheGridWorksAfterIt) {
  struct Case {
    const char* how;
    const char16_t* typed;  // nullptr: Esc
    const char* rows;
  };
  for (const Case& c : {Case{"Esc", nullptr, "1,2,3,4,5,6"}, Case{"typed and Enter", u"Анна", "2"}}) {
    SCOPED_TRACE(c.how);
    bool shown = false;
    WhenCustomFilterDialogShows(clock_, [this, &shown, text = c.typed](TfmCustomDialog* dialog) {
      shown = true;
      EXPECT_FALSE(Open()) << "the list stays over the dialog";
      if (text) {
        auto* edit = dialog->ValueEdit1;
        SimulateClick(TSimButton::Left, edit->ClientToScreen(POINT{edit->ClientWidth() / 2, edit->ClientHeight() / 2}));
        SimulateText(text);
        SimulateKeyPress(VK_RETURN);
      } else {
        SimulateKeyPress(VK_ESCAPE);
      }
    });
    OpenNames();
    ClickAt(EntryPoint(EntryOf("(Custom...)")));
    Pump();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Rows(grid), c.rows);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), grid->Handle());
    grid->SetFocusedAbsoluteIndex(0);
    SimulateKeyPress(VK_END, 2);
    Pump();
    EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), grid->GetAbsoluteCount() - 1);
    OpenNames();
    EXPECT_EQ(Highlighted(), c.typed ? "Анна" : "(All)");
    SimulateKeyPress(VK_ESCAPE);
    Pump();
  }
}

}  // namespace
