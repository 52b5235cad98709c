// Checks that a drawing setting given to a shown control paints what the same setting given
// before Show paints: both are drawn on fresh forms and their screen pixels compared.
#pragma once

#include <functional>
#include <vector>

#include "cx/foundation/tests/cxControlsTestUtil.h"

class CxShownSettingTest : public CxControlsTest {
 protected:
  // The screen over AArea (client coordinates of the form) of a fresh form on which AMake places
  // the control, ASet run before Show or once the form is shown (and AShown has run).
  template <class T>
  std::vector<TColor> ShownWith(const std::function<T*(TForm*)>& AMake, const std::function<void(T*)>& ASet,
                                bool AAfterShow, const RECT& AArea, const std::function<void()>& AShown = {}) {
    TForm* form = MakeForm();
    T* control = AMake(form);
    if (!AAfterShow) ASet(control);
    form->Show();
    Pump();
    if (AShown) AShown();
    Pump();
    if (AAfterShow) {
      ASet(control);
      Pump();
    }
    std::vector<TColor> pixels = ScreenPixels(form, AArea);
    delete form;
    Forget(form);
    Pump();
    return pixels;
  }
};
