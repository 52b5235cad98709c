// The numeric-pad expansion keys on the focused row of a shown people's view, typed through the
// screen's input path: a master row (which has cells) expands and collapses without the key's
// character opening its cell's editor; a plain data row takes the character into its editor, and
// so does a first character beyond Latin-1.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridRecordExpandKeysTest : public CxGridDBTableViewTest {
 protected:
  TcxCustomGridTableController* Controller() { return view_->Controller(); }
  TcxCustomGridRecord* FocusedRecord() { return view_->ViewData()->Records(view_->DataController()->GetFocusedRowIndex()); }
  // The text of the open editor, "<closed>" without one.
  std::string EditorText() {
    if (!Controller()->IsEditing()) return "<closed>";
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(Controller()->EditingController()->Edit());
    return edit ? StringToUtf8(edit->Text()) : "<not a text editor>";
  }
};

TEST_F(CxGridRecordExpandKeysTest, PadKeysOnAMasterRowLeaveItsCellsEditorClosed) {
  AddEducationDetail();
  ShowPlainRows(40, 100, 80, 360, 300);
  FocusCell(0, u"SURNAME");
  ASSERT_TRUE(FocusedRecord()->Expandable());

  struct Step {
    UINT key;
    bool expanded;
  };
  for (const Step& step : {Step{VK_ADD, true}, Step{VK_SUBTRACT, false}, Step{VK_MULTIPLY, true}}) {
    SCOPED_TRACE(step.key);
    Key(step.key);
    EXPECT_EQ(FocusedRecord()->Expanded(), step.expanded);
    EXPECT_EQ(EditorText(), "<closed>");
  }
  // The handled key swallowed its own character only: the next one opens the editor with it.
  Key(VK_SUBTRACT);
  SimulateText(u"q");
  Pump();
  EXPECT_FALSE(FocusedRecord()->Expanded());
  EXPECT_EQ(EditorText(), "q");
}

TEST_F(CxGridRecordExpandKeysTest, PadPlusOnAPlainDataRowIsTypedIntoTheCell) {
  ShowPlainRows(40, 100, 80, 360, 300);
  FocusCell(1, u"SURNAME");
  ASSERT_FALSE(FocusedRecord()->Expandable());
  Key(VK_ADD);
  EXPECT_EQ(EditorText(), "+");
}

// The first character typed on a closed cell opens its editor and is its text, also when it lies
// beyond Latin-1 or is more than one UTF-16 unit: the rest of the character follows it in.
TEST_F(CxGridRecordExpandKeysTest, FirstCharacterBeyondLatinOneOpensTheEditorWhole) {
  ShowPlainRows(40, 100, 80, 360, 300);
  const struct {
    const char* name;
    const char16_t* typed;
  } cases[] = {
      {"cyrillic", u"\u0436"},
      {"emoji", kTypedEmoji},
      {"combining mark", kTypedEWithDiaeresis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FocusCell(1, u"SURNAME");
    ASSERT_EQ(EditorText(), "<closed>");
    SimulateText(c.typed);
    Pump();
    EXPECT_EQ(EditorText(), StringToUtf8(c.typed));
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ASSERT_EQ(EditorText(), "<closed>");
    EXPECT_EQ(RowTexts(u"SURNAME").at(1), "Belov");
  }
}

}  // namespace
