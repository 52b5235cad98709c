// Every editor class the class registry reaches (through its repository item), stand-alone and in
// place, made read-only through its properties before it is shown or after: no path a user takes
// changes its value (typing, the editing and clipboard keys, the commands those keys and its context menu carry
// out, its drop-down's accept, a drag of its text, the arrow and page keys, Space, the wheel, clicks
// on its face and its buttons), while a value set in
// code still reaches it.
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "conformance/tests/CxEditorOnForm.h"
#include "conformance/tests/ReadOnlyPaths.h"
#include "cx/data/cxVariants.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxDropDownEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/native/NativeCommon.h"

namespace {

TWinControl* OpenPopupOf(TcxCustomEdit* AEdit) {
  auto* dropDown = dynamic_cast<TcxCustomDropDownEdit*>(AEdit);
  return dropDown && dropDown->HasPopupWindow() ? dropDown->PopupWindow() : nullptr;
}

class CxReadOnlyPathsTest : public CxEditorOnFormTest {
 protected:
  // A fresh read-only editor of the class holding a value, focused.
  // False when the moment does not apply (no drop-down opened).
  bool Prepare(TClass AClass, bool AInplace, TReadOnlyMoment AMoment) {
    edit_.reset();
    inplace_ = AInplace;
    Pump();
    auto* edit = static_cast<TcxCustomEdit*>(AInplace ? TcxCustomEdit::CreateInplace(AClass, nullptr)
                                                        : CreateComponent(AClass, nullptr));
    edit_.reset(edit);
    // A list to drop down and choose from.
    AddListItems(edit->GetActiveProperties(), kReadOnlyListItems);
    if (AMoment == roBeforeShow) edit->GetActiveProperties()->SetReadOnly(true);
    edit->SetParent(form_);
    edit->SetBounds(20, 20, 200, 24);
    edit->SetFocus();
    Pump();
    edit->SetEditValue(Variant(u"12345"));
    Pump();
    if (auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit)) {
      textEdit->SetSelStart(1);
      textEdit->SetSelLength(2);
    }
    if (AMoment == roWhileDroppedDown) {
      Key(VK_F4);
      if (!edit->HasPopupWindow()) return false;
    }
    if (AMoment == roDisabledWhileFocused)
      edit->SetEnabled(false);
    else if (AMoment != roBeforeShow)
      edit->GetActiveProperties()->SetReadOnly(true);
    edit->GetActiveProperties()->OnChange = [this](TObject*) { ++changes_; };
    EXPECT_TRUE(PutPathsClipboard(form_->Handle(), u"678"));
    return true;
  }

  // Takes the path and checks that the value and the text are kept, with no change reported; a
  // known fault of the class on the path is only noted (each must still show somewhere).
  void Check(const char* APath, const std::function<void()>& ATake) {
    SCOPED_TRACE(APath);
    auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit_.get());
    const Variant valueBefore = edit_->EditValue();
    const String textBefore = textEdit ? textEdit->Text() : String();
    changes_ = 0;
    loopBreaker_.Take([&] {
      ATake();
      Pump();
    });
    ++paths_;
    const bool kept = cxVariantsEqual(edit_->EditValue(), valueBefore) &&
                      (!textEdit || textEdit->Text() == textBefore) && changes_ == 0;
    if (const TAllowedDifference* fault = FindKnownFault(TSweepCheck::ReadOnly, edit_->ClassType(),
                                                         Utf8ToString(APath), inplace_ ? u"in place" : u"stand-alone")) {
      if (!kept && shownFaults_.insert(fault).second) std::printf("known fault: %s: %s\n", fault->ClassName, fault->Reason);
      return;
    }
    EXPECT_TRUE(cxVariantsEqual(edit_->EditValue(), valueBefore)) << "the value is kept";
    if (textEdit) {
      EXPECT_EQ(StringToUtf8(textEdit->Text()), StringToUtf8(textBefore)) << "the text is kept";
    }
    EXPECT_EQ(changes_, 0) << "no change reported";
  }

  // Every path a user takes, in turn on the one editor.
  void TakeEveryPath() {
    std::vector<TNamedUserPath> commands = {{"CutToClipboard", [&] { edit_->CutToClipboard(); }},
                                            {"PasteFromClipboard", [&] { edit_->PasteFromClipboard(); }}};
    if (auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit_.get()))
      commands.emplace_back("Undo", [textEdit] { textEdit->Undo(); });
    TakeValueChangingPaths(
        [&] { return static_cast<TControl*>(edit_.get()); }, [&] { return OpenPopupOf(edit_.get()); }, commands,
        [&](const char* APath, const TUserPath& ATake) { Check(APath, ATake); });
  }

  // A value set in code reaches the read-only editor.
  void CheckValueSetInCode() {
    const Variant valueBefore = edit_->EditValue();
    edit_->SetEditValue(Variant(u"678"));
    Pump();
    EXPECT_FALSE(cxVariantsEqual(edit_->EditValue(), valueBefore)) << "the value set in code is taken";
  }

  bool inplace_ = false;
  TPathLoopBreaker loopBreaker_;
  std::set<const TAllowedDifference*> shownFaults_;
  int paths_ = 0;
};

TEST_F(CxReadOnlyPathsTest, NoUserPathChangesAReadOnlyEditorsValue) {
  const std::vector<TClass> classes = RegisteredEditClasses();
  ASSERT_GE(classes.size(), 15u) << "the registry reaches the editor classes";
  int cases = 0;
  for (TClass cls : classes)
    for (const bool inplace : {false, true})
      for (const TReadOnlyMoment moment : kReadOnlyMoments) {
        SCOPED_TRACE(StringToUtf8(cls->ClassName()) + (inplace ? " in place, " : " stand-alone, ") +
                     kReadOnlyMomentNames[moment]);
        if (!Prepare(cls, inplace, moment)) continue;
        TakeEveryPath();
        CheckValueSetInCode();
        ++cases;
      }
  for (const TAllowedDifference& fault : KnownFaults())
    if (fault.Check == TSweepCheck::ReadOnly) {
      EXPECT_TRUE(shownFaults_.contains(&fault)) << "a known fault no longer shows: " << fault.Reason;
    }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("classes", static_cast<int>(classes.size()));
  RecordProperty("cases", cases);
  RecordProperty("paths", paths_);
}

}  // namespace
