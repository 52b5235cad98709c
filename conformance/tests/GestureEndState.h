// What a press legitimately leaves in a control that its published values do not hold: the edit
// value of a cx editor (a spin button steps once on the press), the chosen and checked items of a
// list, the selected date and the month a calendar shows. Read from a control once a gesture is
// over and given to a fresh control of the class, so that the two are compared in the same state.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cx/editors-ext/cxCalendar.h"
#include "cx/editors/cxEdit.h"
#include "platform/forms/StdCtrls.h"

struct TGestureEndState {
  std::string Text;  // what the state is, for comparing two of them
  std::vector<std::function<void(TControl*)>> Apply;
  bool operator==(const TGestureEndState& Other) const { return Text == Other.Text; }
};

inline TGestureEndState ReadGestureEndState(TControl* Control) {
  TGestureEndState state;
  if (auto* edit = dynamic_cast<TcxCustomEdit*>(Control)) {
    const Variant value = edit->EditValue();
    state.Text += "EditValue=" + StringToUtf8(VarToStr(value)) + ";";
    state.Apply.push_back([value](TControl* c) { static_cast<TcxCustomEdit*>(c)->SetEditValue(value); });
  }
  if (auto* list = dynamic_cast<TCustomListBox*>(Control)) {
    const int index = list->ItemIndex();
    std::vector<bool> selected;
    std::vector<TCheckBoxState> checks;
    auto* checkList = dynamic_cast<TCheckListBox*>(Control);
    for (int i = 0; i < list->Count(); ++i) {
      selected.push_back(list->Selected(i));
      if (checkList) checks.push_back(checkList->State(i));
      state.Text += "Item" + std::to_string(i) + "=" + std::to_string(selected.back()) +
                    (checkList ? "/" + std::to_string(static_cast<int>(checks.back())) : std::string()) + ";";
    }
    state.Text += "ItemIndex=" + std::to_string(index) + ";";
    state.Apply.push_back([index, selected, checks](TControl* c) {
      auto* fresh = static_cast<TCustomListBox*>(c);
      fresh->SetItemIndex(index);
      for (int i = 0; i < fresh->Count() && i < static_cast<int>(selected.size()); ++i)
        if (fresh->Selected(i) != selected[i]) fresh->SetSelected(i, selected[i]);
      if (auto* checkList = dynamic_cast<TCheckListBox*>(c))
        for (int i = 0; i < checkList->Count() && i < static_cast<int>(checks.size()); ++i)
          checkList->SetState(i, checks[i]);
    });
  }
  if (auto* calendar = dynamic_cast<TcxCustomCalendar*>(Control)) {
    const TDateTime selected = calendar->SelectDate(), first = calendar->FirstDate();
    char text[64];
    std::snprintf(text, sizeof text, "SelectDate=%.6f;FirstDate=%.6f;", selected, first);
    state.Text += text;
    state.Apply.push_back([selected, first](TControl* c) {
      auto* fresh = static_cast<TcxCustomCalendar*>(c);
      fresh->SetSelectDate(selected);
      fresh->SetFirstDate(first);
    });
  }
  return state;
}
