// The program's windows speak Russian to the user: the buttons of its own dialogs, and the file
// dialog behind "Open..." of the import window, which is the platform's.
#include "app/DateDlg.h"
#include "app/PeopleDlg.h"
#include "app/RayonDepDlg.h"
#include "app/ReferenceDlg.h"
#include "app/tests/AppTestSupport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopeExit.h"

namespace {

class UserLanguageTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(5);
  }
  // The captions of Form's buttons that close it with Cancel.
  static std::vector<std::string> CancelCaptions(TWinControl* Parent) {
    std::vector<std::string> captions;
    for (int i = 0; i < Parent->ControlCount(); ++i) {
      TControl* c = Parent->Controls(i);
      if (auto* b = dynamic_cast<TButton*>(c); b && b->Cancel()) captions.push_back(Text(b->Caption()));
      if (auto* w = dynamic_cast<TWinControl*>(c)) {
        const std::vector<std::string> inner = CancelCaptions(w);
        captions.insert(captions.end(), inner.begin(), inner.end());
      }
    }
    return captions;
  }
};

TEST_F(UserLanguageTest, TheDialogsCancelButtonsSayOtmena) {
  const std::pair<const char*, std::function<TForm*()>> dialogs[] = {
      {"TCollageDlg", [] { return NewForm<TCollageDlg>(nullptr); }},
      {"TKatEduDlg", [] { return NewForm<TKatEduDlg>(nullptr); }},
      {"TSexDlg", [] { return NewForm<TSexDlg>(nullptr); }},
      {"TRayonDepDlg", [] { return NewForm<TRayonDepDlg>(nullptr); }},
      {"TPeopleDlg", [] { return NewForm<TPeopleDlg>(nullptr); }},
      {"TDateDlgForm", [] { return NewForm<TDateDlgForm>(nullptr); }},
  };
  for (const auto& [name, make] : dialogs) {
    SCOPED_TRACE(name);
    TForm* dialog = make();
    TScopeExit gone([dialog] { delete dialog; });
    EXPECT_EQ(CancelCaptions(dialog), std::vector<std::string>{"Отмена"});
  }
}

}  // namespace
