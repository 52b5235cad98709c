// The rows replaced under an open value editor or chooser (the link changed or cleared, a file
// loaded, the filter cleared): the editor or chooser goes with the rows it was open for, and the
// keys that would have closed it touch nothing freed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/grid/tests/cxFilterControlTestUtil.h"
#include "platform/ado/testing/TempFolder.h"

namespace cx_filter_rows_replaced_while_editing_test {

// Both ways of opening leave something not yet taken, a typed letter or a moved highlight, so that
// a late Enter acting on the old editor would change a value or operator the test compares.
class CxFilterControlRowsReplacedWhileEditingTest : public CxFilterControlOnOneConditionTest {
 protected:
  // The typed letter itself opens the editor. It isn't confirmed, so "K" must not turn up in the
  // rows afterwards; they are expected to hold "Belov".
  void OpenValueEditor() {
    FocusTheValue();
    SimulateText(u"K");
    Pump();
    ASSERT_EQ(femValue, control_->EditingMode());
  }
  // Down and Right lead to the condition's operator and Enter drops the list. The last Down moves
  // the highlight off "equal", so an operator taken by mistake can be told from one left alone.
  void OpenOperatorChooser() {
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    ASSERT_EQ(femOperator, control_->EditingMode());
    Key(VK_DOWN);
  }
  TTempFolder files_;
};

TEST_F(CxFilterControlRowsReplacedWhileEditingTest, OpenEditorOrChooserGoesWithTheRows) {
  const String file = files_.File("saved.flt");
  control_->SaveToFile(file);
  const struct {
    const char* what;
    std::function<void()> replace;
    // One row is the bare root, two are the root with its condition.
    int rowsAfter;
  } replacements[] = {
      {"link cleared", [this] { control_->SetLinkComponent(nullptr); }, 1},
      {"rows cleared", [this] { control_->Clear(); }, 1},
      {"read from the link", [this] { control_->ReadFromLink(); }, 2},
      {"file loaded", [this, &file] { control_->LoadFromFile(file); }, 2},
  };
  const struct {
    const char* what;
    std::function<void()> open;
  } gestures[] = {
      {"value editor", [this] { OpenValueEditor(); }},
      {"operator chooser", [this] { OpenOperatorChooser(); }},
  };
  for (const auto& g : gestures) {
    for (const auto& r : replacements) {
      SCOPED_TRACE(std::string(g.what) + ", " + r.what);
      // Earlier rounds may have dropped the link or emptied the rows, so each one links the view
      // again and makes sure of two rows before anything is opened.
      control_->SetLinkComponent(view_);
      control_->SetFocus();
      Pump();
      ASSERT_EQ(2, control_->RowCount());
      g.open();
      r.replace();
      Pump();
      // These keys arrive when the editor's rows are already gone. Enter would have confirmed the
      // old editor and Esc given it up; on an operator Enter can also open a chooser, which the
      // Esc after it closes before the checks.
      Key(VK_RETURN);
      Key(VK_ESCAPE);
      EXPECT_EQ(femNone, control_->EditingMode());
      EXPECT_EQ(nullptr, control_->ValueEditor());
      EXPECT_FALSE(control_->ChoiceBox()->Visible());
      ASSERT_EQ(r.rowsAfter, control_->RowCount());
      if (r.rowsAfter == 2) {
        auto* condition = dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1));
        ASSERT_NE(nullptr, condition);
        EXPECT_EQ(fcopEqual, condition->Operator());
        ASSERT_EQ(1u, condition->Values().size());
        EXPECT_EQ("Belov", StringToUtf8(condition->Values()[0].ValueText));
      }
    }
  }
}

}  // namespace cx_filter_rows_replaced_while_editing_test
