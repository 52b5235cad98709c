// The handlers a drop-down editor fires as its drop-down opens (the edit-button click and the
// pop-up-open events) may free the editor, alone or with the form that owns it: nothing of the editor
// is read afterwards (the sanitizers watch) and no drop-down is left shown.
#include <string>

#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

// A table makes one editor of each kind, and a single test takes it through both opening events
// and both extents of freeing, 7 x 2 x 2 = 28 rounds. The handler frees the editor in the middle
// of its own opening, and a weak reference taken beforehand tells whether it is gone. Each round
// has a new host, whose form is freed by the handler or at the end of the round.
struct OpeningEditor {
  const char* name;
  TdxInplaceDropDownEdit* (*make)(TTestContainer* Host);
};

// make is a plain function pointer, so these lambdas capture nothing and spell out the base class
// as their return type; a deduced TdxInplacePickEdit* would not convert.
const OpeningEditor kOpeningEditors[] = {
    {"pick", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* {
       auto* edit = new TdxInplacePickEdit(Host);
       for (const char16_t* item : {u"Apple", u"Банан"}) edit->Items()->Add(item);
       return edit;
     }},
    {"mru", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* {
       auto* edit = new TdxInplaceMRUEdit(Host);
       edit->Items()->Add(u"Apple");
       return edit;
     }},
    {"image", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* {
       auto* edit = new TdxInplaceImageEdit(Host);
       for (const char16_t* v : {u"1", u"2"}) edit->Values()->Add(v);
       edit->SetEditValue(Variant(String(u"1")));
       return edit;
     }},
    {"date", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* { return new TdxInplaceDateEdit(Host); }},
    {"calc", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* { return new TdxInplaceCalcEdit(Host); }},
    {"blob", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* { return new TdxInplaceBlobEdit(Host); }},
    {"button", [](TTestContainer* Host) -> TdxInplaceDropDownEdit* { return new TdxInplaceButtonEdit(Host); }},
};

class DxDropDownOpeningFreeTest : public DxEditorsTest {};

}  // namespace

TEST_F(DxDropDownOpeningFreeTest, AnOpeningHandlerMayFreeTheEditorOrItsForm) {
  for (const OpeningEditor& e : kOpeningEditors) {
    for (const bool buttonClick : {true, false}) {
      for (const bool wholeForm : {false, true}) {
        SCOPED_TRACE(std::string(e.name) + (buttonClick ? ", button click" : ", pop-up open") +
                     (wholeForm ? ", with its form" : ", alone"));
        TTestContainer* host = MakeHost();
        // Taken before the opening, because afterwards the host may be gone and could not be asked
        // for its form.
        TCustomForm* form = GetParentForm(host);
        TdxInplaceDropDownEdit* edit = e.make(host);
        edit->SetParent(host);
        edit->ShowAt(RECT{10, 10, 160, 30});
        edit->SetFocus();
        Pump();
        // Once the handler has run, edit may dangle and must not be read; this reference can still
        // be asked.
        const TWeakComponent<TdxInplaceDropDownEdit> alive(edit);
        int fired = 0;
        // Set on one of the two events per round, so fired counts that event alone.
        const TNotifyEvent free = [&](TObject*) {
          ++fired;
          FreeEditorOrItsForm(edit, wholeForm);
        };
        (buttonClick ? edit->OnEditButtonClick : edit->OnPopupOpen) = free;
        if (std::string(e.name) == "button") {
          // Its keys open nothing: a click on its button, at the editor's right end.
          RECT w;
          GetWindowRect(edit->Handle(), &w);
          clock_->Advance(1000);
          // Aims at the middle of a button as wide as a scroll bar: with a width of 17 the point
          // is 2 + 8 = 10 pixels in from the right edge.
          SimulateClick(TSimButton::Left,
                        POINT{w.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2, (w.top + w.bottom) / 2});
          Pump();
        } else {
          Key(VK_F4);
        }
        EXPECT_EQ(fired, 1);
        EXPECT_FALSE(alive);
        // No drop-down is left shown.
        if (!wholeForm) {
          // Walks the top-level windows from the top down. Whatever is visible besides the form
          // fails the test, so no drop-down's window class has to be known here.
          for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == form->Handle() || !IsWindowVisible(w)) continue;
            ADD_FAILURE() << "a window is left shown";
          }
          // Stays inside the branch: with wholeForm the handler has already freed the form, and
          // this would free it twice.
          FreeForm(form);
        }
      }
    }
  }
}
