// A button editor's or MRU editor's own button-click handler, reached by a click on the button or
// by Ctrl+Enter, and a link editor's start handler, reached by its start key or a click, may free
// the editor, alone or with its form: nothing of the editor is read afterwards (the sanitizers
// watch), the mouse is not left captured and no later event fires.
#include <string>

#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/win/Focus.h"

namespace {

class DxClickHandlerFreesTheEditorTest : public DxEditorsTest {
 protected:
  // Clicks the editor's rightmost button, or presses Ctrl+Enter.
  void Trigger(TdxInplaceEdit* Edit, bool ByClick) {
    if (!ByClick) {
      Key(VK_RETURN, 2);
      return;
    }
    RECT w;
    GetWindowRect(Edit->Handle(), &w);
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left,
                  POINT{w.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2, (w.top + w.bottom) / 2});
    Pump();
  }
};

TEST_F(DxClickHandlerFreesTheEditorTest, AButtonClickHandlerMayFreeTheEditorOrItsForm) {
  for (const bool mru : {false, true}) {
    for (const bool byClick : {true, false}) {
      for (const bool wholeForm : {false, true}) {
        SCOPED_TRACE(std::string(mru ? "mru" : "button") + (byClick ? ", click" : ", Ctrl+Enter") +
                     (wholeForm ? ", with its form" : ", alone"));
        int fired = 0, later = 0;
        TdxInplaceDropDownEdit* edit = nullptr;
        const auto free = [&] {
          ++fired;
          FreeEditorOrItsForm(edit, wholeForm);
        };
        if (mru) {
          edit = ShowOnNewHost<TdxInplaceMRUEdit>([&](TdxInplaceMRUEdit* e) {
            e->Items()->Add(u"Apple");
            e->OnButtonClick = [&](TObject*) { free(); };
          });
        } else {
          edit = ShowOnNewHost<TdxInplaceButtonEdit>(
              [&](TdxInplaceButtonEdit* e) { e->OnButtonClick = [&](TObject*, int) { free(); }; });
        }
        edit->OnEditButtonClick = [&](TObject*) { ++later; };
        edit->OnPopupOpen = [&](TObject*) { ++later; };
        const TWeakComponent<TdxInplaceDropDownEdit> alive(edit);
        Trigger(edit, byClick);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(later, 0) << "an event fired on the freed editor";
        EXPECT_EQ(alive.Get(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        Pump();
      }
    }
  }
}

TEST_F(DxClickHandlerFreesTheEditorTest, ALinkStartHandlerMayFreeTheEditorOrItsForm) {
  for (const bool byKey : {true, false}) {
    for (const bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(byKey ? "start key" : "click") + (wholeForm ? ", with its form" : ", alone"));
      int fired = 0;
      TdxInplaceHyperLinkEdit* edit = nullptr;
      edit = ShowOnNewHost<TdxInplaceHyperLinkEdit>([&](TdxInplaceHyperLinkEdit* e) {
        e->SetEditValue(Variant(String(u"https://example.org")));
        e->OnStartLink = [&](TObject*) {
          ++fired;
          FreeEditorOrItsForm(edit, wholeForm);
        };
      });
      const TWeakComponent<TdxInplaceHyperLinkEdit> alive(edit);
      const POINT onText = At(edit, 10, edit->ClientHeight() / 2);
      clock_->Advance(1000);
      if (byKey) {
        Key(VK_RETURN, 2);
      } else {
        SimulateClick(TSimButton::Left, onText);  // an in-place link starts on a click
        Pump();
      }
      EXPECT_EQ(fired, 1);
      EXPECT_EQ(alive.Get(), nullptr);
      EXPECT_EQ(GetCapture(), nullptr);
      Pump();
    }
  }
}

}  // namespace
