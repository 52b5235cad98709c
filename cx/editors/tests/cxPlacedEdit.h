// An editor of class T placed on a form where the editor tests put it: at the top left, a line high.
#pragma once

#include "platform/forms/Forms.h"

template <class T>
T* PlacedEdit(TForm* AForm, int AHeight = 24) {
  auto* e = new T(AForm);
  e->SetParent(AForm);
  e->SetBounds(10, 10, 180, AHeight);
  return e;
}

// Shows AForm and gives AControl the focus, as a user clicking into it would find them.
inline void ShowFocused(TForm* AForm, TWinControl* AControl) {
  AForm->Show();
  Application->ProcessMessages();
  AControl->SetFocus();
  Application->ProcessMessages();
}
