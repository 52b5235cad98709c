// The look-and-feel scroll bars an inner list box lays over its native ones live on the list box's parent:
// hiding the list box, or taking it off that parent, must not leave them drawn on the form.
#include <functional>

#include "cx/foundation/cxListBox.h"
#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"

namespace {

class InnerListBoxBars : public CxControlsTest {
 protected:
  // The form's pixels with a list box that shows its bars, after ACut, against the same form never
  // holding one.
  void ExpectNothingLeft(const std::function<void(TcxCustomInnerListBox*)>& ACut) {
    TForm* empty = MakeForm(100, 100, 300, 240);
    empty->Show();
    Pump();
    const auto expected = cxWindowPixels(empty);
    Forget(empty);
    delete empty;
    Pump();

    TForm* form = MakeForm(100, 100, 300, 240);
    auto* list = Add<TcxCustomInnerListBox>(form, 20, 20, 120, 80);
    form->Show();
    for (int i = 0; i < 40; ++i)
      list->Items()->Add(S((std::string("a very long line of text number ") + std::to_string(i)).c_str()));
    Pump();
    ASSERT_TRUE(list->VScrollBar()->Visible());
    ACut(list);
    Pump();
    EXPECT_EQ(cxWindowPixels(form), expected);
  }
};

TEST_F(InnerListBoxBars, HiddenListBoxTakesItsBarsAlong) {
  ExpectNothingLeft([](TcxCustomInnerListBox* l) { l->SetVisible(false); });
}

TEST_F(InnerListBoxBars, ListBoxTakenOffItsParentTakesItsBarsAlong) {
  ExpectNothingLeft([](TcxCustomInnerListBox* l) {
    l->SetParent(nullptr);
    EXPECT_FALSE(l->VScrollBar()->Visible());
    EXPECT_EQ(l->VScrollBar()->Parent(), nullptr);
  });
}

}  // namespace
