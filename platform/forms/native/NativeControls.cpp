/*
 * Registers the control window classes at start-up and unregisters them at shut-down, both from
 * the single table kClasses. A class added to the table therefore takes part in both without
 * further code. The last function hands the two routines to the module system with a rank derived
 * from kRankForms.
 */
#include "platform/forms/native/NativeControls.h"

#include "platform/forms/native/ButtonWindow.h"
#include "platform/forms/native/ComboBoxWindow.h"
#include "platform/forms/native/EditWindow.h"
#include "platform/forms/native/ListBoxWindow.h"
#include "platform/forms/native/MonthCalWindow.h"
#include "platform/forms/native/StaticWindow.h"
#include "platform/forms/native/TreeViewWindow.h"
#include "platform/rtl/ModuleInit.h"
#include "platform/win/Windows.h"

namespace {

struct TClassDef {
  LPCWSTR name;
  WNDPROC proc;
  UINT style;
  LPCWSTR cursor;
  int background;  // COLOR_ index, -1 for none
};

// Each row pairs a class name with its procedure and look. CS_DBLCLKS is what makes windows of a
// class receive double-click messages at all.
const TClassDef kClasses[] = {
    {kEditClassName, &EditWindowProc, CS_DBLCLKS, IDC_IBEAM, COLOR_WINDOW},
    {kRichEditClassName, &RichEditWindowProc, CS_DBLCLKS, IDC_IBEAM, COLOR_WINDOW},
    {kStaticClassName, &StaticWindowProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, COLOR_BTNFACE},
    // A button's face, caption and check sit by its size: resized, it is drawn again whole.
    {kButtonClassName, &ButtonWindowProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, IDC_ARROW,
     COLOR_BTNFACE},
    {kListBoxClassName, &ListBoxWindowProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW},
    {kTreeViewClassName, &TreeViewWindowProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW},
    {kTreeTipClassName, &TreeTipWindowProc, CS_SAVEBITS, IDC_ARROW, COLOR_INFOBK},
    {kComboBoxClassName, &ComboBoxWindowProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW},
    {kMonthCalClassName, &MonthCalWindowProc, 0, IDC_ARROW, COLOR_WINDOW},
};

}  // namespace

void InitNativeControls() {
  for (const TClassDef& c : kClasses) {
    WNDCLASSEX wc;
    // CS_GLOBALCLASS lets code in any module of the process create these windows without naming
    // the registering instance.
    wc.style = c.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = c.proc;
    wc.lpszClassName = c.name;
    wc.hCursor = LoadCursor(nullptr, c.cursor);
    // A class brush may be given as a colour index plus one: COLOR_WINDOW, 5, is passed as 6. The
    // offset keeps index 0 distinct from a null brush.
    wc.hbrBackground =
        c.background < 0 ? nullptr : reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(c.background + 1));
    RegisterClassEx(&wc);
  }
}

void FinalizeNativeControls() {
  for (const TClassDef& c : kClasses) UnregisterClass(c.name, nullptr);
}

void RegisterNativeControlsModules() {
  RegisterWinModules();
  RegisterModule("Forms.NativeControls", kRankForms + 5, &InitNativeControls, &FinalizeNativeControls);
}
