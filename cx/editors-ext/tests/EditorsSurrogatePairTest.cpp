// A character outside the basic plane (two UTF-16 units) is one character to the caret, to Backspace
// and Delete, to a selection and to the clipboard in every editor that types into an edit window.
#include <functional>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

const String kEmoji = u"\xD83D\xDE00";

struct TEditorCase {
  const char* name;
  std::function<TWinControl*(TForm*)> make;
  // Whether typed text other than digits reaches the text (a currency edit refuses it, so its
  // text is given by the program).
  bool typesAnything = true;
};

template <class T>
TEditorCase Editor(const char* name, bool typesAnything = true) {
  return {name, [](TForm* form) -> TWinControl* {
            auto* c = new T(form);
            c->SetParent(form);
            c->SetBounds(10, 10, 200, 24);
            return c;
          },
          typesAnything};
}

class EditorsSurrogatePairTest : public CxControlsTest {
 protected:
  // The edit window that has the focus: the editor itself or its inner edit.
  static String FocusedText() { return GetWindowTextString(GetFocus()); }
  static std::pair<int, int> FocusedSel() {
    DWORD start = 0, end = 0;
    SendMessage(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  static void Give(const TEditorCase& c, const String& text) {
    if (c.typesAnything) {
      SimulateText(text);
      Pump();
    } else {
      SetWindowText(GetFocus(), text.c_str());
      Key(VK_END);
    }
  }
};

TEST_F(EditorsSurrogatePairTest, ThePairMovesDeletesSelectsAndCopiesWhole) {
  const TEditorCase cases[] = {
      Editor<TEdit>("TEdit"),
      Editor<TComboBox>("TComboBox"),
      Editor<TComboBoxEx>("TComboBoxEx"),
      Editor<TLabeledEdit>("TLabeledEdit"),
      Editor<TcxTextEdit>("TcxTextEdit"),
      Editor<TcxButtonEdit>("TcxButtonEdit"),
      Editor<TcxComboBox>("TcxComboBox"),
      Editor<TcxCurrencyEdit>("TcxCurrencyEdit", false),
      Editor<TcxHyperLinkEdit>("TcxHyperLinkEdit"),
      Editor<TcxMRUEdit>("TcxMRUEdit"),
      Editor<TcxMaskEdit>("TcxMaskEdit"),
      Editor<TcxPopupEdit>("TcxPopupEdit"),
  };
  for (const TEditorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = MakeForm();
    TWinControl* editor = c.make(form);
    form->Show();
    Pump();
    editor->SetFocus();
    Pump();
    ASSERT_TRUE(GetFocus() != nullptr);

    Give(c, kEmoji);
    EXPECT_EQ(FocusedText(), kEmoji);
    Key(VK_END);
    Key(VK_BACK);
    EXPECT_EQ(FocusedText(), String()) << "Backspace takes the whole pair";

    Give(c, u"a" + kEmoji + u"b");
    ASSERT_EQ(FocusedText(), u"a" + kEmoji + u"b");
    Key(VK_END);
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(FocusedSel(), std::make_pair(1, 1)) << "Left steps over the pair";
    Key(VK_RIGHT);
    EXPECT_EQ(FocusedSel(), std::make_pair(3, 3)) << "Right steps over the pair";
    Key(VK_LEFT, 1);
    EXPECT_EQ(FocusedSel(), std::make_pair(1, 3)) << "Shift+Left selects the pair";
    Clipboard()->SetAsText(u"");
    Key('C', 2);
    EXPECT_EQ(Clipboard()->AsText(), kEmoji);
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_DELETE);
    EXPECT_EQ(FocusedText(), u"ab") << "Delete takes the whole pair";
  }
}

}  // namespace
