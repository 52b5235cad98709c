// The memo BLOB edit that replaces its text when typed into while closed: a character made of two
// UTF-16 units (an emoji) or followed by a combining mark takes the text's place whole.
#include <string>
#include <vector>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "cx/editors/cxMemo.h"

namespace ext_outside_blob_edit_test {

class ExtBlobEditTest : public CxShownEditTest<TcxBlobEdit> {
 protected:
  ExtBlobEditTest() : CxShownEditTest<TcxBlobEdit>(Placement{500, 160, POINT{10, 300}}) {}
  void BeforeValue(TcxBlobEdit* AEdit) override {
    AEdit->Properties()->SetBlobEditKind(bekMemo);
    AEdit->Properties()->SetImmediateDropDown(true);
    AEdit->Properties()->SetMemoAutoReplace(replace_);
  }
  bool replace_ = false;
};

TEST_F(ExtBlobEditTest, AWholeCharacterTypedWhileClosedReplacesTheText) {
  struct Case {
    bool replace;
    const char16_t* typed;
    const char16_t* memo;
    int caret;
  };
  const std::vector<Case> cases = {
      {true, u"\U0001F600", u"\U0001F600", 2},
      {true, u"e\u0301", u"e\u0301", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.typed) + (c.replace ? " replacing" : " before"));
    replace_ = c.replace;
    TcxBlobEdit* edit = ShowEdit(Variant(String(u"abc")));
    SimulateText(c.typed);
    Pump();
    ASSERT_TRUE(edit->DroppedDown());
    auto* memo = dynamic_cast<TcxCustomMemo*>(edit->PopupEditor());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(StringToUtf8(memo->Text()), StringToUtf8(c.memo));
    EXPECT_EQ(memo->SelStart(), c.caret);
    Key(VK_RETURN, 2);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(StringToUtf8(VarToStr(edit->EditValue())), StringToUtf8(c.memo));
    delete form_;
    Forget(form_);
    form_ = nullptr;
    Pump();
  }
}

}  // namespace ext_outside_blob_edit_test
