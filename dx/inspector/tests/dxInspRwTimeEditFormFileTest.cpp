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

namespace {

// StoredValues says which values the file decides; left out, or with the length written before the
// mask that undoes it, a read gave back the stored values, the mask and the length the editor is
// made with.
TEST(DxInspRwTimeEditFormFile, StoredValuesTheMaskAndTheLengthReadBackAsWritten) {
  struct Case {
    const char* what;
    bool noMask;
    int maxLength;  // -1: not set
    Byte storedValues;
  };
  const Case cases[] = {
      {"a stated length with stored values that leave out the mask", false, 5, 67},
      {"the same without a mask", true, 5, 67},
      {"a length without a mask, stated by no stored value", true, 5, 0},
      {"no stored values at all", false, -1, 0},
      {"no stored values and no mask", true, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TdxInspectorTimeEdit written(nullptr);
    written.SetName(u"TimeEdit");
    if (c.noMask) written.SetEditMask(u"");
    if (c.maxLength >= 0) written.SetMaxLength(c.maxLength);
    written.SetStoredValues(c.storedValues);
    const String text = FormText(&written);

    TdxInspectorTimeEdit read(nullptr);
    ReadFormText(text, &read);
    EXPECT_EQ(read.StoredValues(), c.storedValues) << StringToUtf8(text);
    EXPECT_EQ(read.EditMask(), written.EditMask()) << StringToUtf8(text);
    EXPECT_EQ(read.MaxLength(), written.MaxLength()) << StringToUtf8(text);
    EXPECT_EQ(StringToUtf8(FormText(&read)), StringToUtf8(text));
  }
}

}  // namespace
