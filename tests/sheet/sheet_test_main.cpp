// The sheet tests draw, so they run inside the Gui application that the batch tool creates.
#include <gtest/gtest.h>

#include "sheet/writer.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  cranebase::sheet::EnsureGuiApplication();
  return RUN_ALL_TESTS();
}
