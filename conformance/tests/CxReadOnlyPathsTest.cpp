// Every editor class the class registry reaches (through its repository item), stand-alone and in
// place, made read-only through its properties before it is shown or after: no path a user takes
// changes its value (typing, the editing and clipboard keys, the commands those keys carry out, the
// arrow and page keys, Space, the wheel, clicks on its face and its buttons), while a value set in
// code still reaches it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conformance/tests/CxEditorOnForm.h"
#include "conformance/tests/ReadOnlyPaths.h"
#include "cx/data/cxVariants.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/native/NativeCommon.h"

namespace {

// When the editor becomes read-only: before it is shown, or once it is shown, focused and holds a value.
enum TReadOnlyMoment { roBeforeShow, roAfterShow };
constexpr const char* kReadOnlyMomentNames[] = {"read-only before shown", "read-only after shown"};

class CxReadOnlyPathsTest : public CxEditorOnFormTest {
 protected:
  // A fresh read-only editor of the class holding a value, focused.
  void Prepare(TClass AClass, bool AInplace, TReadOnlyMoment AMoment) {
    edit_.reset();
    Pump();
    auto* edit = static_cast<TcxCustomEdit*>(AInplace ? TcxCustomEdit::CreateInplace(AClass, nullptr)
                                                        : CreateComponent(AClass, nullptr));
    edit_.reset(edit);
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
    if (AMoment == roAfterShow) edit->GetActiveProperties()->SetReadOnly(true);
    edit->GetActiveProperties()->OnChange = [this](TObject*) { ++changes_; };
    EXPECT_TRUE(PutClipboardText(form_->Handle(), u"678"));
  }

  // Takes the path and checks that the value and the text are kept, with no change reported.
  void Check(const char* APath, const std::function<void()>& ATake) {
    SCOPED_TRACE(APath);
    auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit_.get());
    const Variant valueBefore = edit_->EditValue();
    const String textBefore = textEdit ? textEdit->Text() : String();
    changes_ = 0;
    ATake();
    Pump();
    EXPECT_TRUE(cxVariantsEqual(edit_->EditValue(), valueBefore)) << "the value is kept";
    if (textEdit) {
      EXPECT_EQ(StringToUtf8(textEdit->Text()), StringToUtf8(textBefore)) << "the text is kept";
    }
    EXPECT_EQ(changes_, 0) << "no change reported";
    ++paths_;
  }

  // Every path a user takes, in turn on the one editor.
  void TakeEveryPath() {
    std::vector<TNamedUserPath> commands = {{"CutToClipboard", [&] { edit_->CutToClipboard(); }},
                                            {"PasteFromClipboard", [&] { edit_->PasteFromClipboard(); }}};
    if (auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit_.get()))
      commands.emplace_back("Undo", [textEdit] { textEdit->Undo(); });
    TakeValueChangingPaths(
        edit_.get(), commands, [&](int X, int Y) { Click(edit_.get(), X, Y); },
        [&](const char* APath, const TUserPath& ATake) { Check(APath, ATake); });
  }

  // A value set in code reaches the read-only editor.
  void CheckValueSetInCode() {
    const Variant valueBefore = edit_->EditValue();
    edit_->SetEditValue(Variant(u"678"));
    Pump();
    EXPECT_FALSE(cxVariantsEqual(edit_->EditValue(), valueBefore)) << "the value set in code is taken";
  }

  int paths_ = 0;
};

TEST_F(CxReadOnlyPathsTest, NoUserPathChangesAReadOnlyEditorsValue) {
  const std::vector<TClass> classes = RegisteredEditClasses();
  ASSERT_GE(classes.size(), 15u) << "the registry reaches the editor classes";
  int cases = 0;
  for (TClass cls : classes)
    for (const bool inplace : {false, true})
      for (const TReadOnlyMoment moment : {roBeforeShow, roAfterShow}) {
        SCOPED_TRACE(StringToUtf8(cls->ClassName()) + (inplace ? " in place, " : " stand-alone, ") +
                     kReadOnlyMomentNames[moment]);
        Prepare(cls, inplace, moment);
        TakeEveryPath();
        CheckValueSetInCode();
        ++cases;
      }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("classes", static_cast<int>(classes.size()));
  RecordProperty("cases", cases);
  RecordProperty("paths", paths_);
}

}  // namespace
