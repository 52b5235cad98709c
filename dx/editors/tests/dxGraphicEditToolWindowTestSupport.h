// Test support of the graphic editor's tool window: an editor whose commands are a tool window
// shown as it takes the focus, on a host of a shown form.
#pragma once

#include <functional>

#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxPopupToolBar.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"

class DxGraphicEditToolWindowPlacesTest : public DxEditorsTest {
 protected:
  TdxInplaceGraphicEdit* MakeToolWindowEditor(
      const std::function<void(TdxInplaceGraphicEdit*)>& SetUp = nullptr) {
    host_ = MakeHost();
    auto* edit = new TdxInplaceGraphicEdit(host_);
    edit->SetParent(host_);
    edit->PopupToolBar()->SetIsPopupMenu(false);
    edit->DblClickActivate = false;
    if (SetUp) SetUp(edit);
    edit->SetEditValue(BitmapValue(12, 6, clBlue));
    edit->ShowAt(RECT{10, 10, 110, 90});
    edit->SetFocus();
    Pump();
    return edit;
  }
  static RECT ClientOf(TWinControl* C) {
    RECT r;
    GetClientRect(C->Handle(), &r);
    return r;
  }
  static RECT WindowOf(TWinControl* C) {
    RECT r;
    GetWindowRect(C->Handle(), &r);
    return r;
  }
  TTestContainer* host_ = nullptr;
};
