// The names of the territories and bodies are one line each: Enter in their rows of the reference
// window ends the typing instead of storing a line break in the name.
#include "app/SpravForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

namespace {

class OneLineNamesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(5);
  }
};

TEST_F(OneLineNamesTest, EnterInATerritorysNameStoresNoLineBreak) {
  SpravForm = NewForm<TSpravForm>(nullptr);
  TScopeExit spravGone([] { FreeAndNil(SpravForm); });
  const std::pair<int, const char16_t*> rows[] = {{0, u"LONGNAME"}, {2, u"SHORTNAME"}};
  std::vector<std::string> stored;
  WhenModal<TSpravForm>([&](TSpravForm* s) {
    RunUntilIdle();
    s->PageControl1->SetActivePage(s->TabSheet2);
    RunUntilIdle();
    TdxDBInspector* inspector = s->dxDBInspector1;
    for (const auto& [index, field] : rows) {
      inspector->SetFocus();
      inspector->GetNodeByAbsoluteIndex(index)->SetFocused(true);
      inspector->ShowEditor();
      RunUntilIdle();
      SimulateKeyPress(VK_END);
      SimulateText(u" Север");
      SimulateKeyPress(VK_RETURN);
      RunUntilIdle();
      stored.push_back(Text(DataModule2->M_DEP->FieldByName(field)->AsString()));
    }
    s->Close();
  });
  MainForm->ASprav->Execute();
  RunUntilIdle();
  ASSERT_EQ(stored.size(), 2u);
  for (const std::string& name : stored) {
    EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos) << name;
    EXPECT_NE(name.find(" Север"), std::string::npos) << name << ": the typed text in the name";
  }
}

}  // namespace
