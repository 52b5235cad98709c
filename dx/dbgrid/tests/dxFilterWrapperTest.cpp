// The carrier of a stored grid filter: a stream that names its class is read into a new carrier
// holding the filter's settings.
#include <gtest/gtest.h>

#include <memory>

#include "dx/dbgrid/dxFilterWrapper.h"
#include "platform/classes/FormResources.h"

TEST(DxFilterWrapper, AStreamNamingTheCarrierReadsIntoANewOneWithTheFiltersSettings) {
  TdxDBGridFilter filter(nullptr);
  filter.SetCaseInsensitive(true);
  filter.SetDropDownCount(5);
  filter.SetFilterStatus(fsAlways);
  TMemoryStream stream;
  TFilterWrapper lent(&filter);
  WriteComponent(&stream, &lent);
  stream.Seek(0, soFromBeginning);
  std::unique_ptr<TComponent> read(ReadComponent(&stream, nullptr));
  auto* carrier = dynamic_cast<TFilterWrapper*>(read.get());
  ASSERT_NE(carrier, nullptr);
  ASSERT_NE(carrier->Filter(), &filter) << "a carrier made by its class holds a filter of its own";
  EXPECT_TRUE(carrier->Filter()->CaseInsensitive());
  EXPECT_EQ(carrier->Filter()->DropDownCount(), 5);
  EXPECT_EQ(carrier->Filter()->FilterStatus(), fsAlways);
  EXPECT_EQ(carrier->Filter()->Grid(), nullptr);
}
