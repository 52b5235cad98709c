// The grid-view lookup combo box through a repository item, freed with its form in every order.
#include "cx/editors-ext/tests/cxLookupRepositoryItemLife.h"
#include "cx/grid/cxExtLookupComboBox.h"

namespace {

using CxExtLookupRepositoryItemLife =
    TLookupRepositoryItemLifeTest<TcxExtLookupComboBox, TcxEditRepositoryExtLookupComboBoxItem>;

TEST_F(CxExtLookupRepositoryItemLife, FreedWithItsFormInEveryOrderEachListIsFreedOnce) { RunEveryCase(); }

}  // namespace
