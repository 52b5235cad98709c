// The text, mask and memo editors through a form file: each published value set away from its
// default is written and read back, the defaults write nothing, values at their edges, and the mask
// and the length read in either order.
#include <climits>

#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/testing/FormText.h"

namespace {

template <class TEdit>
struct TDxFormCase {
  const char* name;
  std::function<void(TEdit*)> set;
  // Called twice, on the editor just set and on the one read back, so it may look only at state
  // that the form text carries.
  std::function<bool(TEdit*)> holds;
};

// Each case gets two fresh editors without an owner, so no setting leaks from one case into the
// next. The first is changed and written to text, the second reads that text back and has to
// satisfy the same check.
template <class TEdit>
void DxFormExpectRoundTrips(const std::vector<TDxFormCase<TEdit>>& Cases) {
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    TEdit edit(nullptr);
    c.set(&edit);
    // A setter that did not take would make the rest of the case meaningless. ASSERT_TRUE returns
    // from this helper only: the remaining cases of the call are skipped, while the calling test
    // goes on.
    ASSERT_TRUE(c.holds(&edit));
    const String text = FormText(&edit);
    TEdit again(nullptr);
    ReadFormText(text, &again);
    EXPECT_TRUE(c.holds(&again)) << StringToUtf8(text);
    // Writing the second editor again compares its whole written state, so a side effect on some
    // other property shows up even though holds looks at one value.
    EXPECT_EQ(FormText(&again), text);
  }
}

TEST(DxTextMaskMemoFormFileTest, TextEditorValuesReadBack) {
  using E = TdxInplaceTextEdit;
  // The stated left alignment and the stated length of 0 are checked through the stored flags,
  // since the value alone would not prove that it was stated.
  DxFormExpectRoundTrips<E>({
      {"Alignment", [](E* e) { e->SetAlignment(taCenter); }, [](E* e) { return e->Alignment() == taCenter; }},
      {"left Alignment stated", [](E* e) { e->SetAlignment(taLeftJustify); },
       [](E* e) { return e->IsAlignmentStored(); }},
      {"ReadOnly", [](E* e) { e->SetReadOnly(true); }, [](E* e) { return e->ReadOnly(); }},
      {"AutoSelect", [](E* e) { e->SetAutoSelect(false); }, [](E* e) { return !e->AutoSelect(); }},
      {"CharCase", [](E* e) { e->SetCharCase(ecLowerCase); }, [](E* e) { return e->CharCase() == ecLowerCase; }},
      {"HideSelection", [](E* e) { e->SetHideSelection(false); }, [](E* e) { return !e->HideSelection(); }},
      {"MaxLength", [](E* e) { e->SetMaxLength(12); }, [](E* e) { return e->MaxLength() == 12; }},
      {"MaxLength largest", [](E* e) { e->SetMaxLength(INT_MAX); }, [](E* e) { return e->MaxLength() == INT_MAX; }},
      {"no MaxLength stated", [](E* e) { e->SetMaxLength(0); },
       [](E* e) { return e->MaxLength() == 0 && e->IsMaxLengthStored(); }},
      {"OEMConvert", [](E* e) { e->SetOEMConvert(true); }, [](E* e) { return e->OEMConvert(); }},
      {"SelectionBar", [](E* e) { e->SetSelectionBar(true); }, [](E* e) { return e->SelectionBar(); }},
  });
}

TEST(DxTextMaskMemoFormFileTest, MaskAndMemoValuesReadBack) {
  using M = TdxInplaceMaskEdit;
  // The mask !99/99/00;1;_ counts 8 positions: six digits and two slashes. The leading ! and the
  // fields after the semicolons take none, and the maximum length follows the count.
  DxFormExpectRoundTrips<M>({
      {"EditMask", [](M* e) { e->SetEditMask(u"!99/99/00;1;_"); },
       [](M* e) { return e->EditMask() == u"!99/99/00;1;_" && e->CharCount() == 8 && e->MaxLength() == 8; }},
      {"IgnoreMaskBlank", [](M* e) { e->SetIgnoreMaskBlank(true); }, [](M* e) { return e->IgnoreMaskBlank(); }},
      {"mask and case",
       [](M* e) {
         // Case and mask are set together because each governs the typed characters; neither may
         // push the other out, here or after reading back.
         e->SetCharCase(ecUpperCase);
         e->SetEditMask(u">LLL;0;_");
       },
       [](M* e) { return e->CharCase() == ecUpperCase && e->IsMasked(); }},
  });
  using T = TdxInplaceMemoEdit;
  DxFormExpectRoundTrips<T>({
      {"ScrollBars", [](T* e) { e->SetScrollBars(ssBoth); }, [](T* e) { return e->ScrollBars() == ssBoth; }},
      {"HideScrollBars", [](T* e) { e->SetHideScrollBars(false); }, [](T* e) { return !e->HideScrollBars(); }},
      {"WordWrap", [](T* e) { e->SetWordWrap(false); }, [](T* e) { return !e->WordWrap(); }},
      {"WantReturns", [](T* e) { e->SetWantReturns(false); }, [](T* e) { return !e->WantReturns(); }},
      {"WantTabs", [](T* e) { e->SetWantTabs(true); }, [](T* e) { return e->WantTabs(); }},
      {"no SelectionBar", [](T* e) { e->SetSelectionBar(false); }, [](T* e) { return !e->SelectionBar(); }},
      {"AutoSize", [](T* e) { e->SetAutoSize(true); }, [](T* e) { return e->AutoSize(); }},
  });
}

TEST(DxTextMaskMemoFormFileTest, DefaultsWriteNoStoredValues) {
  // The three editors are made before the first pass and each is deleted at the end of its own.
  // The checks are EXPECT and not ASSERT, because leaving the loop early would skip the delete.
  for (TdxInplaceEdit* e : std::initializer_list<TdxInplaceEdit*>{
           new TdxInplaceTextEdit(nullptr), new TdxInplaceMaskEdit(nullptr), new TdxInplaceMemoEdit(nullptr)}) {
    const std::string text = StringToUtf8(FormText(e));
    SCOPED_TRACE(text);
    // The search covers the whole text, so each name must be absent even as part of another one.
    EXPECT_EQ(text.find("StoredValues"), std::string::npos);
    EXPECT_EQ(text.find("MaxLength"), std::string::npos);
    EXPECT_EQ(text.find("EditMask"), std::string::npos);
    delete e;
  }
}

TEST(DxTextMaskMemoFormFileTest, LengthsAtTheirEdgesInAFormFile) {
  struct Case {
    const char* value;
    int read;
  };
  // A negative length reads as 0, down to the smallest 32-bit integer, while the largest one is
  // kept as it is.
  const Case cases[] = {{"0", 0}, {"-1", 0}, {"-2147483648", 0}, {"2147483647", INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TdxInplaceTextEdit edit(nullptr);
    // The text is put together by hand, so a negative length reaches the reader whatever the
    // setter would make of it.
    ReadFormText(Utf8ToString(std::string("object e: TdxInplaceTextEdit\n  MaxLength = ") + c.value + "\nend\n"),
                 &edit);
    EXPECT_EQ(edit.MaxLength(), c.read);
  }
}

TEST(DxTextMaskMemoFormFileTest, MaskAndLengthInEitherOrderGiveTheMasksLength) {
  // The length stands before the mask and after it, first without StoredValues and then with it at
  // the start or the end, so no single order can hide a dependence on what was read last.
  const char* const orders[] = {
      "  MaxLength = 3\n  EditMask = '000000;0;_'\n",
      "  EditMask = '000000;0;_'\n  MaxLength = 3\n",
      "  StoredValues = 6\n  MaxLength = 3\n  EditMask = '000000;0;_'\n",
      "  EditMask = '000000;0;_'\n  MaxLength = 3\n  StoredValues = 6\n",
  };
  for (const char* lines : orders) {
    SCOPED_TRACE(lines);
    TdxInplaceMaskEdit edit(nullptr);
    ReadFormText(Utf8ToString(std::string("object e: TdxInplaceMaskEdit\n") + lines + "end\n"), &edit);
    EXPECT_TRUE(edit.IsMasked());
    EXPECT_EQ(edit.CharCount(), 6);
    // Six zeros in the mask make six positions, so 6 wins over the 3 in the text in each of the
    // four orders.
    EXPECT_EQ(edit.MaxLength(), 6);
    EXPECT_TRUE(edit.IsEditMaskStored());
    // The mask dropped, it leaves no length behind.
    edit.SetEditMask(u"");
    // Neither the mask's 6 nor the 3 read from the text may come back.
    EXPECT_EQ(edit.MaxLength(), 0);
  }
}

}  // namespace
