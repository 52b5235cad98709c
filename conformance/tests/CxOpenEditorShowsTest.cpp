// Every cx editor class the class registry reaches, open (focused, showing a value) in place as a
// grid opens it and on its own: a value of a kind it shows, set while it is open, paints as set before
// it opened.
#include <gtest/gtest.h>

#include "conformance/EnvironmentSweep.h"
#include "conformance/tests/CxEditorOnForm.h"
#include "conformance/tests/OpenEditorShows.h"

namespace {

constexpr RECT kEditorBounds{20, 20, 220, 44};

class CxOpenEditorShowsTest : public CxEditorOnFormTest {
 protected:
  // A fresh editor of the class, focused and showing a value; `beforeOpen` runs before it is focused.
  TcxCustomEdit* Open(TClass cls, bool inplace, const std::function<void(TControl*)>& beforeOpen) {
    edit_.reset();
    Pump();
    edit_.reset(static_cast<TcxCustomEdit*>(inplace ? TcxCustomEdit::CreateInplace(cls, nullptr)
                                                    : CreateComponent(cls, nullptr)));
    TcxCustomEdit* edit = edit_.get();
    edit->SetParent(form_);
    edit->SetBounds(kEditorBounds.left, kEditorBounds.top, kEditorBounds.right - kEditorBounds.left,
                    kEditorBounds.bottom - kEditorBounds.top);
    if (beforeOpen) beforeOpen(edit);
    edit->SetFocus();
    Pump();
    if (!ShowAnyValue(edit, *values_)) edit->SetEditValue(Variant(u"12345"));
    Pump();
    PressEnd();
    return edit;
  }
  void SetUp() override {
    CxEditorOnFormTest::SetUp();
    values_ = std::make_unique<TShownValues>(form_);
    RegisterValueShowers();
  }
  std::vector<COLORREF> Capture() {
    Pump();
    return ReadClientPixels(form_, kEditorBounds);
  }

  std::unique_ptr<TShownValues> values_;
};

}  // namespace

TEST_F(CxOpenEditorShowsTest, AValueShownSetOnAnOpenEditorPaintsAsSetBeforeItOpened) {
  const std::vector<TClass> classes = RegisteredEditClasses();
  ASSERT_GE(classes.size(), 10u) << "the registry reaches the editor classes";
  TOpenEditorTally tally;
  for (TClass cls : classes)
    for (const bool inplace : {true, false})
      CheckShownOnOpenEditor({inplace ? "in place" : "on its own",
                              [&](const std::function<void(TControl*)>& beforeOpen) -> TControl* {
                                return Open(cls, inplace, beforeOpen);
                              },
                              PressEnd, [this] { return Capture(); }},
                             tally);
  tally.ExpectNoFaults();
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}
