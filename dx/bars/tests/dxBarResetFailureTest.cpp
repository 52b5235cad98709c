// A reset whose design cannot be read raises, and the half-read copy of the manager leaves the
// user's stored layout alone.
#include <fstream>
#include <sstream>
#include <string>

#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/dxBarBars.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/ScopeExit.h"

namespace {

using DxBarResetFailureTest = DxBarTest;

std::string DxBarResetFailureFileText(const std::string& Path) {
  std::ifstream in(Path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(DxBarResetFailureTest, AnUnreadableDesignRaisesAndTheStoredLayoutStaysTheUsers) {
  TTempFolder folder;
  const std::string ini = folder.Path() + "/layout.ini";
  {
    std::ofstream(ini) << "; the user's own layout\n";
  }
  // The form file of the form's class: a manager storing in that file, then a property nobody has.
  std::ofstream(folder.Path() + "/TForm.dfm")
      << "object CardsForm: TForm\n"
         "  object BarManager1: TdxBarManager\n"
         "    IniFileName = '" << ini << "'\n"
         "    StoreInIniFile = True\n"
         "    Bars = <\n"
         "      item\n"
         "        Caption = 'Tools'\n"
         "        DockingStyle = dsTop\n"
         "        Visible = True\n"
         "      end>\n"
         "    NoSuchProperty = 1\n"
         "  end\n"
         "end\n";
  SetResourceDirectory(Utf8ToString(folder.Path()));
  TScopeExit restore([] { SetResourceDirectory(String()); });
  form->SetName(u"CardsForm");
  manager->SetName(u"BarManager1");
  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Tools");
  form->HandleNeeded();

  EXPECT_ANY_THROW(bar->Reset());
  EXPECT_EQ(DxBarResetFailureFileText(ini), "; the user's own layout\n");
  EXPECT_EQ(bar->Caption(), u"Tools");
}

}  // namespace
