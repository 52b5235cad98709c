// FontValue changed while a value's editor is open: the open editor draws in the new font, as an
// editor opened after the change does.
#include <functional>
#include <vector>

#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace {

class CxFilterControlValueEditorFontTest : public CxFilterControlOnOneConditionTest {
 protected:
  void SetUp() override {
    CxFilterControlOnOneConditionTest::SetUp();
    FocusTheValue();
  }
  // The text unselected, so that its colour shows.
  void OpenUnselected() {
    Key(VK_RETURN);
    ASSERT_NE(control_->ValueEditor(), nullptr);
    Key(VK_END);
  }
  std::vector<TColor> EditorPixels() {
    TcxCustomEdit* editor = control_->ValueEditor();
    return editor ? ScreenPixels(editor, editor->ClientRect()) : std::vector<TColor>{};
  }
};

TEST_F(CxFilterControlValueEditorFontTest, TheOpenValueEditorFollowsFontValue) {
  const struct {
    const char* name;
    std::function<void(TFont*)> change;
  } cases[] = {
      {"red", [](TFont* f) { f->SetColor(clRed); }},
      {"smaller", [](TFont* f) { f->SetHeight(-12); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(control_->FocusedPart(), fhtValue);
    OpenUnselected();
    const std::vector<TColor> before = EditorPixels();
    c.change(control_->FontValue());
    Pump();
    const std::vector<TColor> changedWhileOpen = EditorPixels();
    const int width = control_->ValueEditor()->ClientWidth();
    Key(VK_ESCAPE);
    OpenUnselected();
    EXPECT_NE(changedWhileOpen, before) << "the open editor shows the change";
    EXPECT_EQ(PixelDifference(changedWhileOpen, EditorPixels(), width), "none");
    Key(VK_ESCAPE);
  }
}

}  // namespace
