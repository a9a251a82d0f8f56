// The committed pictures are the generator's output: redrawing them must give the same pixels,
// so a picture edited by hand (or a generator change without `regenerate-assets`) is caught.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "asset_files.h"
#include "tests/engine/temp_tree.h"

namespace zztest {
namespace {

namespace fs = std::filesystem;

// Gives the command's exit status through the shell. It gives -1 when the command did not exit
// normally, for example when a signal ended it, so a crash never looks like status 0.
int RunCommand(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep a path with spaces as one shell word.
std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

// Lists only the regular files directly in `folder`, without recursing. The error-code overload is
// used, so a missing or unreadable folder gives an empty set instead of throwing.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  return names;
}

// Empty when both PNGs decode to the same size and the same pixels, else what differs.
std::string ComparePng(const std::string& expected, const std::string& actual) {
  // On failure cairo still returns a surface that carries an error status. The status check below
  // catches it, and both surfaces are destroyed at the end whichever branch ran.
  cairo_surface_t* a = cairo_image_surface_create_from_png(expected.c_str());
  cairo_surface_t* b = cairo_image_surface_create_from_png(actual.c_str());
  std::string problem;
  if (cairo_surface_status(a) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(b) != CAIRO_STATUS_SUCCESS) {
    problem = "cannot decode";
  } else if (cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
             cairo_image_surface_get_height(a) != cairo_image_surface_get_height(b)) {
    problem = "size differs";
  } else {
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      // Each row starts at its own surface's stride, because the two strides need not match even
      // when the widths do.
      const unsigned char* rowA =
          cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
      const unsigned char* rowB =
          cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
      // Only the first width × 4 bytes of a row are pixels; any padding up to the stride is
      // skipped. A pixel counts once however many of its channels differ, so a 2 × 1 picture with
      // one changed alpha byte gives "1 pixels differ".
      for (int x = 0; x < width * 4; x += 4) {
        differing += std::memcmp(rowA + x, rowB + x, 4) != 0;
      }
    }
    if (differing != 0) problem = std::to_string(differing) + " pixels differ";
  }
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
  return problem;
}

// Regenerates every picture into a fresh temporary tree, then compares each of the three folders
// with the committed ones.
TEST(Generator, ReproducesEveryCommittedPicture) {
  TempTree out;
  ASSERT_FALSE(out.Root().empty());
  ASSERT_EQ(RunCommand(Quote(ZZ_ASSET_GENERATOR) + " " + Quote(out.Root())), 0);
  for (const char* folder : {"Res/Eng", "bitmaps", "desktop"}) {
    SCOPED_TRACE(folder);
    const std::string committed = AssetsDir() + "/" + folder;
    const std::string drawn = out.Path(folder);
    std::set<std::string> pictures;
    // Only committed .png and .gif files count, while every drawn file counts. An extra output
    // file therefore shows up as a mismatch of the two sets.
    for (const std::string& name : FilesIn(committed)) {
      if (name.ends_with(".png") || name.ends_with(".gif")) pictures.insert(name);
    }
    std::set<std::string> drawnPictures;
    for (const std::string& name : FilesIn(drawn)) drawnPictures.insert(name);
    EXPECT_EQ(pictures, drawnPictures) << "run the regenerate-assets target";
    for (const std::string& name : pictures) {
      SCOPED_TRACE(name);
      // A picture missing from the output was already reported by the set comparison. Skipping it
      // avoids a second failure from reading a file that is not there.
      if (!drawnPictures.count(name)) continue;
      // GIFs must match byte for byte. PNGs are compared by decoded pixels, so a different
      // compression of the same image still passes.
      if (name.ends_with(".gif")) {
        EXPECT_EQ(ReadFile(committed + "/" + name), ReadFile(drawn + "/" + name));
      } else {
        EXPECT_EQ(ComparePng(committed + "/" + name, drawn + "/" + name), "");
      }
    }
  }
}

TEST(Pictures, UpdateAnimationStripIsMaskedByPureWhite) {
  // The update check cuts picture 347 into 12 frames of 30 x 30 with white as the mask colour:
  // around each frame's spinner every pixel must be pure white, and the spinner itself must show.
  cairo_surface_t* strip =
      cairo_image_surface_create_from_png((AssetsDir() + "/bitmaps/347.png").c_str());
  ASSERT_EQ(cairo_surface_status(strip), CAIRO_STATUS_SUCCESS);
  // 360 is 12 frames × 30 pixels.
  ASSERT_EQ(cairo_image_surface_get_width(strip), 360);
  const unsigned char* data = cairo_image_surface_get_data(strip);
  const int stride = cairo_image_surface_get_stride(strip);
  auto isWhite = [&](int x, int y) {
    // Reads one 4-byte pixel in native order. In cairo's premultiplied ARGB, all bits set is
    // opaque white.
    uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    return pixel == 0xFFFFFFFFu;
  };
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    const int left = frame * 30;
    // The four corners of each frame are (left, 0), (left, 29), (left + 29, 0) and (left + 29,
    // 29); for frame 11 that is x 330 and 359.
    for (int corner : {0, 29}) {
      EXPECT_TRUE(isWhite(left + corner, 0));
      EXPECT_TRUE(isWhite(left + corner, 29));
    }
    int shown = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 30; ++x) shown += !isWhite(left + x, y);
    }
    // More than 60 of the frame's 900 pixels must be non-white, so a blank frame fails.
    EXPECT_GT(shown, 60);
  }
  cairo_surface_destroy(strip);
}

}  // namespace
}  // namespace zztest
