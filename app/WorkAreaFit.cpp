/*
 * Subtracts the work area's size from a form's, per axis.
 */
#include "app/WorkAreaFit.h"

#include <algorithm>

#include "platform/forms/Forms.h"

SIZE WorkAreaOverflow(const TCustomForm* Form) {
  // Width 900 against 1024 gives 0, not -124.
  return SIZE{std::max(0, Form->Width() - Screen->WorkAreaWidth()),
              std::max(0, Form->Height() - Screen->WorkAreaHeight())};
}
