// An editor used in place by a container: the per-cell edit data it is handed, the click and the
// key that opened it reaching it, and the size it keeps.
#include <memory>
#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"

namespace {

// Plays the container's part for editors made by CreateInplace: each gets its parent and bounds by
// hand and is then activated with a data pointer that the test holds. The probe edit counts how
// often data is made and initialised, which tells a first activation from a repeated one. The
// fixture owns the editor, because it is created with a null owner.
class TInplaceActivationEditData : public TcxCustomEditData {
  TRENVIK_CLASS(TInplaceActivationEditData, TcxCustomEditData);

 public:
  TInplaceActivationEditData() = default;
};

class TInplaceActivationEdit : public TTestEdit {
  TRENVIK_CLASS(TInplaceActivationEdit, TTestEdit);

 public:
  explicit TInplaceActivationEdit(TComponent* AOwner) : TTestEdit(AOwner) {}

  int Initialized = 0;
  int Created = 0;

  // The count rises when the returned factory runs, not when it is asked for. The factory captures
  // this, so it must not be called after the edit is gone.
  TcxEditDataFactory GetEditDataClass() override {
    return [this] {
      ++Created;
      return std::make_unique<TInplaceActivationEditData>();
    };
  }
  void InitializeEditData() override { ++Initialized; }
};

TRENVIK_IMPLEMENT_CLASS(TInplaceActivationEditData)
TRENVIK_IMPLEMENT_CLASS(TInplaceActivationEdit)

struct InplaceActivationPress {
  bool down;
  TMouseButton button;
  bool left;
  int x, y;
};

class CxEditInplaceActivationTest : public CxControlsTest {
 protected:
  // AClass must be T or a descendant, since the cast is unchecked. The fixture keeps ownership of
  // the result, and a second call would free the first editor.
  template <class T>
  T* MakeInplace(TClass AClass) {
    form = MakeForm(100, 100, 400, 300);
    auto* edit = static_cast<T*>(TcxCustomEdit::CreateInplace(AClass, nullptr));
    owned.reset(edit);
    edit->SetParent(form);
    edit->SetBounds(50, 40, 120, 22);
    form->Show();
    Pump();
    return edit;
  }
  void TearDown() override {
    // Left to the member's destructor, the editor would be freed only after the base teardown had
    // run.
    owned.reset();
    CxControlsTest::TearDown();
  }

  TForm* form = nullptr;
  std::unique_ptr<TcxCustomEdit> owned;
};

TEST_F(CxEditInplaceActivationTest, TheActivatingClickReachesTheEditAtItsOwnPoint) {
  auto* edit = MakeInplace<TInplaceActivationEdit>(TInplaceActivationEdit::StaticClass());
  ASSERT_TRUE(edit->IsInplace());
  std::vector<InplaceActivationPress> presses;
  edit->OnMouseDown = [&](TObject*, TMouseButton B, TShiftState S, int X, int Y) {
    presses.push_back({true, B, S.Contains(ssLeft), X, Y});
  };
  edit->OnMouseUp = [&](TObject*, TMouseButton B, TShiftState S, int X, int Y) {
    presses.push_back({false, B, S.Contains(ssLeft), X, Y});
  };
  std::unique_ptr<TcxCustomEditData> data;

  // The point is given in the parent's client coordinates: (60, 45) is (10, 5) in the edit.
  edit->ActivateByMouse(TShiftState{ssLeft}, 60, 45, data);
  Pump();
  ASSERT_FALSE(presses.empty());
  // Only the first event is examined, so others may follow the press.
  EXPECT_TRUE(presses.front().down);
  EXPECT_EQ(presses.front().button, mbLeft);
  EXPECT_EQ(presses.front().x, 10);
  EXPECT_EQ(presses.front().y, 5);
  EXPECT_TRUE(edit->Visible());

  presses.clear();
  // The editor stands at (50, 40), so (70, 50) becomes (20, 10) in its own coordinates.
  edit->ActivateByMouse(TShiftState{}, 70, 50, data);
  Pump();
  ASSERT_EQ(presses.size(), 1u) << "without the left button, a release is sent";
  EXPECT_FALSE(presses.front().down);
  EXPECT_EQ(presses.front().x, 20);
  EXPECT_EQ(presses.front().y, 10);
}

TEST_F(CxEditInplaceActivationTest, EditDataIsMadeOnceAndKeptByTheContainer) {
  auto* edit = MakeInplace<TInplaceActivationEdit>(TInplaceActivationEdit::StaticClass());
  std::unique_ptr<TcxCustomEditData> data;
  edit->Activate(data);
  ASSERT_NE(data, nullptr);
  // Kept as a raw pointer to prove that the second activation reuses this very object.
  TcxCustomEditData* first = data.get();
  EXPECT_EQ(edit->EditData(), first);
  EXPECT_EQ(edit->Created, 1);
  EXPECT_EQ(edit->Initialized, 1);

  edit->Activate(data);
  EXPECT_EQ(data.get(), first);
  EXPECT_EQ(edit->Created, 1);
  EXPECT_EQ(edit->Initialized, 1) << "the data of an earlier activation is not initialised again";

  edit->ClearEditData(first);
  EXPECT_EQ(edit->EditData(), nullptr);
}

TEST_F(CxEditInplaceActivationTest, AnInplaceEditorNeverSizesItself) {
  auto* edit = MakeInplace<TcxTextEdit>(TcxTextEdit::StaticClass());
  EXPECT_FALSE(edit->AutoSize());
  // The height is set first, so an auto-size that took effect afterwards would show as a height
  // other than 60.
  edit->SetBounds(50, 40, 120, 60);
  edit->SetAutoSize(true);
  Pump();
  EXPECT_FALSE(edit->AutoSize());
  EXPECT_EQ(edit->Height(), 60);
}

}  // namespace
