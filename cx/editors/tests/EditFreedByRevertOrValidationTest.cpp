// A text edit freed by a handler that Esc (the revert) or validation fires: nothing of the edit is
// touched afterwards (the sanitizers tell) and the form goes on taking keys and clicks.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/tests/cxLocaleTestFixture.h"

namespace {

struct FreeingCase {
  const char* Name;
  // Installs on the edit a handler that calls AFree.
  std::function<void(TcxTextEdit*, std::function<void()>)> Install;
  UINT Vk;
};

void OnChangeFreesTheEdit(TcxTextEdit* AEdit, std::function<void()> AFree) {
  AEdit->ActiveProperties()->OnChange = [AFree](TObject*) { AFree(); };
}
void OnValidateFreesTheEdit(TcxTextEdit* AEdit, std::function<void()> AFree) {
  AEdit->ActiveProperties()->SetValidateOnEnter(true);
  AEdit->ActiveProperties()->OnValidate = [AFree](TObject*, Variant&, String&, bool&) { AFree(); };
}

const FreeingCase kFreeingCases[] = {
    {"ChangeOfTheRevertByEsc", OnChangeFreesTheEdit, VK_ESCAPE},
    {"ValidationByEnter", OnValidateFreesTheEdit, VK_RETURN},
    {"ValidationByTab", OnValidateFreesTheEdit, VK_TAB},
};

class EditFreedByRevertOrValidation : public CxShownEditTest<TcxTextEdit>,
                                      public ::testing::WithParamInterface<FreeingCase> {};

TEST_P(EditFreedByRevertOrValidation, FormGoesOn) {
  const FreeingCase& c = GetParam();
  TcxTextEdit* edit = ShowEdit(u"one");
  TypeOver(u"two");
  bool freed = false;
  // The handler lives in the edit's properties: it touches nothing of its own after the delete.
  c.Install(edit, [this, &freed] {
    if (freed) return;
    freed = true;
    TcxTextEdit* doomed = edit_;
    edit_ = nullptr;
    delete doomed;
  });
  Key(c.Vk);
  EXPECT_TRUE(freed);
  Key(VK_RETURN);
  Click(other_, 5, 5);
  EXPECT_TRUE(other_->Focused());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditFreedByRevertOrValidation, ::testing::ValuesIn(kFreeingCases),
                         [](const ::testing::TestParamInfo<FreeingCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
