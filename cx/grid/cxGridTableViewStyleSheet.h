// A style sheet for table views: a named set of the table view's slots, kept in a style repository.
#pragma once

#include "cx/grid/cxGridTableViewPartStyles.h"

class TcxGridTableViewStyleSheet : public TcxCustomStyleSheet {
  TRENVIK_CLASS(TcxGridTableViewStyleSheet, TcxCustomStyleSheet);

 public:
  explicit TcxGridTableViewStyleSheet(TComponent* AOwner) : TcxCustomStyleSheet(AOwner) {}

  TClass GetStylesClass() const override { return TcxGridTableViewStyles::StaticClass(); }
  TcxGridTableViewStyles* Styles() { return static_cast<TcxGridTableViewStyles*>(TcxCustomStyleSheet::Styles()); }
  void SetStyles(TcxGridTableViewStyles* Value) { TcxCustomStyleSheet::SetStyles(Value); }
};
