// The program's windows as a user sees them on a virtual X server, the program started as the user
// starts it on a demo database in its own folder: the filter window's territory tree without a
// column header, its comparison lists showing their items and the chosen one; the card shows a
// man's sex, his category and the institutions, kinds and assessments of his courses, with the
// lower inspector's divider where the layout puts it and pictures on its navigation buttons; the
// reference window's synonym buttons show their caption. Checked on the pixels the X server shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/FilterForm.h"
#include "app/SpravForm.h"
#include "app/TrenvikForm.h"
#include "app/tests/DesktopDriver.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

// The program on a demo database, on the screen.
class TWindowsDesk {
 public:
  TWindowsDesk() {
    StartDesktopScreen(window_);
    WriteDemoProgramFolder(folder_, 40);
    inFolder_ = std::make_unique<TProgramFolderScope>(folder_.Path());
    StartProgramOnDesktop();
    desk = std::make_unique<TProgramOnDesktop>(window_);
    desk->Settle();
  }
  ~TWindowsDesk() {
    CloseProgramOnDesktop();
    StopDisplay();
  }
  TWindowsDesk(const TWindowsDesk&) = delete;
  TWindowsDesk& operator=(const TWindowsDesk&) = delete;

  std::unique_ptr<TProgramOnDesktop> desk;

 private:
  SDL_Window* window_ = nullptr;
  TTempFolder folder_;
  std::unique_ptr<TProgramFolderScope> inFolder_;
};

// The pixels of R (C's client coordinates) that differ from R's most frequent colour: what is drawn
// on a plain background (a text, a picture), whatever the background's colour.
int Marks(const TProgramOnDesktop& Desk, TControl* C, RECT R) {
  std::map<COLORREF, int> counts;
  for (COLORREF c : Desk.Pixels(C, R)) ++counts[c];
  int all = 0, most = 0;
  for (const auto& [colour, n] : counts) {
    all += n;
    most = std::max(most, n);
  }
  return all - most;
}

RECT Whole(TControl* C) { return RECT{0, 0, C->Width(), C->Height()}; }

void DriveTheFilterWindowsComparisonLists() {
  TWindowsDesk run;
  TProgramOnDesktop& desk = *run.desk;
  int droppedMarks = -1, chosenMarks = -1, chosen = -2, treeTopFace = -1;
  TModalSteps<TFilterForm> steps({
      [&](TFilterForm* f) {
        desk.Click(f->dxCheckEdit1, POINT{8, f->dxCheckEdit1->Height() / 2});
      },
      [&](TFilterForm* f) {
        desk.Shoot();
        // The tree's top strip: its first names, not a column header in the face colour.
        treeTopFace = desk.CountColour(f->DBTreeList, RECT{2, 2, f->DBTreeList->Width() - 24, 16},
                                       GetSysColor(COLOR_BTNFACE));
        KeepCheckedScreen("territory-tree");
        desk.Click(f->dxCheckEdit2, POINT{8, f->dxCheckEdit2->Height() / 2});
      },
      [&](TFilterForm* f) { desk.Press(f->ComboBoxEx1); },
      [&](TFilterForm* f) {
        TComboBoxEx* list = f->ComboBoxEx1;
        desk.Shoot();
        // The dropped list lies below the box: three items of the comparison.
        droppedMarks = Marks(desk, list, RECT{2, list->Height() + 2, list->Width() - 2, list->Height() + 44});
        KeepCheckedScreen("comparison-dropped");
        SimulateKeyPress(VK_DOWN);
        SimulateKeyPress(VK_RETURN);
      },
      [&](TFilterForm* f) {
        desk.Click(f->LabeledEdit1, POINT{20, 8});
      },  // the focus away from the box
      [&](TFilterForm* f) {
        TComboBoxEx* list = f->ComboBoxEx1;
        chosen = list->ItemIndex();
        desk.Shoot();
        chosenMarks = Marks(desk, list, RECT{3, 3, list->Width() - 22, list->Height() - 3});
        KeepCheckedScreen("comparison-chosen");
        f->ACancelFilter->Execute();
      },
  });
  steps.Arm();
  desk.Click(MainForm->ToolButton1, POINT{10, 10});
  desk.Settle();
  ASSERT_EQ(steps.Done(), 6u) << "the filter window did not run its steps";
  EXPECT_LT(treeTopFace, 100) << "no column header over the territory tree";
  EXPECT_GT(droppedMarks, 60) << "the dropped list's items on the screen";
  EXPECT_GE(chosen, 0);
  EXPECT_GT(chosenMarks, 20) << "the chosen comparison in the box";
}

// A man with a category and a course whose institution, assessment and kind are all known.
int AManWithCourses() {
  return DesktopScalar(
      "select p.O_PEOPLEID from O_PEOPLE p where p.M_SEXID = 1 and p.M_KATID is not null and exists "
      "(select * from O_EDU e where e.O_PEOPLEID = p.O_PEOPLEID and e.M_COLLAGEID is not null and "
      "e.M_ASSESSID is not null and e.M_KATEDUID is not null) order by p.O_PEOPLEID limit 1");
}

RECT ValueRect(TdxDBInspector* Inspector, const char16_t* Row) {
  TdxInspectorRow* row = Inspector->FindRowByName(Row);
  if (!row) return RECT{};
  RECT r = Inspector->GetNodeRect(row->Node());
  r.left += Inspector->DividerPos() + 3;
  InflateRect(&r, 0, -2);
  return r;
}

void DriveTheCardOfAMan() {
  TWindowsDesk run;
  TProgramOnDesktop& desk = *run.desk;
  const int man = AManWithCourses();
  ASSERT_GT(man, 0);
  ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Locate(u"O_PEOPLEID", Variant(man), {}));
  desk.Settle();
  int sex = -1, category = -1, institution = -1, institutionRow = -1, assessment = -1, kind = -1;
  int divider = -1, navigation = -1, refresh = -1;
  TModalSteps<TTrenvikForm> steps({
      [&](TTrenvikForm* c) {
        desk.Shoot();
        sex = Marks(desk, c->dxDBInspector2, ValueRect(c->dxDBInspector2, u"dxDBInspector2M_SEXID"));
        category = Marks(desk, c->dxDBInspector2, ValueRect(c->dxDBInspector2, u"dxDBInspector2MKATNAME"));
        TToolButton* refreshButton = c->ActionToolBar3->ItemButton(3);
        refresh = Marks(desk, refreshButton, Whole(refreshButton));
        KeepCheckedScreen("card-registration");
        const RECT tab = c->PageControl1->TabRect(1);
        desk.Click(c->PageControl1, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
      },
      [&](TTrenvikForm* c) {
        desk.Shoot();
        TdxDBGrid* grid = c->dxDBGrid1;
        RECT cell{};
        grid->GetCellRect(grid->GetAbsoluteNode(0), 1, cell);
        institution = Marks(desk, grid, cell);
        TdxDBInspector* inspector = c->dxDBInspector1;
        divider = inspector->DividerPos();
        institutionRow = Marks(desk, inspector, ValueRect(inspector, u"dxDBInspector1COLLAGENAME"));
        assessment = Marks(desk, inspector, ValueRect(inspector, u"dxDBInspector1AssessName"));
        kind = Marks(desk, inspector, ValueRect(inspector, u"dxDBInspector1KatEduName"));
        navigation = 0;
        for (int i = 0; i < 4; ++i) {
          TToolButton* button = c->ActionToolBar1->ItemButton(i);
          navigation += Marks(desk, button, Whole(button)) > 10;
        }
        KeepCheckedScreen("card-training");
        c->ACloseEduForm->Execute();
      },
  });
  steps.Arm();
  MainForm->AViewEdu->Execute();
  desk.Settle();
  ASSERT_EQ(steps.Done(), 2u) << "the card did not run its steps";
  EXPECT_GT(sex, 20) << "\"мужской\" in the sex row";
  EXPECT_GT(category, 20) << "the category's name";
  EXPECT_GT(refresh, 10) << "the refresh button's picture";
  EXPECT_GT(institution, 20) << "the institution's name in the courses' grid";
  EXPECT_EQ(divider, 215) << "the lower inspector's divider";
  EXPECT_GT(institutionRow, 20) << "the institution below the grid";
  EXPECT_GT(assessment, 10) << "the assessment below the grid";
  EXPECT_GT(kind, 20) << "the kind of training below the grid";
  EXPECT_EQ(navigation, 4) << "pictures on the first, prior, next and last buttons";
}

void DriveTheReferenceWindowsSynonymButtons() {
  TWindowsDesk run;
  TProgramOnDesktop& desk = *run.desk;
  int institutions = -1, sexes = -1, kinds = -1;
  TModalSteps<TSpravForm> steps({
      [&](TSpravForm* s) {
        desk.Shoot();
        institutions = Marks(desk, s->ToolButton4, Whole(s->ToolButton4));
        KeepCheckedScreen("reference-institutions");
        const RECT tab = s->PageControl1->TabRect(3);
        desk.Click(s->PageControl1, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
      },
      [&](TSpravForm* s) {
        desk.Shoot();
        sexes = Marks(desk, s->ToolButton6, Whole(s->ToolButton6));
        kinds = Marks(desk, s->ToolButton1, Whole(s->ToolButton1));
        KeepCheckedScreen("reference-others");
        s->ACloseSprav->Execute();
      },
  });
  steps.Arm();
  MainForm->ASpravExecute(MainForm);
  desk.Settle();
  ASSERT_EQ(steps.Done(), 2u) << "the reference window did not run its steps";
  EXPECT_GT(institutions, 30) << "\"Синонимы\" on the institutions' page";
  EXPECT_GT(sexes, 30) << "\"Синонимы\" of the sexes";
  EXPECT_GT(kinds, 30) << "\"Синонимы\" of the kinds of training";
}

}  // namespace

TEST(ProgramWindowsOnDesktop, TheFilterWindowsComparisonListsShowTheirItemsAndTheChoice) {
  if (OnVirtualDesktop()) return DriveTheFilterWindowsComparisonLists();
  if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  RunTestOnVirtualDesktop();
}

TEST(ProgramWindowsOnDesktop, TheCardShowsAMansSexCategoryAndTheNamesOfHisCourses) {
  if (OnVirtualDesktop()) return DriveTheCardOfAMan();
  if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  RunTestOnVirtualDesktop();
}

TEST(ProgramWindowsOnDesktop, TheReferenceWindowsSynonymButtonsShowTheirCaption) {
  if (OnVirtualDesktop()) return DriveTheReferenceWindowsSynonymButtons();
  if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  RunTestOnVirtualDesktop();
}
