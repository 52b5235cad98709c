// An edit hot under the pointer shows the normal border again once the pointer has left, however
// it became hot: by a move over it, or by being enabled, shown or made where the pointer stands.
#include <functional>

#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace {

class CxEditHotBorderTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 420, 300);
    // The form's first control, where the focus goes when it is shown: no edit starts focused.
    sink_ = Add<TEdit>(form_, 300, 250, 80, 21);
    form_->Show();
    Pump();
  }
  template <class T>
  TcxCustomEdit* AddEdit() {
    auto* edit = Add<T>(form_, 10, 10, 200, 120);
    edit->SetAutoSize(false);
    edit->SetBounds(10, 10, 200, 120);
    Pump();
    return edit;
  }
  // The pointer over the edit's place (the form's point: the edit may be hidden).
  void MoveOver() {
    MoveTo(form_, 70, 50);
    Advance(100);
  }
  void MoveAway() {
    MoveTo(form_, 400, 200);
    Advance(100);
  }
  std::vector<TColor> Shown(TcxCustomEdit* AEdit) {
    Pump();
    return ScreenPixels(AEdit, RECT{0, 0, AEdit->Width(), AEdit->Height()});
  }

  TForm* form_ = nullptr;
  TEdit* sink_ = nullptr;
};

struct TInterruption {
  const char* Name;
  std::function<void(TcxCustomEdit*)> Interrupt;
  std::function<void(TcxCustomEdit*)> Restore;
};

const TInterruption kInterruptions[] = {
    {"disabled", [](TcxCustomEdit* e) { e->SetEnabled(false); }, [](TcxCustomEdit* e) { e->SetEnabled(true); }},
    {"hidden", [](TcxCustomEdit* e) { e->Hide(); }, [](TcxCustomEdit* e) { e->Show(); }},
};

TEST_F(CxEditHotBorderTest, ADisabledOrHiddenEditShowsTheNormalBorderOnceThePointerHasLeft) {
  const std::vector<std::pair<const char*, std::function<TcxCustomEdit*()>>> kinds = {
      {"memo", [this] { return AddEdit<TcxMemo>(); }},
      {"text edit", [this] { return AddEdit<TcxTextEdit>(); }},
  };
  for (const auto& [kind, make] : kinds) {
    MoveAway();
    TcxCustomEdit* fresh = make();
    const std::vector<TColor> normal = Shown(fresh);
    MoveOver();
    ASSERT_NE(Shown(fresh), normal) << kind << ": hot under the pointer";
    delete fresh;
    for (const TInterruption& c : kInterruptions)
      for (bool overBefore : {true, false}) {
        SCOPED_TRACE(std::string(kind) + ", " + c.Name + (overBefore ? ", the pointer over it before"
                                                                        : ", the pointer coming meanwhile"));
        MoveAway();
        TcxCustomEdit* edit = make();
        if (overBefore) MoveOver();
        c.Interrupt(edit);
        Pump();
        if (overBefore)
          MoveAway();
        else
          MoveOver();
        c.Restore(edit);
        Pump();
        MoveAway();
        EXPECT_TRUE(Shown(edit) == normal);
        delete edit;
      }
    // Made where the pointer stands, without a move over it.
    MoveOver();
    TcxCustomEdit* made = make();
    MoveAway();
    EXPECT_TRUE(Shown(made) == normal) << kind << ", made under the pointer";
    delete made;
  }
}

}  // namespace
