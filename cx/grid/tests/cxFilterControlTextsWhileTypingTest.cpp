// The filter's texts and files asked for while a value is still being typed: the typed value is
// taken first, as Enter would take it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cx/grid/tests/cxFilterControlTestUtil.h"
#include "platform/ado/testing/TempFolder.h"

namespace cx_filter_texts_while_typing_test {

// Types a new value over a condition's value and, with the editor still open, asks for the filter
// text, the caption or a saved file. Each reader must end the edit and return the typed value, not
// the old one. One table of readers runs through the same steps on the same control.
class CxFilterControlTextsWhileTypingTest : public CxFilterControlOnOneConditionTest {
 protected:
  TTempFolder files_;
};

TEST_F(CxFilterControlTextsWhileTypingTest, TheTypedValueIsTakenFirst) {
  const String file = files_.File("typed.flt");
  const struct {
    const char* what;
    std::function<std::string()> read;
  } readers[] = {
      {"filter text", [this] { return StringToUtf8(control_->GetFilterText()); }},
      {"filter caption", [this] { return StringToUtf8(control_->GetFilterCaption()); }},
      {"saved file", [this, &file] {
         control_->SaveToFile(file);
         // A second control, without owner or parent, reads the file back, so the value found
         // comes from the file and not from control_'s rows.
         TcxFilterControl other(nullptr);
         other.SetLinkComponent(view_);
         other.LoadFromFile(file);
         auto* condition = dynamic_cast<TcxConditionViewInfo*>(other.Rows(other.RowCount() - 1));
         return condition ? StringToUtf8(condition->Values().at(0).ValueText) : std::string("<none>");
       }},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.what);
    // FocusTheValue counts its key presses from the root, while the previous round ended
    // elsewhere.
    control_->SetFocusedPart(control_->Root(), fhtBoolOperator);
    control_->SetFocus();
    Pump();
    FocusTheValue();
    SimulateText(u"Kim");
    Pump();
    ASSERT_EQ(femValue, control_->EditingMode());
    const std::string text = r.read();
    EXPECT_NE(std::string::npos, text.find("Kim")) << text;
    EXPECT_EQ(std::string::npos, text.find("Belov")) << text;
    EXPECT_EQ(femNone, control_->EditingMode());
  }
}

}  // namespace cx_filter_texts_while_typing_test
