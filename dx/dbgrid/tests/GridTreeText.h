// Test support: a data-aware grid's rows as one line of text, every node whatever is expanded: a
// group row as "value(children)", a record row as its key, siblings separated by spaces.
#pragma once

#include <string>

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/rtl/String.h"
#include "platform/rtl/Variant.h"

inline std::string GridNodeText(TdxTreeListNode* Node) {
  TdxDBGridNode* node = GridNode(Node);
  if (!node->HasChildren()) return StringToUtf8(VarToStr(node->KeyValue));
  std::string s = StringToUtf8(VarToStr(node->Group().Value)) + "(";
  for (int i = 0; i < node->GetCount(); ++i) s += (i ? " " : "") + GridNodeText(node->GetItem(i));
  return s + ")";
}

inline std::string GridTreeText(TCustomdxDBGrid* Grid) {
  std::string s;
  for (int i = 0; i < Grid->GetCount(); ++i) s += (i ? " " : "") + GridNodeText(Grid->GetItem(i));
  return s;
}
