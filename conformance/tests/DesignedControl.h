// A control as a designer leaves it on a form: the values that meet one another all set off the
// defaults a new control has, so that the form file holds each of them beside those it depends on.
#pragma once

#include "platform/forms/Controls.h"

// Each list it publishes holds three lines or items (captioned where its items have captions);
// every simple value a form file keeps (Visible aside, so that it still shows) takes another value
// than its own; then range ends are set beyond the ranges a new control has, the values inside
// them beyond those ranges too, and the item index at the last of the three.
void DesignControl(TControl* control);
