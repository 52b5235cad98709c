// Test support of the BLOB editor: the person card's note, a memo cell of a host's row, with its
// pop-up opened by F4 and its bar's buttons clicked.
#pragma once

#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

class DxBlobEditTest : public DxEditorsTest {
 protected:
  // The person card's note: a memo cell of a grid row.
  TdxInplaceBlobEdit* MakeEditor(TdxBlobEditKind Kind = bekMemo,
                                 const Variant& Value = Variant(String(u"note"))) {
    host_ = MakeHost();
    auto* edit = new TdxInplaceBlobEdit(host_);
    edit->SetParent(host_);
    edit->SetBlobKind(Kind);
    edit->SetEditValue(Value);
    edit->OnSavePopupSize = [this](TObject*) { ++sizesSaved_; };
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
  TCustomdxBlobPopup* Open(TdxInplaceBlobEdit* Edit) {
    Key(VK_F4);
    TCustomdxBlobPopup* popup = Edit->Popup();
    EXPECT_TRUE(popup && IsWindowVisible(popup->Handle()));
    return popup;
  }
  // A click on a bar button, in the pop-up's window coordinates.
  void ClickButton(TCustomdxBlobPopup* Popup, int Index) {
    RECT window{};
    GetWindowRect(Popup->Handle(), &window);
    const RECT r = Popup->ButtonRect(Index);
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left,
                  POINT{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2});
    Pump();
  }

  TTestContainer* host_ = nullptr;
  int sizesSaved_ = 0;
};
