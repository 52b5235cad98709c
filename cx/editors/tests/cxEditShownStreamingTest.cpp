// A shown edit written and read into a fresh one of its class, on the same form: the one read back
// looks as the one written, compared on the screen's pixels.
#include <memory>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/Streams.h"
#include "platform/forms/StdCtrls.h"

namespace {

class CxEditShownStreamingTest : public CxControlsTest {
 protected:
  static constexpr RECT EditBounds{10, 10, 210, 34};

  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 200);
    // The form's first control takes the focus, so the edits stay unfocused.
    Add<TEdit>(form, 300, 150, 80, 21);
    form->Show();
    Pump();
  }

  template <class T>
  T* MakeEdit() {
    auto* edit = new T(form);
    edit->SetName(u"Edit1");
    edit->SetParent(form);
    edit->SetAutoSize(false);
    edit->SetBounds(EditBounds.left, EditBounds.top, EditBounds.right - EditBounds.left,
                    EditBounds.bottom - EditBounds.top);
    return edit;
  }

  std::vector<TColor> EditPixels() { return ScreenPixels(form, EditBounds); }

  // The edit written, freed and read into a new one of its class parented as it was.
  TcxCustomEdit* ReadBack(TcxCustomEdit* AEdit) {
    TMemoryStream stream;
    WriteComponent(&stream, AEdit);
    TClass cls = AEdit->ClassType();
    delete AEdit;
    auto* copy = dynamic_cast<TcxCustomEdit*>(cls->NewInstance(form));
    copy->SetParent(form);
    stream.SetPosition(0);
    ReadComponent(&stream, copy);
    return copy;
  }

  template <class T>
  void ExpectRightAlignedTextSurvives() {
    SCOPED_TRACE(StringToUtf8(T::StaticClass()->ClassName()));
    T* edit = MakeEdit<T>();
    edit->ActiveProperties()->Alignment()->SetHorz(taRightJustify);
    Pump();
    const std::vector<TColor> written = EditPixels();
    TcxCustomEdit* copy = ReadBack(edit);
    Pump();
    EXPECT_EQ(copy->GetActiveProperties()->Alignment()->Horz(), taRightJustify);
    EXPECT_EQ(EditPixels(), written) << "the edit read back draws its text elsewhere";
    delete copy;
    Pump();
  }

  template <class T>
  void ExpectAssignedFontColourSurvives() {
    SCOPED_TRACE(StringToUtf8(T::StaticClass()->ClassName()));
    T* edit = MakeEdit<T>();
    edit->Style()->Font()->SetColor(clRed);
    Pump();
    EXPECT_TRUE(edit->Style()->AssignedValues().Contains(svFont)) << "the colour set is the style's own";
    TcxCustomEdit* copy = ReadBack(edit);
    Pump();
    EXPECT_TRUE(copy->Style()->AssignedValues().Contains(svFont)) << "the colour read back is the style's own";
    EXPECT_EQ(copy->Style()->Font()->Color(), clRed);
    delete copy;
  }

  TForm* form = nullptr;
};

TEST_F(CxEditShownStreamingTest, ARightAlignedEditReadBackDrawsAsTheOneWritten) {
  ExpectRightAlignedTextSurvives<TcxTextEdit>();
  ExpectRightAlignedTextSurvives<TcxMaskEdit>();
  ExpectRightAlignedTextSurvives<TcxComboBox>();
  ExpectRightAlignedTextSurvives<TcxSpinEdit>();
}

TEST_F(CxEditShownStreamingTest, AStyleFontColourSetOnAShownEditComesBackAssigned) {
  ExpectAssignedFontColourSurvives<TcxTextEdit>();
  ExpectAssignedFontColourSurvives<TcxMemo>();
}

}  // namespace
