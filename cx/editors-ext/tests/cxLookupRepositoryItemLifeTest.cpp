// The dataset lookup combo box through a repository item, freed with its form in every order.
#include "cx/editors-ext/cxDBEditRepository.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupRepositoryItemLife.h"

namespace {

using CxLookupRepositoryItemLife = TLookupRepositoryItemLifeTest<TcxLookupComboBox, TcxEditRepositoryLookupComboBoxItem>;

TEST_F(CxLookupRepositoryItemLife, FreedWithItsFormInEveryOrderEachListIsFreedOnce) { RunEveryCase(); }

}  // namespace
