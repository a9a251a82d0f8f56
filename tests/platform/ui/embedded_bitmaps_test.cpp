#include "platform/ui/embedded_bitmaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/ui/device_context.h"

namespace ui {

// Made by zz_embed_bitmaps from fixtures/graphics/bitmaps (see tests/CMakeLists.txt).
EmbeddedBitmapTable TestBitmaps();

namespace {

TEST(EmbeddedBitmapsTest, TableHoldsTheFolderSortedById) {
  EmbeddedBitmapTable table = TestBitmaps();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].id, 7);
  EXPECT_EQ(table[1].id, 204);
  EXPECT_EQ(table[2].id, 1008);  // numeric order, not the order of the names

  // The bytes are the file's, unchanged.
  std::ifstream file(std::string(ZZ_TEST_FIXTURES) + "/graphics/bitmaps/204.png", std::ios::binary);
  std::vector<char> expected{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  std::span<const std::byte> bytes = FindEmbeddedBitmap(table, 204);
  ASSERT_EQ(bytes.size(), expected.size());
  EXPECT_EQ(std::memcmp(bytes.data(), expected.data(), expected.size()), 0);

  for (int32_t missing : {0, 6, 8, 205, 2000, -1}) {
    SCOPED_TRACE(missing);
    EXPECT_TRUE(FindEmbeddedBitmap(table, missing).empty());
    EXPECT_FALSE(LoadEmbeddedBitmap(table, missing).IsValid());
  }
  EXPECT_FALSE(LoadEmbeddedBitmap({}, 7).IsValid());
}

TEST(EmbeddedBitmapsTest, ScrollBarSkinCutsIntoItsCells) {
  Image skin = LoadEmbeddedBitmap(TestBitmaps(), 1008);
  ASSERT_TRUE(skin.IsValid());
  ASSERT_EQ(skin.GetSize(), (Size{153, 51}));
  Size cell{skin.Width() / 9, skin.Height() / 3};
  std::vector<Image> cells = skin.Cells(cell);
  ASSERT_EQ(cells.size(), 27u);
  for (int32_t row = 0; row < 3; ++row) {
    for (int32_t column = 0; column < 9; ++column) {
      SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
      const Image& part = cells[static_cast<size_t>(row * 9 + column)];
      uint32_t grey = static_cast<uint32_t>(10 * column + 80 * row);
      EXPECT_EQ(part.PixelAt(0, 0), 0xFFFF0000u);
      EXPECT_EQ(part.PixelAt(16, 16), 0xFF000000u | grey << 16 | grey << 8 | grey);
    }
  }
  // An arrow cell stretched into a taller part keeps its colour to the edges.
  Surface surface(17, 40);
  DeviceContext dc(surface);
  dc.DrawImage(skin, Rect{0, 0, 17, 40}, Rect{1 * 17 + 1, 1, 2 * 17, 17});
  EXPECT_EQ(surface.PixelAt(0, 0), 0xFF0A0A0Au);  // column 1, row 0: grey 10
  EXPECT_EQ(surface.PixelAt(16, 39), 0xFF0A0A0Au);
}

TEST(EmbeddedBitmapsTest, ProgramTableIsSortedAndDecodes) {
  // Whatever assets/bitmaps holds (nothing at first) must be usable as it stands.
  EmbeddedBitmapTable table = ProgramBitmaps();
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].id);
    if (i > 0) {
      EXPECT_LT(table[i - 1].id, table[i].id);
    }
    EXPECT_TRUE(LoadEmbeddedBitmap(table, table[i].id).IsValid());
  }
}

}  // namespace
}  // namespace ui
