// Start-up of the control foundation's modules, in the library's module order.
#include "cx/foundation/cxButtonGlyph.h"
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/cxContainer.h"
#include "cx/foundation/cxClasses.h"
#include "cx/foundation/cxControls.h"
#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/cxLookAndFeels.h"
#include "cx/foundation/cxSolidBrushCache.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/dxUxTheme.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/FormsModules.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ModuleInit.h"
#include "platform/win/Windows.h"

void RegisterClassesModules();

namespace {

// The classes form resources name.
void RegisterControlClasses() {
  // Runs as the start-up step of the cxButtons module below.
  RegisterClasses({TcxScrollBar::StaticClass(), TcxStyleController::StaticClass(), TcxButton::StaticClass()});
}

// The theme library's start-up takes the system's major and minor version, so they are asked for
// here first.
void InitializeUxTheme() {
  OSVERSIONINFO info;
  GetVersionEx(&info);
  dxUxThemeInitialize(info.dwMajorVersion, info.dwMinorVersion);
}

}  // namespace

// Every component class of the library, for streams to name (in CxFoundationClasses.cpp).
void RegisterCxFoundationClasses();

// Puts the platform's modules on the list first, then the library's own, each with a rank, a start
// and a finish routine. nullptr stands where a module has just one of the two. The rank offsets
// rise in the order of the calls and leave gaps, so a module can be put between two others without
// renumbering.
void RegisterCxFoundationModules() {
  RegisterRtlModules();
  RegisterClassesModules();
  RegisterGdiModules();
  RegisterWinModules();
  RegisterFormsModules();
  // Has nothing to start, but replaced resource strings are cleared at the end.
  RegisterModule("cxClasses", kRankCxFoundation + 1, nullptr, &cxClearResourceStringReplacements);
  RegisterModule("dxUxTheme", kRankCxFoundation + 2, &InitializeUxTheme, &dxUxThemeFinalize);
  RegisterModule("dxThemeManager", kRankCxFoundation + 3, &dxThemeManagerInitialize, &dxThemeManagerFinalize);
  RegisterModule("cxLookAndFeelPainters", kRankCxFoundation + 10, &InitializeLookAndFeelPainters,
                 &FinalizeLookAndFeelPainters);
  RegisterModule("cxLookAndFeels", kRankCxFoundation + 11, &InitializeLookAndFeels, &FinalizeLookAndFeels);
  RegisterModule("cxControls", kRankCxFoundation + 20, &cxControlsInitialize, &cxControlsFinalize);
  RegisterModule("cxContainer", kRankCxFoundation + 30, &cxContainerModuleInitialize, &cxContainerModuleFinalize);
  RegisterModule("cxSolidBrushCache", kRankCxFoundation + 40, &cxSolidBrushCacheInitialize,
                 &cxSolidBrushCacheFinalize);
  // Start and finish do unrelated work here: the start registers the control classes, the finish
  // frees the glyph cache.
  RegisterModule("cxButtons", kRankCxFoundation + 60, &RegisterControlClasses, &FinalizeButtonGlyphs);
  // Carries the highest offset, after the modules whose classes it names. Registration has no
  // finish step.
  RegisterModule("CxFoundationClasses", kRankCxFoundation + 999, &RegisterCxFoundationClasses, nullptr);
}
