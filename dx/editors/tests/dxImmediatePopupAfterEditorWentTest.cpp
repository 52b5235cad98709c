// An immediate drop-down opens once the input that showed its editor is processed; an editor hidden
// or freed before then, or whose host went out of sight, opens nothing.
#include <functional>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxShownWindowsOfClass.h"

namespace {

enum class TGone { Nothing, EditorHidden, HostHidden, EditorFreed };

class DxImmediatePopupAfterEditorWentTest : public DxEditorsTest {
 protected:
  // Shows an editor of the class as a host does, asking for its immediate drop-down, then lets it
  // go before the queue is read; answers how many drop-downs of PopupClass the screen shows then.
  template <class TEdit>
  int PopupsAfter(TGone Gone, const String& PopupClass) {
    TTestContainer* host = MakeHost();
    auto* edit = new TEdit(host);
    edit->ImmediatePopup = true;
    edit->SetParent(host);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    edit->ShowImmediateDropDown();
    switch (Gone) {
      case TGone::Nothing: break;
      case TGone::EditorHidden: edit->HideEdit(); break;
      case TGone::HostHidden: host->Hide(); break;
      case TGone::EditorFreed: delete edit; break;
    }
    Pump();
    const int shown = CountShownWindowsOfClass(PopupClass);
    FreeForm(GetParentForm(host));
    Pump();
    return shown;
  }
};

TEST_F(DxImmediatePopupAfterEditorWentTest, NothingOpensForAnEditorThatWent) {
  for (TGone gone : {TGone::Nothing, TGone::EditorHidden, TGone::HostHidden, TGone::EditorFreed}) {
    SCOPED_TRACE(static_cast<int>(gone));
    const int expected = gone == TGone::Nothing ? 1 : 0;
    EXPECT_EQ(PopupsAfter<TdxInplaceDateEdit>(gone, u"TdxGridDatePopup"), expected);
    EXPECT_EQ(PopupsAfter<TdxInplaceCalcEdit>(gone, u"TdxPopupCalculator"), expected);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(exceptions_.empty());
  }
}

}  // namespace
