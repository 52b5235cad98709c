// A handler heard while the BLOB pop-up closes may free the editor, alone or with the form that owns
// it: the change of the value the pop-up saves, or the report of the pop-up's size. Whichever way
// the user closes the pop-up, nothing of the freed editor or pop-up is read afterwards (the
// sanitizers watch) and no pop-up stays on the screen.
#include <string>

#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

struct BlobCloseWay {
  const char* name;
  bool saves;  // whether the typed text reaches the editor's value
  void (*close)(TCustomdxBlobPopup* Popup, TCustomForm* HostForm);
};

void ClickOkButton(TCustomdxBlobPopup* Popup, TCustomForm*) {
  RECT window{};
  GetWindowRect(Popup->Handle(), &window);
  const RECT r = Popup->ButtonRect(dxBlobButtonOK);
  SimulateClick(TSimButton::Left, POINT{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2});
}

const BlobCloseWay kBlobCloseWays[] = {
    {"Ctrl+Enter", true, [](TCustomdxBlobPopup*, TCustomForm*) { SimulateKeyPress(VK_RETURN, 2); }},
    {"the OK button", true, ClickOkButton},
    {"Alt+O", true, [](TCustomdxBlobPopup*, TCustomForm*) { SimulateKeyPress('O', 4); }},
    {"Esc", false, [](TCustomdxBlobPopup*, TCustomForm*) { SimulateKeyPress(VK_ESCAPE); }},
    {"a click outside", true,
     [](TCustomdxBlobPopup*, TCustomForm* HostForm) {
       SimulateClick(TSimButton::Left, HostForm->ClientToScreen(POINT{350, 250}));
     }},
    {"Alt+Up", true, [](TCustomdxBlobPopup*, TCustomForm*) { SimulateKeyPress(VK_UP, 4); }},
    {"F4", true, [](TCustomdxBlobPopup*, TCustomForm*) { SimulateKeyPress(VK_F4); }},
    {"Tab to the next cell", true, [](TCustomdxBlobPopup*, TCustomForm*) { SimulateKeyPress(VK_TAB); }},
};

enum class FreeingHandler { kChange, kSizeReport };

class DxBlobPopupFreeTest : public DxEditorsTest {};

TEST_F(DxBlobPopupFreeTest, AHandlerHeardAsThePopupClosesMayFreeTheEditorOrItsForm) {
  for (const BlobCloseWay& way : kBlobCloseWays) {
    for (FreeingHandler handler : {FreeingHandler::kChange, FreeingHandler::kSizeReport}) {
      for (bool wholeForm : {false, true}) {
        SCOPED_TRACE(std::string(way.name) + (handler == FreeingHandler::kChange ? ", change" : ", size report") +
                     (wholeForm ? ", freeing the owning form" : ", freeing the editor"));
        TTestContainer* host = MakeHost();
        TCustomForm* form = GetParentForm(host);
        auto* edit = new TdxInplaceBlobEdit(host);
        edit->SetParent(host);
        edit->MemoWantTabs = false;
        edit->SetEditValue(Variant(String(u"note")));
        edit->ShowAt(RECT{10, 10, 160, 30});
        edit->SetFocus();
        Pump();
        TWeakComponent<TdxInplaceBlobEdit> alive(edit);
        TWeakComponent<TCustomForm> hostForm(form);
        Key(VK_F4);
        TCustomdxBlobPopup* popup = edit->Popup();
        ASSERT_TRUE(popup && IsWindowVisible(popup->Handle()));
        TWeakComponent<TCustomdxBlobPopup> popupAlive(popup);
        const HWND popupWindow = popup->Handle();
        Key(VK_END, 2);
        Type("s");
        int heard = 0;
        auto freeIt = [&](TObject*) {
          ++heard;
          FreeEditorOrItsForm(alive.Get(), wholeForm);
        };
        if (handler == FreeingHandler::kChange)
          edit->OnChange = freeIt;
        else
          edit->OnSavePopupSize = freeIt;
        clock_->Advance(1000);
        way.close(popup, form);
        Pump();
        const bool freed = handler == FreeingHandler::kSizeReport || way.saves;
        EXPECT_EQ(heard, freed ? 1 : 0);
        EXPECT_EQ(alive.Get() == nullptr, freed);
        EXPECT_EQ(popupAlive.Get() == nullptr, freed) << "the pop-up goes with its editor";
        EXPECT_EQ(hostForm.Get() == nullptr, freed && wholeForm);
        EXPECT_FALSE(IsWindow(popupWindow) && IsWindowVisible(popupWindow));
        if (hostForm) FreeForm(hostForm);
      }
    }
  }
}

}  // namespace
