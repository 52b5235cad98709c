// A view registered for the time of a call that may free it (a handler of one of its events may),
// so that the caller can stop touching the view, its controllers and its site once it went away.
#pragma once

#include "cx/grid/cxGridCustomView.h"

class TcxGridViewGuard {
 public:
  explicit TcxGridViewGuard(TcxCustomGridView* AView) : view_(AView) { view_->RegisterReference(&view_); }
  ~TcxGridViewGuard() {
    if (view_) view_->UnregisterReference(&view_);
  }
  TcxGridViewGuard(const TcxGridViewGuard&) = delete;
  TcxGridViewGuard& operator=(const TcxGridViewGuard&) = delete;
  bool Alive() const { return view_ != nullptr; }

 private:
  TcxCustomGridView* view_;
};
