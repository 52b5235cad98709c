// The horizontal alignment a data source gives: read and drawn while nobody assigned one, never
// stored in a form file, carried by a copy of the settings as a default, overridden once assigned.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace cx_edit_alignment_from_the_data_source_test {

class TRightAlignedSource : public TcxCustomEditDefaultValuesProvider {
 public:
  TRightAlignedSource() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  TAlignment DefaultAlignment() override { return taRightJustify; }
};

class EditAlignmentFromTheDataSource : public ShownEditForm {
 protected:
  // The first column where the edit's text darkens its client area, in the middle row.
  static int FirstInk(TcxTextEdit* AEdit) {
    const std::vector<COLORREF> pixels = Pixels(AEdit);
    const int width = AEdit->ClientWidth(), y = AEdit->ClientHeight() / 2;
    for (int x = 3; x < width - 3; ++x) {
      const COLORREF c = pixels[static_cast<size_t>(y * width + x)];
      if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) return x;
    }
    return -1;
  }
};

TEST_F(EditAlignmentFromTheDataSource, DefaultIsDrawnButNotStoredUntilAssigned) {
  auto* edit = Place<TcxTextEdit>(10, 10, 200);
  edit->SetName(u"Amount");
  edit->SetEditValue(u"12");
  Settle();
  const int leftInk = FirstInk(edit);
  ASSERT_GE(leftInk, 0);

  edit->Properties()->SetDefaultValuesProvider(std::make_shared<TRightAlignedSource>());
  Settle();
  EXPECT_EQ(edit->Properties()->Alignment()->Horz(), taRightJustify);
  EXPECT_FALSE(edit->Properties()->IsHorzAlignmentStored());
  EXPECT_GT(FirstInk(edit), leftInk + 100) << "the source's alignment is drawn";
  const String text = FormText(edit);
  EXPECT_FALSE(Has(text, u"Alignment")) << StringToUtf8(text);

  // A copy of the settings keeps the source's alignment as a default, not as a choice.
  TcxTextEditProperties copy(nullptr);
  copy.Assign(edit->Properties());
  EXPECT_EQ(copy.Alignment()->Horz(), taRightJustify);
  EXPECT_FALSE(copy.IsHorzAlignmentStored());

  // Assigning the same value the source gives makes it the edit's own.
  edit->Properties()->Alignment()->SetHorz(taLeftJustify);
  Settle();
  EXPECT_TRUE(edit->Properties()->IsHorzAlignmentStored());
  EXPECT_EQ(FirstInk(edit), leftInk);
  EXPECT_TRUE(Has(FormText(edit), u"Alignment"));
}

}  // namespace cx_edit_alignment_from_the_data_source_test
