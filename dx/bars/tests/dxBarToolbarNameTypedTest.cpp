// Toolbar names typed into the customizing form's name dialog with characters beyond the basic
// plane and combining marks: kept whole, and told apart from other names character by character.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarToolbarNameTypedTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    SetMessageBoxHook([this](const String& Text, const String&, UINT) {
      messages.push_back(Text);
      return IDOK;
    });
    MakeFloatingBar(20, 20, {u"Aa"});
    manager->SetCustomizing(true);
    Pump();
    customizing = GetCustomizingForm();
  }
  void TearDown() override {
    manager->SetCustomizing(false);
    Pump();
    SetMessageBoxHook(nullptr);
    DxBarUiTest::TearDown();
  }
  void NewToolbar(const String& Name, bool Refused = false) {
    clock->Advance(1000);
    SimulateNewToolbar(customizing, Name, Refused);
    Pump();
  }
  String LastCaption() const { return manager->Bars()->Items(manager->Bars()->Count() - 1)->Caption(); }

  TdxBarCustomizingForm* customizing = nullptr;
  std::vector<String> messages;
};

TEST_F(DxBarToolbarNameTypedTest, NamesWithEmojiAndCombiningMarksAreKeptWholeAndComparedExactly) {
  ASSERT_NE(customizing, nullptr);
  const String emoji = u"Mail \U0001F4E7";
  const String decomposed = u"\u0415\u0308lka";  // E + combining diaeresis
  const String plain = u"\u0415lka";
  NewToolbar(emoji);
  EXPECT_EQ(LastCaption(), emoji);
  NewToolbar(decomposed);
  EXPECT_EQ(LastCaption(), decomposed);
  NewToolbar(plain);  // differs by the mark: another name
  EXPECT_EQ(LastCaption(), plain);
  const int count = manager->Bars()->Count();
  NewToolbar(emoji, true);
  EXPECT_EQ(manager->Bars()->Count(), count);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"A toolbar named '" + emoji + u"' already exists. Type another name.");
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
