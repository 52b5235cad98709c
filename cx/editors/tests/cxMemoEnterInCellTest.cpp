// Enter in a memo edited in a grid cell: it starts a new line when the memo wants returns (or,
// when it does not, with Ctrl held), and otherwise it reaches the key-down event a grid hears
// (which ends the editing there).
#include <gtest/gtest.h>

#include "cx/editors/cxMemo.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace memo_enter_in_cell {

constexpr UINT kCtrl = 2;

struct EnterCase {
  const char* name;
  bool wantReturns;
  UINT modifiers;
  bool toCell;
  const char16_t* textAfter;  // nullptr: left to the window control
};

class MemoEnterInCellTest : public CxControlsTest {};

TEST_F(MemoEnterInCellTest, EnterMakesALineOrGoesToTheGridsKeyEvent) {
  const EnterCase cases[] = {
      {"Enter, returns wanted", true, 0, false, u"ab\r\n"},
      {"Enter, returns not wanted", false, 0, true, u"ab"},
      // The memo keeps the key; the line break is the window control's to make.
      {"Ctrl+Enter, returns not wanted", false, kCtrl, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = MakeForm();
    form->Show();
    Pump();
    {
      TcxMemoProperties properties(nullptr);
      properties.SetWantReturns(c.wantReturns);
      TInplaceHost host(form);
      auto* memo = static_cast<TcxCustomMemo*>(host.Open(&properties, u"ab"));
      memo->SetSelStart(2);
      memo->SetSelLength(0);
      bool given = false;
      memo->OnKeyDown = [&given](TObject*, WORD& Key, TShiftState) {
        if (Key != VK_RETURN) return;
        given = true;
        Key = 0;
      };

      Key(VK_RETURN, c.modifiers);

      EXPECT_EQ(given, c.toCell);
      if (c.textAfter) {
        EXPECT_EQ(memo->Text(), c.textAfter);
      }
    }
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace memo_enter_in_cell
