// While the import window reads or stores rows: a flag set and the window's actions that would
// start other work held disabled, both restored at the end of the scope.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/forms/ActnList.h"

class TTransferBusyScope {
 public:
  TTransferBusyScope(bool& Busy, std::initializer_list<TCustomAction*> Actions) : busy_(Busy) {
    busy_ = true;
    for (TCustomAction* a : Actions) {
      saved_.push_back({a, a->Enabled()});
      a->SetEnabled(false);
    }
  }
  ~TTransferBusyScope() {
    for (auto& [action, enabled] : saved_) action->SetEnabled(enabled);
    busy_ = false;
  }
  TTransferBusyScope(const TTransferBusyScope&) = delete;
  TTransferBusyScope& operator=(const TTransferBusyScope&) = delete;

 private:
  bool& busy_;
  std::vector<std::pair<TCustomAction*, bool>> saved_;
};
