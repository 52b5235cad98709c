// Help asked for in another form of the program while a menu of the bars is open answers for the
// menu's selected entry (or the first item above it with a help context), as F1 on the menu would.
#include <gtest/gtest.h>

#include <string>

#include "dx/bars/tests/dxBarHelpTestSupport.h"

namespace bar_help_other_form {

using BarHelpOtherFormTest = DxBarHelpTest;

TEST_F(BarHelpOtherFormTest, TheOpenMenusEntryAnswersAndTheMenusClose) {
  file->SetHelpContext(55);
  TdxBarItem* newItem = file->ItemLinks()->Items(0)->Item();
  // Another form of the program, shown first so that opening the menu changes no activation.
  std::unique_ptr<TForm> other(OtherForm());
  other->Show();
  Pump();
  SetForegroundWindow(form->Handle());
  Pump();
  struct Case {
    const char* name;
    int entryContext;
    ULONG_PTR shown;
  } cases[] = {{"the selected entry's own", 66, 66}, {"the menu's opener's", 0, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newItem->SetHelpContext(c.entryContext);
    HelpRequests().clear();
    Key('F', 4);
    ASSERT_NE(ActiveBarControl(), nullptr);
    ASSERT_NE(ActiveBarControl(), mainBar->Control()) << "the File menu is open";
    SendHelpRequest(other->Handle());
    Pump();
    ASSERT_EQ(HelpRequests().size(), 1u);
    EXPECT_EQ(HelpRequests()[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(HelpRequests()[0].data, c.shown);
    EXPECT_EQ(ActiveBarControl(), nullptr) << "the menus closed";
  }
  // Without an open menu the other form's help is its own business.
  HelpRequests().clear();
  SendHelpRequest(other->Handle());
  Pump();
  EXPECT_TRUE(HelpRequests().empty());
}

}  // namespace bar_help_other_form
