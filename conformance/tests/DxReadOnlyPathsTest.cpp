// Every in-place editor class of the dx family that a registered column class edits with, hosted
// as a grid hosts it and made read-only before it is shown or after: no path a user takes changes
// its text or value (typing, the editing and clipboard keys, the commands those keys carry out, the
// arrow and page keys, Space, the wheel, clicks on its face and its buttons), while a value set in
// code still reaches it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conformance/tests/DxEditorOnHost.h"
#include "conformance/tests/ReadOnlyPaths.h"
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxContainer.h"
#include "dx/editors/dxDropDownEdit.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxPickEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Forms.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace {

TWinControl* OpenPopupOf(TdxInplaceEdit* AEdit) {
  auto* dropDown = dynamic_cast<TdxInplaceDropDownEdit*>(AEdit);
  return dropDown && dropDown->IsDroppedDown() ? dropDown->DropDownWindow : nullptr;
}
class DxReadOnlyPathsTest : public DxEditorOnHostTest {
 protected:
  Variant ValueOf() {
    // A picture editor answers its graphic object: its bytes are what it holds.
    if (auto* graphicEdit = dynamic_cast<TdxInplaceGraphicEdit*>(edit_.get()))
      return VarFromAnsiString(SavePictureToString(graphicEdit->Picture()));
    Variant value;
    edit_->GetEditingValue(value);  // what the editor holds now (a blob's text too)
    return value;
  }

  // A value of the editor's kind: a check box's state, a picture's bytes, otherwise a day and a
  // time of day, so that a date and a time editor each show one; the second differs in each part.
  Variant ValueOfKind(bool ASecond) const {
    if (dynamic_cast<TdxInplaceCheckEdit*>(edit_.get())) return Variant(ASecond ? 0 : 1);
    if (dynamic_cast<TdxInplaceGraphicEdit*>(edit_.get()))
      return ASecond ? BitmapValue(6, 3, clBlue) : BitmapValue(4, 4, clRed);
    return Variant(ASecond ? 678.25 : 12345.75);
  }

  // A fresh read-only editor of the class holding a value, focused; false when the moment does not
  // apply (no drop-down opened).
  bool Prepare(TdxInplaceEditClass AClass, TReadOnlyMoment AMoment) {
    edit_.reset();
    Pump();
    TdxInplaceEdit* edit = AClass->Create(host_);
    edit_.reset(edit);
    // A list to drop down and choose from.
    if (auto* pickEdit = dynamic_cast<TdxInplacePickEdit*>(edit))
      for (const char16_t* item : kReadOnlyListItems) pickEdit->Items()->Add(item);
    if (AMoment == roBeforeShow) edit->SetReadOnly(true);
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 210, 32});
    edit->SetFocus();
    Pump();
    edit->SetEditValue(ValueOfKind(false));
    Pump();
    if (auto* textEdit = dynamic_cast<TdxInplaceTextEdit*>(edit)) textEdit->SetSelectionRange(1, 3);
    if (AMoment == roWhileDroppedDown) {
      auto* dropDown = dynamic_cast<TdxInplaceDropDownEdit*>(edit);
      if (!dropDown) return false;
      SimulateKeyPress(VK_F4);
      Pump();
      if (!dropDown->IsDroppedDown()) return false;
    }
    if (AMoment == roDisabledWhileFocused)
      edit->SetEnabled(false);
    else if (AMoment != roBeforeShow)
      edit->SetReadOnly(true);
    edit->OnChange = [this](TObject*) { ++changes_; };
    EXPECT_TRUE(PutPathsClipboard(form_->Handle(), u"678"));
    return true;
  }

  // Takes the path and checks that the text and value are kept, with no change reported.
  void Check(const char* APath, const std::function<void()>& ATake) {
    SCOPED_TRACE(APath);
    const String textBefore = edit_->Text();
    const Variant valueBefore = ValueOf();
    changes_ = 0;
    loopBreaker_.Take([&] {
      ATake();
      Pump();
    });
    EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(textBefore)) << "the text is kept";
    EXPECT_TRUE(ValueOf() == valueBefore) << "the value is kept";
    EXPECT_EQ(changes_, 0) << "no change reported";
    ++paths_;
  }

  // Every path a user takes, in turn on the one editor.
  void TakeEveryPath() {
    std::vector<TNamedUserPath> commands;
    if (auto* textEdit = dynamic_cast<TdxInplaceTextEdit*>(edit_.get())) {
      commands = {{"CutSelection", [textEdit] { textEdit->CutSelection(); }},
                  {"PasteText", [textEdit] { textEdit->PasteText(); }},
                  {"UndoEdit", [textEdit] { textEdit->UndoEdit(); }}};
    }
    TakeValueChangingPaths(
        [&] { return static_cast<TControl*>(edit_.get()); }, [&] { return OpenPopupOf(edit_.get()); }, commands,
        [&](const char* APath, const TUserPath& ATake) { Check(APath, ATake); });
  }

  TPathLoopBreaker loopBreaker_;
  int paths_ = 0;
};

TEST_F(DxReadOnlyPathsTest, NoUserPathChangesAReadOnlyEditorsValue) {
  const std::vector<TdxInplaceEditClass> classes = RegisteredEditorClasses();
  ASSERT_GE(classes.size(), 10u) << "the registry reaches the editor classes";
  int cases = 0;
  for (TdxInplaceEditClass cls : classes)
    for (const TReadOnlyMoment moment : kReadOnlyMoments) {
      SCOPED_TRACE(std::string(cls->Name()) + ", " + kReadOnlyMomentNames[moment]);
      if (!Prepare(cls, moment)) continue;
      TakeEveryPath();
      // A value set in code reaches the read-only editor.
      const String textBefore = edit_->Text();
      const Variant valueBefore = ValueOf();
      edit_->SetEditValue(ValueOfKind(true));
      Pump();
      EXPECT_TRUE(edit_->Text() != textBefore || !(ValueOf() == valueBefore)) << "the value set in code is taken";
      ++cases;
    }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("classes", static_cast<int>(classes.size()));
  RecordProperty("cases", cases);
  RecordProperty("paths", paths_);
}

}  // namespace
