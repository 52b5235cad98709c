// A cut message to a read-only editor copies the selected text and changes nothing, whether it is
// sent to the editor or to its inner control (the window that holds the focus and the selection).
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace read_only_edit_cut_message {

class ReadOnlyEditCutMessage : public CxControlsTest {
 protected:
  template <class T>
  TcxCustomEdit* ShownReadOnly() {
    form_ = MakeForm();
    T* edit = PlacedEdit<T>(form_, 40);
    edit->SetEditValue(u"Hello");
    edit->ActiveProperties()->SetReadOnly(true);
    edit->Properties()->OnChange = [this](TObject*) { ++changes_; };
    ShowFocused(form_, edit);
    edit->SelectAll();
    return edit;
  }

  TForm* form_ = nullptr;
  int changes_ = 0;
};

TEST_F(ReadOnlyEditCutMessage, CopiesAndChangesNothingAtEitherWindow) {
  const std::function<TcxCustomEdit*()> editors[] = {
      [this] { return ShownReadOnly<TcxTextEdit>(); },
      [this] { return ShownReadOnly<TcxMaskEdit>(); },
      [this] { return ShownReadOnly<TcxMemo>(); },
  };
  for (const auto& make : editors) {
    for (bool toInner : {false, true}) {
      TcxCustomEdit* edit = make();
      SCOPED_TRACE(StringToUtf8(edit->ClassName()) + (toInner ? " inner control" : " editor"));
      changes_ = 0;
      Clipboard()->SetAsText(u"World");
      SendMessage(toInner ? edit->InnerControl()->Handle() : edit->Handle(), WM_CUT, 0, 0);
      Pump();
      EXPECT_EQ(Clipboard()->AsText(), u"Hello");
      EXPECT_EQ(edit->InnerControl()->Text(), u"Hello");
      EXPECT_EQ(VarToStr(edit->EditValue()), u"Hello");
      EXPECT_FALSE(edit->ModifiedAfterEnter());
      EXPECT_EQ(changes_, 0);
      delete form_;
      Forget(form_);
    }
  }
}

}  // namespace read_only_edit_cut_message
