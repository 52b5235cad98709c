// A lookup combo box on a shown form over a small list dataset (ID key, NAME shown), for checks that
// drive it as a user does: keys and clicks through the screen's input, pixels read from the screen.
#pragma once

#include <initializer_list>
#include <memory>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

class CxLookupComboOnFormTest : public CxControlsTest {
 protected:
  // The list's rows get the IDs 1, 2, ... in the order given.
  void MakeList(std::initializer_list<String> ANames) {
    list = std::make_unique<TMemoryDataSet>(nullptr);
    list->AddFieldDef(u"ID", ftInteger);
    list->AddFieldDef(u"NAME", ftWideString, 40);
    int id = 0;
    for (const String& name : ANames) list->AddRow({++id, name});
    list->Open();
    source = std::make_unique<TDataSource>(nullptr);
    source->SetDataSet(list.get());
  }

  // The combo box over the list, on a shown form, with the focus in it.
  TcxLookupComboBox* ShowCombo() {
    form = MakeForm();
    combo = PlacedEdit<TcxLookupComboBox>(form);
    combo->Properties()->SetKeyFieldNames(u"ID");
    combo->Properties()->SetListFieldNames(u"NAME");
    combo->Properties()->SetListSource(source.get());
    ShowFocused(form, combo);
    return combo;
  }

  int ListRowCount() { return combo->Properties()->Grid()->DataController()->GetRowCount(); }
  // Screen point of a list row (its middle, left part) while the drop-down shows.
  POINT ListRowPoint(int ARow) {
    TcxLookupDBGrid* grid = combo->Properties()->Grid();
    const int rowHeight = grid->GetPopupHeightForRows(2) - grid->GetPopupHeightForRows(1);
    const int header = grid->GetPopupHeightForRows(1) - rowHeight;
    return grid->ClientToScreen(POINT{20, header + ARow * rowHeight + rowHeight / 2});
  }

  // Declared before the form so that the form (and the combo) goes first, then the source, then the
  // list: a test may free any of them earlier itself.
  std::unique_ptr<TMemoryDataSet> list;
  std::unique_ptr<TDataSource> source;
  TForm* form = nullptr;
  TcxLookupComboBox* combo = nullptr;
};
