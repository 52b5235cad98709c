// A memo written to a form file and read back with each of its stored values moved first and last:
// the lines, the settings and what the screen shows come back whatever order the file gives.
#include <gtest/gtest.h>

#include "cx/editors/cxMemo.h"
#include "cx/editors/tests/FormTextEdits.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/String.h"

namespace cx_memo_form_file_in_each_order_test {

class MemoFormFile : public ShownEditForm {
 protected:
  TcxMemo* Written() {
    auto* memo = Place<TcxMemo>(10, 10, 200);
    memo->SetName(u"StoredMemo");
    memo->Lines()->SetText(u"alpha\r\nbeta gamma\r\ndelta");
    auto* p = memo->Properties();
    p->SetWordWrap(false);
    p->SetWantTabs(true);
    p->SetWantReturns(false);
    p->SetScrollBars(ssVertical);
    p->SetHorzAlignment(taCenter);
    p->SetReadOnly(true);
    p->SetMaxLength(4);  // shorter than the stored lines: it limits typing, never the stored text
    Settle();
    return memo;
  }
};

TEST_F(MemoFormFile, EveryStoredValueReadBackInEachOrder) {
  TcxMemo* written = Written();
  const String text = FormText(written);
  const std::vector<COLORREF> shown = Pixels(written);
  const std::vector<String> names = ValueNames(text, u"StoredMemo");
  ASSERT_FALSE(names.empty()) << StringToUtf8(text);
  written->SetVisible(false);

  for (const String& name : names) {
    for (bool first : {true, false}) {
      const String moved = first ? MoveValueFirst(text, u"StoredMemo", name) : MoveValueLast(text, u"StoredMemo", name);
      SCOPED_TRACE(StringToUtf8(name) + (first ? " first" : " last"));
      auto* read = new TcxMemo(Form());
      read->SetParent(Form());
      ReadFormText(moved, read);
      Settle();
      ASSERT_EQ(read->Lines()->Count(), 3);
      EXPECT_EQ(read->Lines()->Strings(0), u"alpha");
      EXPECT_EQ(read->Lines()->Strings(1), u"beta gamma");
      EXPECT_EQ(read->Lines()->Strings(2), u"delta");
      // Lines read one by one leave the memo's text ending in a line break; that text is the value.
      EXPECT_EQ(VarToStr(read->EditValue()), read->Lines()->Text());
      auto* p = read->Properties();
      EXPECT_FALSE(p->WordWrap());
      EXPECT_TRUE(p->WantTabs());
      EXPECT_FALSE(p->WantReturns());
      EXPECT_EQ(p->ScrollBars(), ssVertical);
      EXPECT_EQ(p->HorzAlignment(), taCenter);
      EXPECT_TRUE(p->ReadOnly());
      EXPECT_EQ(p->MaxLength(), 4);
      EXPECT_EQ(Pixels(read), shown);
      delete read;
      Settle();
    }
  }
}

}  // namespace cx_memo_form_file_in_each_order_test
