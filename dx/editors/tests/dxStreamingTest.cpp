#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/Graphic.h"
#include "platform/rtl/String.h"

namespace {

bool Has(const String& Text, const char16_t* Line) { return Text.find(Line) != String::npos; }

// Only what was set explicitly is written: no Height while AutoSize holds, no StoredValues mask
// until a defaultable property was set.
TEST(DxStreamingTest, ACheckBoxWritesOnlyWhatWasSet) {
  TdxCheckEdit check(nullptr);
  check.SetName(u"cbTerritory");
  String text = FormText(&check);
  EXPECT_FALSE(Has(text, u"Height")) << StringToUtf8(text);
  EXPECT_FALSE(Has(text, u"StoredValues"));
  EXPECT_FALSE(Has(text, u"Style.BorderStyle"));

  check.SetReadOnly(false);
  check.SetAutoSize(false);
  check.Style()->SetBorderStyle(xbsFlat);
  check.SetState(cbsGrayed);
  check.SetAllowGrayed(true);
  text = FormText(&check);
  EXPECT_TRUE(Has(text, u"Height = 21")) << StringToUtf8(text);
  EXPECT_TRUE(Has(text, u"StoredValues = 64"));
  EXPECT_TRUE(Has(text, u"Style.BorderStyle = xbsFlat"));
  EXPECT_TRUE(Has(text, u"State = cbsGrayed"));

  TdxCheckEdit target(nullptr);
  int changes = 0;
  target.OnChange = [&](TObject*) { ++changes; };
  ReadFormText(text, &target);
  EXPECT_EQ(target.State(), cbsGrayed);
  EXPECT_TRUE(target.AllowGrayed());
  EXPECT_EQ(target.StoredValues(), dxsvReadOnly);
  EXPECT_EQ(target.Style()->BorderStyle(), xbsFlat);
  EXPECT_EQ(changes, 0);  // reading a form fires no change
}

// The filter window's boxes carry a three-image glyph.
TEST(DxStreamingTest, AGlyphStripTravelsWithTheBox) {
  TdxCheckEdit check(nullptr);
  check.SetName(u"cbSex");
  TBitmap strip;
  strip.SetSize(39, 13);
  strip.Canvas()->Brush()->SetColor(clRed);
  strip.Canvas()->FillRect(RECT{0, 0, 39, 13});
  check.SetGlyph(&strip);
  check.SetGlyphCount(3);
  const String text = FormText(&check);
  EXPECT_TRUE(Has(text, u"Glyph.Data")) << StringToUtf8(text);
  TdxCheckEdit target(nullptr);
  ReadFormText(text, &target);
  ASSERT_TRUE(target.HasGlyph());
  EXPECT_EQ(target.Glyph()->Width(), 39);
  EXPECT_EQ(target.GlyphCount(), 3);
}

// Editors whose constructor sets a Boolean otherwise than their base: the value turned back is
// written and read back, not left out as the base's default.
TEST(DxStreamingTest, ABooleanTurnedAgainstTheConstructorsValueIsReadBack) {
  struct TCase {
    TClass Class;
    const char16_t* Property;
  };
  for (const TCase& c : {TCase{TdxInplaceHyperLinkEdit::StaticClass(), u"AutoSelect"},
                         TCase{TdxInplaceTimeEdit::StaticClass(), u"IgnoreMaskBlank"},
                         TCase{TdxInplaceGraphicEdit::StaticClass(), u"AutoSize"}}) {
    SCOPED_TRACE(StringToUtf8(c.Class->ClassName()) + "." + StringToUtf8(c.Property));
    std::unique_ptr<TComponent> editor(dynamic_cast<TComponent*>(c.Class->NewInstance(nullptr)));
    editor->SetName(u"Editor1");
    const Int64 made = GetOrdProp(editor.get(), c.Property);
    SetOrdProp(editor.get(), c.Property, !made);
    std::unique_ptr<TComponent> target(dynamic_cast<TComponent*>(c.Class->NewInstance(nullptr)));
    ReadFormText(FormText(editor.get()), target.get());
    EXPECT_EQ(GetOrdProp(target.get(), c.Property), !made);
  }
}

}  // namespace
