// The graphic editor's tool window settings are published with the defaults they are made with, so
// that a host writes only what was changed.
#include <gtest/gtest.h>

#include "dx/editors/dxGraphicEdit.h"
#include "platform/classes/Published.h"

namespace {

TEST(DxPopupToolBarWindowPublished, EverySettingIsPublishedAndANewWindowIsAtItsDefaults) {
  TdxPopupToolBarWindow fresh;
  const char16_t* names[] = {
      u"Alignment",    u"Buttons", u"CustomButtonCaption", u"CustomButtonGlyph", u"IsPopupMenu",
      u"ShowCaptions", u"Visible"};
  for (const char16_t* name : names) {
    SCOPED_TRACE(StringToUtf8(name));
    const TPropInfo* info = GetPropInfo(&fresh, name);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsStored(&fresh) && !info->IsDefaultValue(&fresh)) << "a new window would write it";
  }
  EXPECT_EQ(GetSetProp(&fresh, u"Buttons"), u"[ptbCut,ptbCopy,ptbPaste,ptbDelete,ptbLoad,ptbSave]");
  EXPECT_EQ(GetEnumProp(&fresh, u"Alignment"), u"ptaBottom");

  // Each changed setting is one the writer keeps.
  fresh.SetShowCaptions(false);
  fresh.SetIsPopupMenu(false);
  for (const char16_t* name : {u"ShowCaptions", u"IsPopupMenu"})
    EXPECT_FALSE(GetPropInfo(&fresh, name)->IsDefaultValue(&fresh)) << StringToUtf8(name);
}

}  // namespace
