// A container may size a row to the picture of an image cell: the image's settings offer automatic
// height besides what every editor offers, for a repository's settings and an edit's own alike.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxImage.h"

TEST(cxImageOffersAutoHeight, BesidesTheInheritedOperations) {
  TcxImageProperties standalone(nullptr);
  const auto edit = std::make_unique<TcxImage>(nullptr);
  for (TcxCustomEditProperties* properties : {static_cast<TcxCustomEditProperties*>(&standalone),
                                              static_cast<TcxCustomEditProperties*>(edit->Properties())}) {
    const TcxEditSupportedOperations operations = properties->GetSupportedOperations();
    EXPECT_TRUE(operations.Contains(esoAutoHeight));
    // Nothing else: no buttons (no hot tracking), and a picture is not sorted, filtered or searched.
    EXPECT_EQ(cxSupportedOperationsMask(operations), 1 << esoAutoHeight);
  }
}
