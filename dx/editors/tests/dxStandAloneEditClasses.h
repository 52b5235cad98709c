// Test support: an editor class made stand-alone (a control of its own on a form, not a cell's
// editor), with the class operations of its in-place class.
#pragma once

#include "dx/editors/dxInplaceEdit.h"

template <class TEditor, class TMeta>
class TStandAloneEditClass final : public TMeta {
 public:
  explicit TStandAloneEditClass(const char* Name) : name_(Name) {}
  bool IsInplace() const override { return false; }
  TdxInplaceEdit* Create(TComponent* AOwner) const override { return new TEditor(AOwner, this); }
  const char* Name() const override { return name_; }

 private:
  const char* name_;
};
