// A handler heard while the BLOB pop-up closes may free the editor, alone or with the form that owns
// it: the change of the value the pop-up saves, or the report of the pop-up's size. Whichever way
// the user closes the pop-up, nothing of the freed editor or pop-up is read afterwards (the
// sanitizers watch) and no pop-up stays on the screen.
#include <string>

#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"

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

class DxBlobPopupFreeTest : public DxEditorsTest {
 protected:
  // The cell shows Kind's value, the user edits it in the open pop-up, and Handler frees the editor
  // (or its form) as the pop-up closes by Way.
  void FreeAsThePopupCloses(TdxBlobEditKind Kind, const BlobCloseWay& Way, FreeingHandler Handler, bool WholeForm) {
    // A key whose window went with the freed form leaves the queue's key state behind: each case
    // starts afresh, as a test of its own would.
    ResetInputState();
    TTestContainer* host = MakeHost();
    TCustomForm* form = GetParentForm(host);
    auto* edit = new TdxInplaceBlobEdit(host);
    edit->SetParent(host);
    edit->MemoWantTabs = false;
    edit->SetBlobKind(Kind);
    edit->SetEditValue(Kind == bekMemo ? Variant(String(u"note")) : BitmapValue(40, 30, clRed));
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
    if (Kind == bekMemo) {
      Key(VK_END, 2);
      Type("s");
    } else {
      Key(VK_DELETE, 1);  // Shift+Delete cuts the picture
    }
    ASSERT_TRUE(popup->OkEnabled());
    int heard = 0;
    auto freeIt = [&](TObject*) {
      ++heard;
      FreeEditorOrItsForm(alive.Get(), WholeForm);
    };
    if (Handler == FreeingHandler::kChange)
      edit->OnChange = freeIt;
    else
      edit->OnSavePopupSize = freeIt;
    clock_->Advance(1000);
    Way.close(popup, form);
    Pump();
    const bool freed = Handler == FreeingHandler::kSizeReport || Way.saves;
    EXPECT_EQ(heard, freed ? 1 : 0);
    EXPECT_EQ(alive.Get() == nullptr, freed);
    EXPECT_EQ(popupAlive.Get() == nullptr, freed) << "the pop-up goes with its editor";
    EXPECT_EQ(hostForm.Get() == nullptr, freed && WholeForm);
    EXPECT_FALSE(IsWindow(popupWindow) && IsWindowVisible(popupWindow));
    if (hostForm) FreeForm(hostForm);
  }
};

TEST_F(DxBlobPopupFreeTest, AHandlerHeardAsThePopupClosesMayFreeTheEditorOrItsForm) {
  for (TdxBlobEditKind kind : {bekMemo, bekPict}) {
    for (const BlobCloseWay& way : kBlobCloseWays) {
      for (FreeingHandler handler : {FreeingHandler::kChange, FreeingHandler::kSizeReport}) {
        for (bool wholeForm : {false, true}) {
          SCOPED_TRACE(std::string(kind == bekMemo ? "memo, " : "picture, ") + way.name +
                       (handler == FreeingHandler::kChange ? ", change" : ", size report") +
                       (wholeForm ? ", freeing the owning form" : ", freeing the editor"));
          FreeAsThePopupCloses(kind, way, handler, wholeForm);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

}  // namespace
