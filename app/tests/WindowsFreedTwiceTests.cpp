// The program's windows, each made as the program makes it, shown with the demo data, painted and
// freed, twice in a row, in each run mode, with the main window and the data module made and freed
// around them twice too: a second making meets nothing the first left linked (the sanitizers watch).
#include <functional>
#include <string>
#include <vector>

#include "app/DateDlg.h"
#include "app/DoublesFIO.h"
#include "app/FilterForm.h"
#include "app/MessageForm.h"
#include "app/PeopleDlg.h"
#include "app/PeopleJoin.h"
#include "app/PrintForm.h"
#include "app/RayonDepDlg.h"
#include "app/ReferenceDlg.h"
#include "app/SetColumnsVisible.h"
#include "app/ShowSynonym.h"
#include "app/SpravForm.h"
#include "app/TransferForm.h"
#include "app/TrenvikForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Paint.h"

namespace {

// Made into Slot (the program's global where the window has one), shown, painted, freed.
template <class T>
void ShowAndFreeWindow(T*& Slot, TComponent* Owner) {
  Slot = NewForm<T>(Owner);
  Slot->Show();
  RunUntilIdle();
  RedrawWindow(Slot->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RunUntilIdle();
  FreeAndNil(Slot);
}

template <class T>
void ShowAndFreeOwnWindow(TComponent* Owner) {
  T* window = nullptr;
  ShowAndFreeWindow(window, Owner);
}

struct TWindowCycle {
  const char* Name;
  std::function<void()> Cycle;
};

// The card opens on the list's first person, as the main window opens it.
void OpenFirstPersonsCard() {
  const Variant person = DataModule2->OPEOPLE_LIST->FieldByName(u"O_PEOPLEID")->Value();
  for (TADODataSet* data : {static_cast<TADODataSet*>(DataModule2->O_PEOPLE), static_cast<TADODataSet*>(DataModule2->O_EDU)}) {
    data->Close();
    data->Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(person);
    data->Open();
  }
}

std::vector<TWindowCycle> ProgramWindowCycles() {
  return {
      {"filter", [] { ShowAndFreeWindow(FilterForm, nullptr); }},
      {"reference tables", [] { ShowAndFreeWindow(SpravForm, nullptr); }},
      {"import", [] { ShowAndFreeWindow(TransferForm, MainForm); }},
      {"print list", [] { ShowAndFreeWindow(PrintForm, MainForm); }},
      {"duplicate names", [] { ShowAndFreeWindow(DoublesFIOForm, MainForm); }},
      {"date", [] { ShowAndFreeWindow(DateDlgForm, nullptr); }},
      {"card",
       [] {
         OpenFirstPersonsCard();
         ShowAndFreeWindow(TrenvikForm, nullptr);
         DataModule2->O_EDU->Close();
       }},
      {"synonyms", [] { ShowAndFreeOwnWindow<TShowSynonymForm>(MainForm); }},
      {"import message", [] { ShowAndFreeOwnWindow<TMessageForm>(MainForm); }},
      {"institution match", [] { ShowAndFreeOwnWindow<TCollageDlg>(MainForm); }},
      {"kind of training match", [] { ShowAndFreeOwnWindow<TKatEduDlg>(MainForm); }},
      {"sex match", [] { ShowAndFreeOwnWindow<TSexDlg>(MainForm); }},
      {"place of work match", [] { ShowAndFreeOwnWindow<TRayonDepDlg>(MainForm); }},
      {"person match", [] { ShowAndFreeOwnWindow<TPeopleDlg>(MainForm); }},
      {"merge", [] { ShowAndFreeOwnWindow<TPeopleJoinForm>(MainForm); }},
      {"column visibility", [] { ShowAndFreeOwnWindow<TSetColumnsVisibleDlg>(nullptr); }},
  };
}

class WindowsFreedTwiceTest : public AppTest {
 protected:
  // The main window and the data module, the list open.
  void StartInMode(Byte Mode) {
    WriteIni(("[Application]\nMode=" + std::to_string(Mode) + "\n").c_str());
    CreateWindows();
    // A periphery installation's stored string names this database.
    if (Mode != 0) DataModule2->ADOConnection1->SetConnectionString(u"FILE NAME=" + folder.File("Trenvik.udl"));
    MainForm->Show();
    Pump();
    clock->Advance(100);
    RunUntilIdle();
  }
  void FreeWindows() {
    FreeAndNil(DataModule2);
    FreeAndNil(MainForm);
    Pump();
  }
};

TEST_F(WindowsFreedTwiceTest, EveryWindowIsMadeShownAndFreedTwiceInEachRunMode) {
  MakeDatabase(12);
  SetLoginDialogProc([](const String&, String&, String&) { return true; });
  for (Byte mode : {Byte(0), Byte(1)}) {
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", round " + std::to_string(round + 1));
      StartInMode(mode);
      ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Active());
      ASSERT_EQ(DataModule2->OPEOPLE_LIST->RecordCount(), 12);
      for (const TWindowCycle& window : ProgramWindowCycles()) {
        SCOPED_TRACE(window.Name);
        const int forms = Screen->FormCount();
        window.Cycle();
        window.Cycle();
        EXPECT_EQ(Screen->FormCount(), forms) << "a window stayed behind";
      }
      FreeWindows();
      EXPECT_EQ(Screen->DataModuleCount(), 0);
    }
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
}

}  // namespace
