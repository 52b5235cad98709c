/*
 * Writes forms with bar managers to form-file text, reads that text into a second form and
 * compares the two, so that what is lost or tied to the wrong object in streaming shows up. The
 * fixture's form and manager are the source; FormText writes them and ReadBarsForm or ReadFormText
 * builds the copy, whose parts are then found by name. The source stays alive beside the copy, so
 * the pointer comparisons also prove that references lead into the copy. One test starts from
 * handwritten damaged text instead.
 */
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarGroup.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarPopupMenuLinks.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/StdCtrls.h"

namespace {

bool Has(const String& Text, const char16_t* Part) { return Text.find(Part) != String::npos; }

class DxBarStreamingTest : public DxBarUiTest {
 protected:
  // The form owns the button, so the tests never free it. Its name is what links and groups in the
  // text refer to and what FindComponent looks for in the copy.
  TdxBarButton* NamedButton(const char16_t* Name, const char16_t* Caption, int Category) {
    auto* button = new TdxBarButton(form);
    button->SetName(Name);
    button->SetCaption(Caption);
    button->SetCategory(Category);
    return button;
  }
};

// A placed dock control is a component of the form file like any other, and a bar names it.
TEST_F(DxBarStreamingTest, APlacedDockAndTheBarInItComeBackFromTheFormFile) {
  form->SetName(u"BarsForm");
  manager->SetName(u"BarManager");
  auto* dock = new TdxBarDockControl(form);
  dock->SetName(u"SideDock");
  dock->SetParent(form);
  dock->SetBarManager(manager);
  dock->SetDockAlign(dalRight);
  dock->SetColor(clYellow);
  dock->SetSunkenBorder(true);
  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Side");
  bar->ItemLinks()->Add()->SetItem(NamedButton(u"btnOpen", u"&Open", 0));
  // The bar is given no docking style of its own: the dsRight expected of the copy follows from
  // the dock's dalRight.
  bar->SetDockControl(dock);
  bar->SetVisible(true);
  Pump();

  const String text = FormText(form);
  EXPECT_TRUE(Has(text, u"object SideDock: TdxBarDockControl")) << StringToUtf8(text);
  std::unique_ptr<TForm> copy(ReadBarsForm(text));
  copy->Show();
  Pump();
  auto* readDock = dynamic_cast<TdxBarDockControl*>(copy->FindComponent(u"SideDock"));
  ASSERT_NE(readDock, nullptr);
  TdxBarManager* read = BarManagerByForm(copy.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(readDock->BarManager(), read);
  EXPECT_EQ(readDock->DockAlign(), dalRight);
  EXPECT_EQ(readDock->Align(), alRight);
  // UseOwnColor is not set anywhere above; it has to come with the Color given to the dock.
  EXPECT_TRUE(readDock->UseOwnColor());
  EXPECT_EQ(readDock->Color(), clYellow);
  EXPECT_TRUE(readDock->SunkenBorder());
  TdxBar* readBar = read->BarByCaption(u"Side");
  ASSERT_NE(readBar, nullptr);
  EXPECT_EQ(readBar->DockControl(), readDock);
  ASSERT_NE(readBar->Control(), nullptr);
  // The bar's setting and the place of its window are checked apart: the bar could name the right
  // dock while its control sat in another.
  EXPECT_EQ(readBar->Control()->DockControl(), readDock);
  EXPECT_EQ(readBar->DockingStyle(), dsRight);
}

TEST_F(DxBarStreamingTest, TheManagerReadBackFromItsFormFileIsTheSame) {
  form->SetName(u"BarsForm");
  manager->SetName(u"BarManager");
  // The manager already has category 0, so File becomes 1 and Edit 2, the indexes the buttons and
  // the visibility calls below use; the copy must count three.
  for (const char16_t* name : {u"File", u"Edit"}) manager->Categories()->Add(name);
  TdxBarButton* open = NamedButton(u"btnOpen", u"&Open", 1);
  open->SetShortCut(TextToShortCut(u"Ctrl+O"));
  TdxBarButton* save = NamedButton(u"btnSave", u"&Save", 1);
  TdxBarButton* cut = NamedButton(u"btnCut", u"Cu&t", 2);
  TdxBarButton* paste = NamedButton(u"btnPaste", u"&Paste", 2);
  auto* onTheFly = new TdxBarButton(form);  // category -1: never written
  onTheFly->SetName(u"btnTemporary");
  auto* group = new TdxBarGroup(form);
  group->SetName(u"grpEdit");
  group->Add(cut);
  group->Add(paste);
  // This works on the items of category 2, Cut and Paste, while the next call hides category 1
  // itself. The two settings are written as separate lists, and using different categories shows
  // if they get mixed up.
  manager->SetCategoryItemsVisible(2, ivInCustomizing);
  manager->SetCategoryVisible(1, false);

  TdxBar* toolbar = manager->Bars()->Add();
  toolbar->SetCaption(u"Standard");
  toolbar->SetDockingStyle(dsTop);
  for (TdxBarItem* item : std::initializer_list<TdxBarItem*>{open, save, cut}) toolbar->ItemLinks()->Add()->SetItem(item);
  toolbar->ItemLinks()->Items(2)->SetBeginGroup(true);
  toolbar->SetVisible(true);
  auto* menu = new TdxBarPopupMenu(form);
  menu->SetName(u"pmEdit");
  menu->ItemLinks()->Add()->SetItem(paste);
  Pump();

  const String text = FormText(form);
  EXPECT_TRUE(Has(text, u"DockControlHeights = (")) << StringToUtf8(text);
  // One number for each category in order: 0 and 1 keep 2, and category 2 has the 1 of
  // ivInCustomizing. Either kind of line end is accepted.
  EXPECT_TRUE(Has(text, u"ItemsVisibles = (\r\n      2\r\n      2\r\n      1)") ||
              Has(text, u"ItemsVisibles = (\n      2\n      2\n      1)"))
      << StringToUtf8(text);
  EXPECT_TRUE(Has(text, u"Visibles = (")) << StringToUtf8(text);
  EXPECT_TRUE(Has(text, u"'btnCut'")) << "the group's members";
  EXPECT_FALSE(Has(text, u"btnTemporary"));

  std::unique_ptr<TForm> copy(ReadBarsForm(text));
  copy->Show();
  Pump();
  // Equal text covers every written property at once, but a value left out both times would go
  // unnoticed, so the checks below look at the objects themselves.
  EXPECT_EQ(FormText(copy.get()), text);

  TdxBarManager* read = BarManagerByForm(copy.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ReadStateCount(), 1);
  EXPECT_EQ(read->Categories()->Count(), 3);
  EXPECT_EQ(read->GetCategoryItemsVisible(2), ivInCustomizing);
  EXPECT_FALSE(read->GetCategoryVisible(1));
  EXPECT_TRUE(read->GetCategoryVisible(2));
  auto* readCut = dynamic_cast<TdxBarButton*>(copy->FindComponent(u"btnCut"));
  ASSERT_NE(readCut, nullptr);
  EXPECT_EQ(readCut->Visible(), ivInCustomizing);
  EXPECT_EQ(readCut->BarManager(), read);
  // A missing button counts as short cut 0, which fails the comparison instead of calling through
  // a null pointer.
  EXPECT_EQ(copy->FindComponent(u"btnOpen") ? static_cast<TdxBarButton*>(copy->FindComponent(u"btnOpen"))->ShortCut() : 0,
            TextToShortCut(u"Ctrl+O"));
  ASSERT_EQ(read->GroupCount(), 1);
  ASSERT_EQ(read->Groups(0)->Count(), 2);
  // The text holds only the member's name; it must resolve to the copy's Cut button, not to the
  // source's button of the same name.
  EXPECT_EQ(read->Groups(0)->Items(0), readCut);

  ASSERT_EQ(read->Bars()->Count(), 1);
  TdxBar* bar = read->Bars()->Items(0);
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_TRUE(bar->Visible());
  ASSERT_NE(bar->Control(), nullptr);
  EXPECT_TRUE(IsWindowVisible(bar->Control()->Handle()));
  ASSERT_EQ(bar->ItemLinks()->Count(), 3);
  EXPECT_EQ(bar->ItemLinks()->Items(2)->Item(), readCut);
  EXPECT_TRUE(bar->ItemLinks()->Items(2)->BeginGroup());
  // Outside customizing the cut button is not shown; its link is still there.
  EXPECT_EQ(bar->ItemLinks()->VisibleItems().size(), 2u);
  auto* readMenu = dynamic_cast<TdxBarPopupMenu*>(copy->FindComponent(u"pmEdit"));
  ASSERT_NE(readMenu, nullptr);
  ASSERT_EQ(readMenu->ItemLinks()->Count(), 1);
  EXPECT_EQ(readMenu->ItemLinks()->Items(0)->Item(), copy->FindComponent(u"btnPaste"));
}

// A form written while shown reads back shown, and shows only once every component read with it,
// its bar manager among them, has been loaded.
TEST_F(DxBarStreamingTest, AShownFormReadBackShowsOnceItsBarsAreLoaded) {
  form->SetName(u"BarsForm");
  manager->SetName(u"BarManager");
  TdxBar* toolbar = manager->Bars()->Add();
  toolbar->SetCaption(u"Standard");
  toolbar->SetDockingStyle(dsTop);
  toolbar->ItemLinks()->Add()->SetItem(NamedButton(u"btnOpen", u"&Open", 0));
  toolbar->SetVisible(true);
  Pump();
  const String text = FormText(form);
  // The indent of two spaces picks out the form's own property, since the bar's Visible stands
  // deeper. Without this line in the text the copy would have no reason to show itself.
  ASSERT_TRUE(Has(text, u"\n  Visible = True")) << StringToUtf8(text);

  // The form is made here and not by ReadBarsForm, because OnShow has to be in place before
  // reading starts.
  auto copy = std::make_unique<TForm>(nullptr);
  int shown = 0;
  std::string loadingWhenShown;
  // Collects the names of components still loading when the form shows, so a failure tells which
  // of them came too late.
  copy->OnShow = [&](TObject*) {
    ++shown;
    for (int i = 0; i < copy->ComponentCount(); ++i)
      if (copy->Components(i)->ComponentState().Contains(csLoading))
        loadingWhenShown += StringToUtf8(copy->Components(i)->Name()) + " ";
  };
  ReadFormText(text, copy.get());
  // Nothing here calls Show: reading alone has to show the form, and just once.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(loadingWhenShown, "");
  Pump();
  EXPECT_TRUE(copy->Visible());
  EXPECT_TRUE(IsWindowVisible(copy->Handle()));
  TdxBarManager* read = BarManagerByForm(copy.get());
  ASSERT_NE(read, nullptr);
  TdxBar* bar = read->BarByCaption(u"Standard");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  ASSERT_NE(bar->Control(), nullptr);
  EXPECT_TRUE(IsWindowVisible(bar->Control()->Handle()));
  ASSERT_EQ(bar->ItemLinks()->Count(), 1);
  EXPECT_EQ(bar->ItemLinks()->Items(0)->Item(), copy->FindComponent(u"btnOpen"));
}

TEST_F(DxBarStreamingTest, APopupMenuLinkIsReadBackToTheFormsControlAndMenu) {
  form->SetName(u"BarsForm");
  manager->SetName(u"BarManager");
  auto* edit = new TEdit(form);
  edit->SetName(u"edName");
  edit->SetParent(form);
  auto* menu = new TdxBarPopupMenu(form);
  menu->SetName(u"pmName");
  // The link is an item of the manager's collection, while the edit and the menu are components of
  // the form; both references therefore cross the file by name.
  TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
  link->SetControl(edit);
  link->SetPopupMenu(menu);
  const String text = FormText(form);
  EXPECT_TRUE(Has(text, u"PopupMenuLinks = <")) << StringToUtf8(text);

  std::unique_ptr<TForm> copy(ReadBarsForm(text));
  TdxBarManager* read = BarManagerByForm(copy.get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->PopupMenuLinks()->Count(), 1);
  EXPECT_EQ(read->PopupMenuLinks()->Items(0)->Control(), copy->FindComponent(u"edName"));
  EXPECT_EQ(read->PopupMenuLinks()->Items(0)->PopupMenu(), copy->FindComponent(u"pmName"));
  // Had the link lost its control and the edit not been read either, the comparison of controls
  // above would have passed with null on both sides.
  EXPECT_NE(read->PopupMenuLinks()->Items(0)->Control(), nullptr);
}

TEST_F(DxBarStreamingTest, ASubItemsDetachingBarIsReadBack) {
  form->SetName(u"BarsForm");
  manager->SetName(u"BarManager");
  for (const char16_t* caption : {u"Main", u"Tools"}) manager->Bars()->Add()->SetCaption(caption);
  auto* tools = new TdxBarSubItem(form);
  tools->SetName(u"subTools");
  tools->SetCategory(0);
  tools->SetDetachable(true);
  // The detaching bar is an index into the manager's bars, here 1 for Tools, so it means the same
  // bar in the copy only if the bars keep their order.
  tools->SetDetachingBar(1);
  std::unique_ptr<TForm> copy(ReadBarsForm(FormText(form)));
  auto* read = dynamic_cast<TdxBarSubItem*>(copy->FindComponent(u"subTools"));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->Detachable());
  EXPECT_EQ(read->DetachingBar(), 1);
}

// A damaged form file still gives a usable manager: what can be resolved is kept.
TEST_F(DxBarStreamingTest, AMissingGroupMemberOrAnOutOfRangeCategoryLoadsWithTheRestKept) {
  // The damage: a link to a button that does not exist, four ItemsVisibles and a single Visibles
  // entry for two categories, a group listing a missing item and itself, and a category index of
  // 7. The link and the group also name btnOpen before its object appears.
  const String text =
      u"object BarsForm: TForm\n"
      u"  object BarManager: TdxBarManager\n"
      u"    Bars = <\n"
      u"      item\n"
      u"        Caption = 'Standard'\n"
      u"        DockingStyle = dsTop\n"
      u"        ItemLinks = <\n"
      u"          item\n"
      u"            Item = btnOpen\n"
      u"          end\n"
      u"          item\n"
      u"            Item = btnGone\n"
      u"          end>\n"
      u"        Visible = True\n"
      u"      end>\n"
      u"    Categories.Strings = (\n"
      u"      'Default'\n"
      u"      'File')\n"
      u"    Categories.ItemsVisibles = (\n"
      u"      2\n"
      u"      2\n"
      u"      2\n"
      u"      0)\n"
      u"    Categories.Visibles = (\n"
      u"      True)\n"
      u"    object grpFile: TdxBarGroup\n"
      u"      Items = (\n"
      u"        'btnMissing'\n"
      u"        'btnOpen'\n"
      u"        'grpFile')\n"
      u"    end\n"
      u"    object btnOpen: TdxBarButton\n"
      u"      Caption = '&Open'\n"
      u"      Category = 7\n"
      u"      Visible = ivAlways\n"
      u"    end\n"
      u"  end\n"
      u"end\n";
  std::unique_ptr<TForm> copy(ReadBarsForm(text));
  TdxBarManager* read = BarManagerByForm(copy.get());
  ASSERT_NE(read, nullptr);
  auto* open = dynamic_cast<TdxBarButton*>(copy->FindComponent(u"btnOpen"));
  ASSERT_NE(open, nullptr);
  // Only categories 0 and 1 exist, so the 7 falls back to 0.
  EXPECT_EQ(open->Category(), 0);
  ASSERT_EQ(read->GroupCount(), 1);
  // Of the three names listed, btnMissing has no component and grpFile is the group itself, which
  // leaves btnOpen.
  ASSERT_EQ(read->Groups(0)->Count(), 1);
  EXPECT_EQ(read->Groups(0)->Items(0), open);
  // The names decide how many categories there are; the two surplus ItemsVisibles entries add
  // none.
  EXPECT_EQ(read->Categories()->Count(), 2);
  // The Visibles list ends after category 0, and a category it does not reach stays visible.
  EXPECT_TRUE(read->GetCategoryVisible(1));
  ASSERT_EQ(read->Bars()->Count(), 1);
  TdxBarItemLinks* links = read->Bars()->Items(0)->ItemLinks();
  // The link to btnGone is kept and counted, but it is not among the visible ones, so the
  // positions of the other links do not shift.
  ASSERT_EQ(links->Count(), 2);
  EXPECT_EQ(links->Items(0)->Item(), open);
  EXPECT_EQ(links->VisibleItems().size(), 1u);
  // Written again, the item is in its category and streamed under the manager.
  EXPECT_TRUE(Has(FormText(copy.get()), u"Category = 0"));
}

// Values an action supplies are left out of the form file and come back from the action once read;
// an item's own caption stays its own.
TEST_F(DxBarStreamingTest, ActionLinkedValuesAreNotWrittenAndReturnFromTheAction) {
  form->SetName(u"BarsForm");
  manager->SetName(u"BarManager");
  auto* action = new TAction(form);
  action->SetName(u"actSave");
  action->SetCaption(u"&Save");
  action->SetShortCut(TextToShortCut(u"Ctrl+S"));
  // An empty caption leaves room for the action's, whereas the second button has a caption that
  // differs from it.
  TdxBarButton* linked = NamedButton(u"btnSave", u"", 0);
  linked->SetAction(action);
  TdxBarButton* own = NamedButton(u"btnSaveAs", u"Save &as", 0);
  own->SetAction(action);
  // Set again after SetAction, so the button ends with its own caption whatever linking did to it.
  own->SetCaption(u"Save &as");
  const String text = FormText(form);
  // Only the part before the action's own object is searched, as the action rightly writes the
  // same caption and short cut there. If that object were not found, the whole text would be kept
  // and the checks for absence would fail.
  const String items = text.substr(0, text.find(u"object actSave"));
  EXPECT_FALSE(Has(items, u"Caption = '&Save'")) << StringToUtf8(text);
  EXPECT_TRUE(Has(items, u"Caption = 'Save &as'"));
  EXPECT_FALSE(Has(items, u"ShortCut = ")) << "the short cut is the action's on both";
  EXPECT_TRUE(Has(text, u"Action = actSave"));

  std::unique_ptr<TForm> copy(ReadBarsForm(text));
  auto* readLinked = static_cast<TdxBarButton*>(copy->FindComponent(u"btnSave"));
  auto* readOwn = static_cast<TdxBarButton*>(copy->FindComponent(u"btnSaveAs"));
  ASSERT_TRUE(readLinked && readOwn);
  EXPECT_EQ(readLinked->Action(), copy->FindComponent(u"actSave"));
  // The text has no such caption for this button, so it can only have come from the action after
  // reading.
  EXPECT_EQ(readLinked->Caption(), u"&Save");
  EXPECT_EQ(readLinked->ShortCut(), TextToShortCut(u"Ctrl+S"));
  EXPECT_EQ(readOwn->Caption(), u"Save &as");
}

}  // namespace

namespace {

// A group whose member group comes later in the form file: read back, it holds that group and the
// item in their order, and a change to it reaches the nested group's member.
TEST_F(DxBarStreamingTest, AGroupHoldingAGroupWrittenAfterItIsReadBackWhole) {
  form->SetName(u"BarsForm");
  manager->SetName(u"BarManager");
  // The outer group is created before the inner one so that it is also written first.
  auto* outer = new TdxBarGroup(form);
  outer->SetName(u"grpOuter");
  TdxBarButton* open = NamedButton(u"btnOpen", u"&Open", 0);
  TdxBarButton* cut = NamedButton(u"btnCut", u"Cu&t", 0);
  auto* inner = new TdxBarGroup(form);
  inner->SetName(u"grpInner");
  inner->Add(cut);
  // The inner group goes in ahead of Open although it was created after it. A group filled in the
  // order components are read would come back as Open, inner; the copy must give inner, Open.
  outer->Add(inner);
  outer->Add(open);
  const String text = FormText(form);
  // Guards the point of the test: the outer group must be read while the group it names does not
  // exist yet, so the name has to be resolved later.
  ASSERT_LT(text.find(u"grpOuter"), text.find(u"grpInner")) << StringToUtf8(text);

  std::unique_ptr<TForm> copy(ReadBarsForm(text));
  auto* readOuter = dynamic_cast<TdxBarGroup*>(copy->FindComponent(u"grpOuter"));
  auto* readInner = dynamic_cast<TdxBarGroup*>(copy->FindComponent(u"grpInner"));
  auto* readOpen = dynamic_cast<TdxBarItem*>(copy->FindComponent(u"btnOpen"));
  auto* readCut = dynamic_cast<TdxBarItem*>(copy->FindComponent(u"btnCut"));
  ASSERT_TRUE(readOuter && readInner && readOpen && readCut);
  ASSERT_EQ(readOuter->Count(), 2);
  EXPECT_EQ(readOuter->Items(0), readInner);
  EXPECT_EQ(readOuter->Items(1), readOpen);
  ASSERT_EQ(readInner->Count(), 1);
  EXPECT_EQ(readInner->Items(0), readCut);
  // Open is a direct member, but Cut belongs only to the inner group, so disabling it proves that
  // the change passes through the nested group.
  readOuter->SetEnabled(false);
  EXPECT_FALSE(readCut->Enabled());
  EXPECT_FALSE(readOpen->Enabled());
}

}  // namespace
