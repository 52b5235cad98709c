// Every appearance property that draws gives the same picture whether it is set before the list is
// first shown or on the shown list, and that picture differs from the one without the change.

#include <functional>
#include <string>
#include <vector>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Colors.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/NumberText.h"

namespace {

// A list with preview texts, a summary footer text and row footers on every level.
class TdxTLDrawnPropsList : public TTestTreeList {
  TRENVIK_CLASS(TdxTLDrawnPropsList, TTestTreeList);

 public:
  // No set-up of its own: the texts and footers come from the three overrides below, which the
  // list calls while it draws.
  explicit TdxTLDrawnPropsList(TComponent* AOwner) : TTestTreeList(AOwner) {}
  String GetPreviewText(TdxTreeListNode* Node) override { return u"preview of " + Node->GetString(0); }
  // A null Node asks for the summary footer, any other for a row footer. Column 2 of the summary
  // gives "sum2"; footer level 1 under a node gives "rf1", whatever the column.
  String GetFooterCellText(TdxTreeListNode* Node, int Column, int FooterIndex) override {
    return Node ? u"rf" + IntToStr(FooterIndex) : u"sum" + IntToStr(Column);
  }
  // One flag answers for every node, column and level, so row footers stay away until a case turns
  // the flag on.
  bool IsExistRowFooterCell(TdxTreeListNode*, int, int) override { return RowFooterLevels; }
};
TRENVIK_IMPLEMENT_CLASS(TdxTLDrawnPropsList)

struct TdxTLDrawnPropCase {
  const char* Name;
  std::function<void(TdxTLDrawnPropsList*)> Prep;    // what the property needs to show
  std::function<void(TdxTLDrawnPropsList*)> Change;  // the property set
  // False puts the focus on another control of the form, for a property that draws only while the
  // list is unfocused.
  bool Focused = true;
};

class DxTLDrawnPropsTest : public DxTreeListTest {
 protected:
  // Three columns, a parent with two children (expanded), two more roots; the focus on "two",
  // column 1.
  static void BaseSetup(TdxTLDrawnPropsList* tl) {
    for (const char* cap : {"Name", "City", "Code"}) {
      auto* c = tl->CreateColumnOf<TdxTreeListColumn>(tl->Owner());
      c->SetCaption(Utf8ToString(cap));
      c->SetWidth(90);
    }
    tl->SetShowIndicator(true);
    TdxTreeListNode* one = AddText(tl, nullptr, "one");
    AddText(tl, one, "one.a")->SetString(1, u"x");
    AddText(tl, one, "one.b");
    TdxTreeListNode* two = AddText(tl, nullptr, "two");
    two->SetString(1, u"Oslo");
    two->SetString(2, u"42");
    AddText(tl, nullptr, "three");
    one->SetExpanded(true);
    tl->SetFocusedNode(two, 1, false);
  }

  // Builds a fresh list for each picture, so no case inherits state from another. The flags choose
  // when Change runs: in the set-up callback, after the list has been shown and painted, or, with
  // both false, not at all.
  std::vector<COLORREF> Picture(const TdxTLDrawnPropCase& c, bool ChangeBeforeShow, bool ChangeAfterShow) {
    auto* tl = MakeTreeListOf<TdxTLDrawnPropsList>(420, 260, [&](TdxTLDrawnPropsList* l) {
      BaseSetup(l);
      // Prep follows BaseSetup because it may reach for columns that BaseSetup creates, and
      // precedes Change so that both orders of setting start from the same list.
      if (c.Prep) c.Prep(l);
      if (ChangeBeforeShow) c.Change(l);
    });
    if (c.Focused) {
      tl->SetFocus();
    } else {
      // the focus elsewhere on the form
      auto* other = new TEdit(tl->Owner());
      other->SetParent(static_cast<TWinControl*>(tl->Owner()));
      other->SetBounds(0, 270, 60, 20);
      other->SetFocus();
    }
    // The list must have painted its old look before the late change. With that paint still
    // pending, a setter that forgets to repaint would go unnoticed.
    Pump();
    if (ChangeAfterShow) {
      c.Change(tl);
      Pump();
    }
    // The pixels are copied out while the window still exists; the form, and the list with it, is
    // deleted next and its pointer taken out of forms_.
    std::vector<COLORREF> pixels = ReadClientPixels(tl->Handle());
    delete forms_.back();
    forms_.pop_back();
    Pump();
    return pixels;
  }
};

// Changes the font in place, without calling a setter of the list, so a shown list has to notice
// the change through the font itself.
void SetRed(TFont* F) { F->SetColor(clRed); }

TEST_F(DxTLDrawnPropsTest, EachDrawingPropertyPaintsTheSameSetBeforeOrAfterShow) {
  auto outlook = [](TdxTLDrawnPropsList* l) { l->SetPaintStyle(psOutlook); };
  auto preview = [](TdxTLDrawnPropsList* l) {
    l->SetOptionFlags(l->OptionFlags() | dxtlo::Preview);
    l->SetPreviewLines(1);
  };
  // Keeps the selection drawn while the focus is elsewhere; without it the unfocused selection's
  // text colour would have nothing to colour.
  auto shownSelection = [](TdxTLDrawnPropsList* l) { l->SetHideSelection(false); };
  auto rowFooters = [](TdxTLDrawnPropsList* l) {
    l->RowFooterLevels = true;
    l->SetShowRowFooter(true);
  };
  // Two bands are added after the existing band 0. Fixing band 0 on the left and moving columns 1
  // and 2 to band 1 gives the dividing line a place to be drawn.
  auto fixedBand = [](TdxTLDrawnPropsList* l) {
    l->SetDefaultLayout(false);
    l->Bands()->Add()->SetWidth(120);
    l->Bands()->Add()->SetWidth(200);
    l->Bands()->Items(0)->SetFixed(bfLeft);
    l->GetColumn(1)->SetBandIndex(1);
    l->GetColumn(2)->SetBandIndex(1);
  };
  // Each row is name, Prep, Change and, where it differs from true, Focused. A null Prep means the
  // base list already shows the property. ShowRowFooter prepares only the flag, since the property
  // itself is what it changes.
  const std::vector<TdxTLDrawnPropCase> cases = {
      {"GroupNodeTextColor", outlook, [](auto* l) { l->SetGroupNodeTextColor(clRed); }},
      {"HighlightTextColor", nullptr, [](auto* l) { l->SetHighlightTextColor(clRed); }},
      {"HideSelectionTextColor", shownSelection, [](auto* l) { l->SetHideSelectionTextColor(clRed); }, false},
      {"ShowRowFooter", [](auto* l) { l->RowFooterLevels = true; }, [](auto* l) { l->SetShowRowFooter(true); }},
      {"RowFooterColor", rowFooters, [](auto* l) { l->SetRowFooterColor(clRed); }},
      {"RowFooterTextColor", rowFooters, [](auto* l) { l->SetRowFooterTextColor(clRed); }},
      {"HeaderFont colour", nullptr, [](auto* l) { SetRed(l->HeaderFont()); }},
      {"BandFont colour",
       [](auto* l) {
         l->SetShowBands(true);
         l->Bands()->Items(0)->SetCaption(u"Persons");
       },
       [](auto* l) { SetRed(l->BandFont()); }},
      {"PreviewFont colour", preview, [](auto* l) { SetRed(l->PreviewFont()); }},
      {"PreviewFont size", preview,
       [](auto* l) { l->PreviewFont()->SetSize(l->PreviewFont()->Size() + 6); }},
      {"IndentDesc", preview, [](auto* l) { l->SetIndentDesc(60); }},
      {"PreviewLines",
       [&](auto* l) {
         preview(l);
         // The change goes from the 1 line that preview sets to 3. The automatic count is switched
         // off so that it does not decide the height instead.
         l->SetOptionFlagsEx(l->OptionFlagsEx() & ~dxtlox::AutoCalcPreviewLines);
       }, [](auto* l) { l->SetPreviewLines(3); }},
      {"FixedBandLineColor", fixedBand, [](auto* l) { l->SetFixedBandLineColor(clRed); }},
      {"column Font colour", nullptr, [](auto* l) { SetRed(l->GetColumn(0)->Font()); }},

  };
  for (const TdxTLDrawnPropCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<COLORREF> plain = Picture(c, false, false);
    const std::vector<COLORREF> before = Picture(c, true, false);
    const std::vector<COLORREF> after = Picture(c, false, true);
    // Guards the comparison below: a property that draws nothing would give equal pictures in both
    // orders and prove nothing.
    EXPECT_NE(before, plain) << c.Name << " draws nothing";
    EXPECT_EQ(after, before) << c.Name << " set on the shown list paints otherwise";
  }
}

// The search colours set while a typed search is showing its highlighted prefix repaint it at once,
// as if they had been set before the typing.
TEST_F(DxTLDrawnPropsTest, SearchColoursSetDuringASearchRepaintTheHighlightedPrefix) {
  const struct {
    const char* Name;
    // A pointer to a member of the base class, so one loop can call either setter on the derived
    // list.
    void (TCustomdxTreeList::*Set)(TColor);
  } cases[] = {{"AutoSearchColor", &TCustomdxTreeList::SetAutoSearchColor},
               {"AutoSearchTextColor", &TCustomdxTreeList::SetAutoSearchTextColor}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<COLORREF> pictures[3];
    for (int when = 0; when < 3; ++when) {  // never, before the typing, during the search
      auto* tl = MakeTreeListOf<TdxTLDrawnPropsList>(420, 260, [](TdxTLDrawnPropsList* l) {
        BaseSetup(l);
        l->SetOptionFlags(l->OptionFlags() & ~dxtlo::RowSelect);
        l->SetOptionFlagsEx(l->OptionFlagsEx() | dxtlox::AutoSearch);
        // BaseSetup leaves the focus in column 1; the search for "tw" has to start in column 0,
        // where the node texts such as "two" are.
        l->SetFocusedNode(l->GetAbsoluteNode(0), 0, false);
      });
      tl->SetFocus();
      Pump();
      if (when == 1) (tl->*c.Set)(clRed);
      Type(u"tw");
      // Makes sure the late colour below really arrives during a running search and not after it
      // has ended.
      ASSERT_TRUE(tl->IsSearching());
      if (when == 2) (tl->*c.Set)(clRed);
      Pump();
      pictures[when] = ReadClientPixels(tl->Handle());
      delete forms_.back();
      forms_.pop_back();
      Pump();
    }
    EXPECT_NE(pictures[1], pictures[0]);
    // Picture 2 got its colour after the prefix was highlighted, picture 1 before the typing;
    // equal pixels mean that no part kept the old colour.
    EXPECT_EQ(pictures[2], pictures[1]);
  }
}

}  // namespace
