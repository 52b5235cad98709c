// How the screen tests lay out their sample forms: a control of class T owned by Form, on Parent,
// at the bounds given.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

template <class T>
T* Place(TForm* Form, TWinControl* Parent, int Left, int Top, int Width, int Height) {
  T* c = new T(Form);
  c->SetParent(Parent);
  c->SetBounds(Left, Top, Width, Height);
  return c;
}
