// A drop-down editor's popup sizes and their minimums copied and stored: the minimums of the target
// (a popup edit starts with 100) must not raise a size that the source kept below them.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxPopupEdit.h"
#include "cx/editors/tests/cxFormFileLines.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"

namespace editors_outside_popup_sizes_stored_test {

// Checks that popup sizes smaller than the target's starting minimums survive both a copy by
// Assign and a round trip through form text. SmallSizes sets the same four values on each source
// and ExpectSmallSizes looks for them on the other side. A target that applied a size while its
// old, larger minimum still held would fail.
class EditorsPopupSizesStored : public CxControlsTest {
 protected:
  // The minimums are lowered first. A popup edit starts with a minimum height of 100, which would
  // raise a height of 50 set before it.
  static void SmallSizes(TcxCustomDropDownEditProperties* p) {
    p->SetPopupMinHeight(20);
    p->SetPopupMinWidth(30);
    p->SetPopupHeight(50);
    p->SetPopupWidth(60);
  }
  static void ExpectSmallSizes(TcxCustomDropDownEditProperties* p) {
    EXPECT_EQ(p->PopupMinHeight(), 20);
    EXPECT_EQ(p->PopupMinWidth(), 30);
    EXPECT_EQ(p->PopupHeight(), 50);
    EXPECT_EQ(p->PopupWidth(), 60);
  }
};

TEST_F(EditorsPopupSizesStored, CopyKeepsSizesBelowTheTargetsOldMinimums) {
  TcxPopupEditProperties source(nullptr), target(nullptr);
  SmallSizes(&source);
  ExpectSmallSizes(&source);
  // Guards the test itself: if the target did not start above 50, the copy below would prove
  // nothing.
  ASSERT_EQ(target.PopupMinHeight(), 100);
  target.Assign(&source);
  ExpectSmallSizes(&target);

  TcxComboBoxProperties bigTarget(nullptr), comboSource(nullptr);
  // The combo box gets minimums of 400 by hand, well above the sizes of 50 and 60 it is about to
  // receive.
  bigTarget.SetPopupMinHeight(400);
  bigTarget.SetPopupMinWidth(400);
  SmallSizes(&comboSource);
  bigTarget.Assign(&comboSource);
  ExpectSmallSizes(&bigTarget);
}

TEST_F(EditorsPopupSizesStored, FormFileKeepsSizesBelowTheDefaultMinimumsInEachOrder) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* edit = new TcxPopupEdit(form.get());
  // The name ties the steps together: it marks the object in the written text and finds the edit
  // again after reading.
  edit->SetName(u"Popup");
  edit->SetParent(form.get());
  SmallSizes(edit->ActiveProperties());
  const String written = FormText(form.get());
  // The empty entry keeps the order as written; each other entry moves one property line to the
  // front. With the height first, 50 is read while the new edit still has its minimum of 100.
  for (const char16_t* first : {u"", u"Properties.PopupHeight =", u"Properties.PopupMinHeight =",
                                u"Properties.PopupWidth =", u"Properties.PopupMinWidth ="}) {
    SCOPED_TRACE(StringToUtf8(String(first)));
    const String text = *first ? WithPropertyFirst(written, u"object Popup", first) : written;
    TForm* read = MakeForm();
    ReadFormText(text, read);
    auto* readEdit = dynamic_cast<TcxPopupEdit*>(read->FindComponent(u"Popup"));
    ASSERT_NE(readEdit, nullptr) << StringToUtf8(text);
    ExpectSmallSizes(readEdit->ActiveProperties());
  }
}

}  // namespace editors_outside_popup_sizes_stored_test
