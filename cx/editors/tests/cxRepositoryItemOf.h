// Test support: a repository item lending properties of any editor's class (the item classes of the
// specialised editors live in another library).
#pragma once

#include "cx/editors/cxEdit.h"

class TcxRepositoryItemOf : public TcxEditRepositoryItem {
 public:
  TcxRepositoryItemOf(TComponent* AOwner, TClass APropertiesClass)
      : TcxEditRepositoryItem(AOwner), class_(APropertiesClass) {
    CreateProperties();
  }
  TClass GetPropertiesClass() override { return class_; }

 private:
  TClass class_;
};
