// A bar manager whose stored layout is read: made on a fuzz form, owned and freed by it.
#pragma once

#include "dx/bars/dxBarManager.h"
#include "platform/forms/Forms.h"

// The bars' modules, for StartFuzzing.
void RegisterFuzzBarModules();
// MainForm's manager Bars: buttons OpenCmd, SaveCmd, PrintCmd and the sub-item FileMenu (holding
// OpenCmd) in category 0; a main menu bar with FileMenu docked at the top, the bar Tools with the
// three buttons in the top dock's second row, and the bar Find floating.
TdxBarManager* NewFuzzBarManager(TForm* Form);
