// The popup editor's opening and closing handlers (init-popup, popup, close-query) may free the
// editor, alone or with the form that owns it: nothing of the editor or its pop-up form is read
// afterwards (the sanitizers watch), no pop-up stays open, and a borrowed control that survives is
// back in its parent.
#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace {

class DxPopupOpeningHandlersFreeTest : public DxPopupEditTestBase {};

struct PopupEditorFreeingHandler {
  const char* name;
  void (*wire)(TdxInplacePopupEdit* Edit, const std::function<void()>& Free);
};

const PopupEditorFreeingHandler kPopupEditorFreeingHandlers[] = {
    {"init-popup", [](TdxInplacePopupEdit* e, const std::function<void()>& free) {
       e->OnInitPopup = [free](TObject*) { free(); };
     }},
    {"popup", [](TdxInplacePopupEdit* e, const std::function<void()>& free) {
       e->OnPopup = [free](TObject*, const String&) { free(); };
     }},
    {"close-query", [](TdxInplacePopupEdit* e, const std::function<void()>& free) {
       e->OnPopupCloseQuery = [free](TObject*, bool&) { free(); };
     }},
};

}  // namespace

TEST_F(DxPopupOpeningHandlersFreeTest, AnOpeningOrClosingHandlerMayFreeTheEditorOrItsForm) {
  for (const PopupEditorFreeingHandler& h : kPopupEditorFreeingHandlers) {
    for (const bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(h.name) + (wholeForm ? ", with its form" : ", alone"));
      if (!edit_) SetUp();
      TCustomForm* hostForm = form_;
      const TWeakComponent<TdxInplacePopupEdit> alive(edit_);
      const TWeakComponent<TPanel> panel(panel_);
      h.wire(edit_, [&, wholeForm] {
        if (wholeForm)
          FreeForm(hostForm);
        else
          delete edit_;
      });
      int looks = 0;
      OpenWhile([&] {
        if (!alive) return false;
        TdxPopupEditForm* popup = edit_->PopupForm();
        if (popup && popup->HandleAllocated() && IsWindowVisible(popup->Handle()) && ++looks == 2) {
          popup->SetModalResult(mrOk);  // the close-query asks on an accepting close
          PostMessage(popup->Handle(), WM_NULL, 0, 0);
        }
        return looks < 20;
      });
      Pump();
      EXPECT_FALSE(alive);
      EXPECT_TRUE(OpenPopupEditForms().empty());
      if (panel) {
        EXPECT_EQ(panel->Parent(), hostForm);
        EXPECT_TRUE(panel->Visible());
      }
      if (!wholeForm) FreeForm(hostForm);
      edit_ = nullptr;
    }
  }
}
