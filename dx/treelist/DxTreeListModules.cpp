// Start-up of the tree list module: its texts, its cursors, its indicator glyphs and its column classes
// for form streaming.
#include "dx/treelist/dxTLColumn.h"
#include "dx/treelist/dxTLConsts.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ModuleInit.h"
#include "platform/win/Windows.h"

// Defined with the editors; RegisterDxTreeListModules calls it before registering its own modules.
void RegisterDxEditorsModules();

namespace {

// Pairs a slot in Screen's cursor table with the name of the resource loaded into it.
struct TTreeListCursor {
  TCursor Index;
  const char16_t* Name;
};

// Start-up and shutdown both walk this table, so a cursor added here is also cleared at the end.
constexpr TTreeListCursor kCursors[] = {
    {crDXTLDelete, u"DXTLDELETECURSOR"},          {crDXTLFullScroll, u"DXTL_FULLSCROLLCURSOR"},
    {crDXTLHorScroll, u"DXTL_HORSCROLLCURSOR"},   {crDXTLVerScroll, u"DXTL_VERSCROLLCURSOR"},
    {crDXTLUpScroll, u"DXTL_UPSCROLLCURSOR"},     {crDXTLRightScroll, u"DXTL_RIGHTSCROLLCURSOR"},
    {crDXTLDownScroll, u"DXTL_DOWNSCROLLCURSOR"}, {crDXTLLeftScroll, u"DXTL_LEFTSCROLLCURSOR"},
    {crDXTLDragCopy, u"DXTL_DRAGCOPY"},           {crDXTLMultiDragCopy, u"DXTL_MULTIDRAGCOPY"},
};

// Screen must already exist, as it is used here without a check.
void InitTreeListModule() {
  RegisterTreeListTexts();
  RegisterClasses({TdxTreeListColumn::StaticClass(), TdxTreeListMaskColumn::StaticClass()});
  for (const TTreeListCursor& c : kCursors) Screen->SetCursors(c.Index, LoadCursor(nullptr, c.Name));
  LoadIndicatorGlyphs();
  CreateExpandButtonGlyphs();
}

void FinalizeTreeListModule() {
  FreeIndicatorGlyphs();
  FreeExpandButtonGlyphs();
  // The glyphs are freed above in either case; with Screen already gone there are no cursor slots
  // left to clear.
  if (!Screen) return;
  for (const TTreeListCursor& c : kCursors) Screen->SetCursors(c.Index, nullptr);
}

}  // namespace

// Every component class of the library, for streams to name (in DxTreeListClasses.cpp).
void RegisterDxTreeListClasses();

// The two modules take ranks 1 and 999 above the tree list's base, which leaves room between them.
// The class registration passes no finalizer.
void RegisterDxTreeListModules() {
  RegisterDxEditorsModules();
  RegisterModule("dxTL", kRankDxTreeList + 1, &InitTreeListModule, &FinalizeTreeListModule);
  RegisterModule("DxTreeListClasses", kRankDxTreeList + 999, &RegisterDxTreeListClasses, nullptr);
}
