// A date column's input check reaches the column's handler with the text the user typed in the cell,
// and the handler's date or error decides what the field gets.
#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxDateEdit.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Input.h"

namespace date_validate_input {

class DateValidateInputTest : public DxDBColumnKindsKeysTest {
 protected:
  // Types Text over the whole of the BORN cell of the first record and presses Enter.
  void TypeIntoFirstBornCell(const String& Text) {
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    grid->SetFocusedColumn(1);
    grid->SetFocus();
    Pump();
    SimulateKeyPress(VK_RETURN);  // opens the editor with its text selected
    Pump();
    SimulateKeyPress('A', 2);
    SimulateText(Text);
    SimulateKeyPress(VK_RETURN);
    Pump();
  }
  LocaleScope locale_{"en-US"};  // the settings come back after the grid went
};

TEST_F(DateValidateInputTest, TheHandlerSeesTheTypedTextAndItsDateIsStored) {
  struct Call {
    TObject* Sender;
    String Text;
  };
  std::vector<Call> calls;
  TdxDBGridDateColumn* column = MakeGrid<TdxDBGridDateColumn>(u"BORN", [&](TdxDBGridDateColumn* c) {
    c->SetDateValidation(true);
    c->OnDateValidateInput = [&](TObject* Sender, const String& Text, TDateTime& Date, String&, bool& Error) {
      calls.push_back({Sender, Text});
      if (Text == u"next spring") {
        Date = EncodeDate(2024, 3, 20);
        Error = false;
      }
    };
  });
  TypeIntoFirstBornCell(u"next spring");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().Text, u"next spring");
  for (const Call& call : calls) EXPECT_EQ(call.Sender, column);
  if (kinds->State() == dsEdit) kinds->Post();
  EXPECT_EQ(static_cast<int>(FieldOf(u"BORN", 1)->AsDateTime()), static_cast<int>(EncodeDate(2024, 3, 20)));
}

}  // namespace date_validate_input
