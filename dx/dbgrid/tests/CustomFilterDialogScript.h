// Test support: the custom filter dialog worked by a script once it shows, whatever path opened it
// (the routine itself or the drop-down's "(Custom...)" entry); the dialog's modal loop runs the
// script from the message pump.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dx/dbgrid/dxFilter.h"
#include "dx/dbgrid/dxGrFDlg.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Backend.h"

// Arms the pump to run Script once the dialog is the active, visible form. A script that fails
// fatally closes the dialog so that the test does not hang in its loop. The caller clears the hook
// in its TearDown (SetMessagePumpHook(nullptr)) in case the dialog never showed.
inline void WhenCustomFilterDialogShows(VirtualClockScope& Clock, std::function<void(TfmCustomDialog*)> Script) {
  SetMessagePumpHook([&Clock, Script] {
    Clock->Advance(5);
    auto* dialog = dynamic_cast<TfmCustomDialog*>(Screen->ActiveForm());
    if (!dialog || !dialog->Visible()) return;
    auto script = Script;
    SetMessagePumpHook(nullptr);
    script(dialog);
    if (::testing::Test::HasFatalFailure()) dialog->Close();
    PostMessage(dialog->Handle(), WM_NULL, 0, 0);
  });
}

// A criteria tree as the dialog's tests compare it: "AND(OR(>10,<2))", a negated condition with "!".
inline std::string CriteriaText(const TdxCustomCriteriaItem* Item) {
  if (Item->IsList()) {
    auto* list = static_cast<const TdxCriteriaItemList*>(Item);
    std::string s = list->BoolOperator() == fboOr ? "OR(" : "AND(";
    for (int i = 0; i < list->Count(); ++i) s += (i ? "," : "") + CriteriaText(list->Items(i));
    return s + ")";
  }
  auto* c = static_cast<const TdxCriteriaItem*>(Item);
  static const char* ops[] = {"null", "=", ">", "<", ">=", "<="};
  const std::string value = VarIsNull(c->Value) ? "" : StringToUtf8(VarToStr(c->Value));
  return std::string(c->IsNot() ? "!" : "") + ops[c->Operator] + value;
}
