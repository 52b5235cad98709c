// Start-up of the framework's forms library.
#include "platform/forms/FormsModules.h"

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ModuleInit.h"
#include "platform/win/Windows.h"

void RegisterClassesModules();

// Every component class of the library, for streams to name (in FormsClasses.cpp).
void RegisterFormsClasses();

// Modules of the libraries underneath come first, then this library's own, with ranks rising in
// the order of the calls.
void RegisterFormsModules() {
  RegisterGdiModules();
  RegisterClassesModules();
  RegisterWinModules();
  RegisterStdControlsModules();
  RegisterComCtrlsModules();
  RegisterModule("Forms.Graphics", kRankForms + 10, InitGraphicsModule, FinalizeGraphicsModule);
  RegisterModule("Forms.Jpeg", kRankForms + 20, InitJpegModule, FinalizeJpegModule);
  RegisterModule("Forms.Controls", kRankForms + 30, InitControlsModule, FinalizeControlsModule);
  // InitFormsModule creates the Screen and Application objects; FinalizeFormsModule deletes
  // Application first, since Screen is still needed to find the forms left open.
  RegisterModule("Forms.Forms", kRankForms + 40, InitFormsModule, FinalizeFormsModule);
  RegisterModule("Forms.Menus", kRankForms + 50, InitMenusModule, FinalizeMenusModule);
  // Has the highest rank of the list, kRankForms + 999, and no finalizer, because it does nothing
  // but register classes.
  RegisterModule("FormsClasses", kRankForms + 999, &RegisterFormsClasses, nullptr);
}
