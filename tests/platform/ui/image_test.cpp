#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "graphics_test_util.h"
#include "platform/ui/device_context.h"

namespace ui {
namespace {

using testing::InkBounds;
using testing::SaveScreen;

constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kGreen = 0xFF00FF00;
constexpr Argb kBlue = 0xFF0000FF;
constexpr Argb kWhite = 0xFFFFFFFF;

std::string Fixture(const std::string& name) {
  return std::string(ZZ_TEST_FIXTURES) + "/graphics/" + name;
}

std::vector<char> ReadFixture(const std::string& name) {
  std::ifstream file(Fixture(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of its own under the system's temporary folder, removed at the end of the test.
struct TempFile {
  std::filesystem::path path;
  explicit TempFile(const std::vector<char>& bytes)
      : path(std::filesystem::temp_directory_path() /
             ("zz_image_test_" + std::to_string(std::random_device{}()))) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() {
    std::error_code error;
    std::filesystem::remove(path, error);
  }
};

TEST(ImageTest, DecodesStillPictures) {
  struct Case {
    const char* file;
    Argb expectedThird;  // the half-transparent blue pixel; BMP has no alpha
  } cases[] = {{"picture.png", 0x800000FF}, {"picture.bmp", kBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Image image = Image::FromFile(Fixture(c.file));
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetSize(), (Size{6, 4}));
    EXPECT_EQ(image.FrameCount(), 1);
    EXPECT_EQ(image.PixelAt(0, 0), kRed);
    EXPECT_EQ(image.PixelAt(1, 0), kWhite);
    EXPECT_EQ(image.PixelAt(2, 0), c.expectedThird);
    EXPECT_EQ(image.PixelAt(5, 3), kGreen);  // BMP rows are stored bottom-up
    EXPECT_EQ(image.PixelAt(6, 0), 0u);

    std::vector<char> bytes = ReadFixture(c.file);
    Image fromMemory = Image::FromMemory(bytes.data(), bytes.size());
    EXPECT_EQ(fromMemory.PixelAt(0, 0), kRed);
  }
}

TEST(ImageTest, AnimatedGifFramesHaveTheirDisposalApplied) {
  Image image = Image::FromFile(Fixture("animation.gif"));
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetSize(), (Size{8, 8}));
  ASSERT_EQ(image.FrameCount(), 4);
  struct Expected {
    int32_t delay;
    Argb topLeft;      // (0, 0)
    Argb inner;        // (2, 2)
    Argb bottomRight;  // (6, 6)
  } frames[] = {
      {100, kRed, kRed, kRed},
      {200, kGreen, kGreen, kRed},  // green drawn over the kept red frame
      {300, 0, 0, kBlue},           // the green quarter was cleared to transparent
      {400, 0, kWhite, kRed},       // the blue quarter was undone
  };
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    image.SelectActiveFrame(i);
    EXPECT_EQ(image.ActiveFrame(), i);
    EXPECT_EQ(image.FrameDelay(i), frames[i].delay);
    EXPECT_EQ(image.PixelAt(0, 0), frames[i].topLeft);
    EXPECT_EQ(image.PixelAt(2, 2), frames[i].inner);
    EXPECT_EQ(image.PixelAt(6, 6), frames[i].bottomRight);
  }
  image.SelectActiveFrame(4);  // out of range: ignored
  EXPECT_EQ(image.ActiveFrame(), 3);

  Image still = Image::FromFile(Fixture("still.gif"));
  EXPECT_EQ(still.FrameCount(), 1);
  EXPECT_EQ(still.PixelAt(3, 3), kBlue);
  EXPECT_EQ(still.FrameDelay(0), 0);
}

TEST(ImageTest, BadInputGivesAFailedImage) {
  std::vector<char> png = ReadFixture("picture.png");
  std::vector<char> pngGarbage(png.begin(), png.begin() + 16);
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) pngGarbage.push_back(static_cast<char>(random()));
  std::vector<char> noise;
  for (int i = 0; i < 300; ++i) noise.push_back(static_cast<char>(random()));
  // A BMP header that claims a picture of 100000 x 100000 pixels.
  std::vector<char> giantBmp = ReadFixture("picture.bmp");
  giantBmp[18] = giantBmp[22] = static_cast<char>(0xA0);
  giantBmp[19] = giantBmp[23] = static_cast<char>(0x86);
  giantBmp[20] = giantBmp[24] = 0x01;

  struct Case {
    const char* name;
    std::vector<char> bytes;
  } cases[] = {
      {"empty", {}},
      {"PNG signature, then garbage", pngGarbage},
      {"random bytes", noise},
      {"a foreign format", {'<', 's', 'v', 'g', '/', '>'}},
      {"BMP claiming a giant size", giantBmp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image = Image::FromMemory(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(image.IsValid());
    TempFile file(c.bytes);
    EXPECT_FALSE(Image::FromFile(file.path.string()).IsValid());
  }
  EXPECT_FALSE(Image::FromFile(Fixture("no such file.png")).IsValid());
  EXPECT_FALSE(Image::FromFile(Fixture("")).IsValid());  // a folder
  EXPECT_FALSE(Image::FromMemory(nullptr, 10).IsValid());

  // Failed images report nothing and draw nothing.
  Image failed;
  EXPECT_EQ(failed.GetSize(), Size{});
  EXPECT_EQ(failed.FrameCount(), 0);
  EXPECT_EQ(failed.PixelAt(0, 0), 0u);
  EXPECT_FALSE(failed.Crop({0, 0, 1, 1}).IsValid());
  EXPECT_TRUE(failed.Cells({1, 1}).empty());
  Surface surface(10, 10);
  DeviceContext dc(surface);
  dc.DrawImage(failed, Point{0, 0});
  dc.DrawImage(failed, Rect{0, 0, 10, 10});
  dc.DrawImageKeyed(failed, Rect{0, 0, 10, 10}, 0xFFFFFF);
  dc.TileImage(failed, Rect{0, 0, 10, 10}, Rect{0, 0, 1, 1});
  EXPECT_EQ(InkBounds(surface, 0), Rect{});
}

// Every cut of every fixture either decodes or fails cleanly; none may crash.
TEST(ImageTest, TruncatedFilesNeverCrash) {
  for (const char* name : {"picture.png", "picture.bmp", "still.gif", "animation.gif"}) {
    SCOPED_TRACE(name);
    std::vector<char> bytes = ReadFixture(name);
    ASSERT_FALSE(bytes.empty());
    int32_t failures = 0;
    for (size_t length = 0; length < bytes.size(); ++length) {
      Image image = Image::FromMemory(bytes.data(), length);
      failures += !image.IsValid();
      if (image.IsValid()) {
        // Whatever was decoded is a whole picture.
        EXPECT_GT(image.Width(), 0);
        EXPECT_GE(image.FrameCount(), 1);
      }
    }
    EXPECT_GT(failures, 0);
  }
}

TEST(ImageTest, DrawsAtOwnSizeScaledAndInParts) {
  Image image = Image::FromFile(Fixture("picture.png"));
  Surface surface(40, 40);
  DeviceContext dc(surface);
  dc.FillRect({0, 0, 40, 40}, Rgb(0, 0, 0));

  dc.DrawImage(image, Point{1, 2});
  EXPECT_EQ(surface.PixelAt(1, 2), kRed);
  EXPECT_EQ(surface.PixelAt(3, 2), 0xFF000080u);  // half blue blended over black
  EXPECT_EQ(InkBounds(surface, 0xFF000000), (Rect{1, 2, 7, 6}));

  dc.FillRect({0, 0, 40, 40}, Rgb(0, 0, 0));
  dc.DrawImage(image, Rect{0, 10, 24, 26});  // four times the size
  EXPECT_EQ(surface.PixelAt(0, 10), kRed);
  EXPECT_EQ(surface.PixelAt(23, 25), kGreen);
  EXPECT_EQ(InkBounds(surface, 0xFF000000), (Rect{0, 10, 24, 26}));

  // A part: the red and white pixels stretched over 20 x 10.
  dc.FillRect({0, 0, 40, 40}, Rgb(0, 0, 0));
  dc.DrawImage(image, Rect{10, 10, 30, 20}, Rect{0, 0, 2, 1});
  EXPECT_EQ(surface.PixelAt(10, 10), kRed);
  EXPECT_EQ(surface.PixelAt(29, 19), kWhite);
  EXPECT_EQ(InkBounds(surface, 0xFF000000), (Rect{10, 10, 30, 20}));
  dc.DrawImage(image, Rect{0, 0, 5, 5}, Rect{4, 0, 8, 2});  // a part beyond the picture
  EXPECT_EQ(surface.PixelAt(0, 0), 0xFF000000u);
}

TEST(ImageTest, KeyColourPixelsStayTransparent) {
  Image image = Image::FromFile(Fixture("picture.bmp"));
  Surface surface(24, 16);
  DeviceContext dc(surface);
  dc.FillRect({0, 0, 24, 16}, Rgb(10, 20, 30));
  dc.DrawImageKeyed(image, Rect{0, 0, 6, 4}, Rgb(255, 255, 255));
  EXPECT_EQ(surface.PixelAt(0, 0), kRed);
  EXPECT_EQ(surface.PixelAt(1, 0), ToArgb(Rgb(10, 20, 30)));  // the white pixel
  EXPECT_EQ(surface.PixelAt(2, 0), kBlue);

  // Scaled up, no pixel takes on the key colour (no white fringe around the hole).
  dc.DrawImageKeyed(image, Rect{0, 4, 24, 16}, Rgb(255, 255, 255));
  for (int32_t y = 4; y < 16; ++y) {
    for (int32_t x = 0; x < 24; ++x) {
      Argb pixel = surface.PixelAt(x, y);
      EXPECT_FALSE((pixel & 0xFF) > 0xF0 && ((pixel >> 8) & 0xFF) > 0xF0) << x << "," << y;
    }
  }

  Image keyed = image.WithKeyColor(Rgb(0, 255, 0));
  EXPECT_EQ(keyed.PixelAt(5, 3), 0u);
  EXPECT_EQ(keyed.PixelAt(0, 0), kRed);
  EXPECT_EQ(image.PixelAt(5, 3), kGreen);  // the original is untouched
}

TEST(ImageTest, CropCellsAndTiles) {
  Image image = Image::FromFile(Fixture("picture.png"));
  Image crop = image.Crop({1, 0, 3, 2});
  EXPECT_EQ(crop.GetSize(), (Size{2, 2}));
  EXPECT_EQ(crop.PixelAt(0, 0), kWhite);
  EXPECT_EQ(image.Crop({4, 2, 10, 10}).GetSize(), (Size{2, 2}));  // cut to the picture
  EXPECT_FALSE(image.Crop({6, 0, 8, 2}).IsValid());

  // An image list of 2-pixel frames, as the update dialog cuts its animation strip.
  std::vector<Image> cells = image.Cells({2, 4});
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].PixelAt(0, 0), kRed);
  EXPECT_EQ(cells[0].PixelAt(1, 0), kWhite);
  EXPECT_EQ(cells[1].PixelAt(0, 0), 0x800000FFu);
  EXPECT_EQ(image.Cells({4, 3}).size(), 1u);  // partial cells are left out
  EXPECT_TRUE(image.Cells({0, 3}).empty());

  // Tiling the white-blue pair over 5 x 2: W B W B W, last tile cut.
  Surface surface(10, 4);
  DeviceContext dc(surface);
  dc.FillRect({0, 0, 10, 4}, Rgb(0, 0, 0));
  dc.TileImage(image, Rect{2, 1, 7, 3}, Rect{1, 0, 3, 1});
  EXPECT_EQ(InkBounds(surface, 0xFF000000), (Rect{2, 1, 7, 3}));
  for (int32_t x = 2; x < 7; ++x) {
    Argb expected = (x - 2) % 2 == 0 ? kWhite : 0xFF000080u;
    EXPECT_EQ(surface.PixelAt(x, 1), expected) << x;
    EXPECT_EQ(surface.PixelAt(x, 2), expected) << x;
  }
}

// Pictures drawn every way: a screen to look at.
TEST(ImageTest, SampleScreen) {
  Image picture = Image::FromFile(Fixture("picture.png"));
  Image animation = Image::FromFile(Fixture("animation.gif"));
  Surface surface(300, 120);
  DeviceContext dc(surface);
  dc.FillRect({0, 0, 300, 120}, 0x2B1F18);
  dc.DrawImage(picture, Rect{10, 10, 70, 50});
  dc.DrawImageKeyed(picture, Rect{80, 10, 140, 50}, Rgb(0, 255, 0));
  dc.TileImage(picture, Rect{150, 10, 290, 50}, Rect{0, 0, 3, 1});
  for (int32_t i = 0; i < animation.FrameCount(); ++i) {
    animation.SelectActiveFrame(i);
    dc.DrawImage(animation, Rect::FromSize({10 + i * 50, 60}, {40, 40}));
  }
  SaveScreen(surface, "image_sample");
}

}  // namespace
}  // namespace ui
