// The inspector's time editor keeps the length a form file states for it: neither the time mask it
// is made with (an empty mask set instead is not written) nor a mask read after the length decide it.
#include <gtest/gtest.h>

#include "dx/inspector/dxInspRwDate.h"
#include "platform/classes/testing/FormText.h"

namespace {

TEST(DxInspRwTimeEditFormFile, AStoredMaxLengthOutlastsTheMaskReadAfterIt) {
  TdxInspectorTimeEdit written(nullptr);
  written.SetName(u"TimeEdit");
  written.SetEditMask(u"");
  written.SetMaxLength(86);
  const String text = FormText(&written);
  ASSERT_NE(text.find(u"MaxLength = 86"), String::npos) << StringToUtf8(text);
  ASSERT_EQ(text.find(u"EditMask"), String::npos) << "an empty text is not written";

  TdxInspectorTimeEdit read(nullptr);
  ReadFormText(text, &read);
  EXPECT_EQ(read.MaxLength(), 86);
  EXPECT_EQ(read.EditMask(), u"");
  EXPECT_EQ(FormText(&read), text);

  // Masked, the mask's length is the edit's, as it was when written.
  written.SetEditMask(u"00:00;1;0");
  const String masked = FormText(&written);
  TdxInspectorTimeEdit readMasked(nullptr);
  ReadFormText(masked, &readMasked);
  EXPECT_EQ(readMasked.MaxLength(), written.MaxLength());
  EXPECT_EQ(FormText(&readMasked), masked);
}

}  // namespace
