// Enter in a memo edited in a grid cell: it starts a new line when the memo wants returns (or,
// when it does not, with Ctrl held), and otherwise it is the cell's key.
#include <gtest/gtest.h>

#include <algorithm>

#include "cx/editors/cxMemo.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace memo_enter_in_cell {

constexpr UINT kCtrl = 2;

struct EnterCase {
  const char* name;
  bool wantReturns;
  UINT modifiers;
  bool newLine;  // false: the container gets the key and the text stays
};

class MemoEnterInCellTest : public CxControlsTest {};

TEST_F(MemoEnterInCellTest, EnterMakesALineOrGoesToTheCell) {
  const EnterCase cases[] = {
      {"Enter, returns wanted", true, 0, true},
      {"Enter, returns not wanted", false, 0, false},
      {"Ctrl+Enter, returns not wanted", false, kCtrl, true},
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

      Key(VK_RETURN, c.modifiers);

      const bool given = std::count(host.containerKeys.begin(), host.containerKeys.end(), VK_RETURN) > 0;
      EXPECT_EQ(given, !c.newLine);
      EXPECT_EQ(memo->Text(), c.newLine ? u"ab\r\n" : u"ab");
    }
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace memo_enter_in_cell
