// A container that hosts editors in place as a grid does: one editor per properties object from an
// in-place editor list, placed on a cell of a host panel, activated, and the keys it gives back to
// its container recorded.
#pragma once

#include <memory>
#include <vector>

#include "cx/editors/cxEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"

class TInplaceHost {
 public:
  explicit TInplaceHost(TForm* AForm) {
    host_ = new TPanel(AForm);
    host_->SetParent(AForm);
    host_->SetBounds(0, 0, 380, 200);
  }

  // Shows ACellProperties' editor in the cell at (10, 40), activated with the focus in it.
  TcxCustomEdit* Open(TcxCustomEditProperties* ACellProperties, const Variant& AValue) {
    edit_ = list_.GetEdit(ACellProperties);
    edit_->SetParent(host_);
    edit_->SetBounds(10, 40, 160, 22);
    edit_->OnInplaceKeyDown = [this](TObject*, WORD& Key, TShiftState) { containerKeys.push_back(Key); };
    edit_->SetEditValue(AValue);
    edit_->Activate(data_);
    edit_->SetFocus();
    Application->ProcessMessages();
    return edit_;
  }

  TPanel* Host() const { return host_; }
  std::vector<WORD> containerKeys;

 private:
  TPanel* host_ = nullptr;
  TcxInplaceEditList list_;
  TcxCustomEdit* edit_ = nullptr;
  std::unique_ptr<TcxCustomEditData> data_;
};
