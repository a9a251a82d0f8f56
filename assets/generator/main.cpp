// zz_asset_generator: draws every picture of the program from code.
//
//   zz_asset_generator OUT
//       writes OUT/Res/Eng/* (skin images), OUT/bitmaps/<id>.png (embedded pictures) and
//       OUT/desktop/zudiroroz.png (the desktop icon). `regenerate-assets` runs it on assets/.
//
// It draws pictures only. The windows themselves are drawn by the program's toolkit: the gallery
// (ctest -L screens) shows them, and the asset tests check that every text fits its place with
// the program's own text engine.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "output.h"

namespace {

bool MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) {
    std::fprintf(stderr, "zz_asset_generator: cannot create %s: %s\n", path.c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}

int Generate(const std::string& root) {
  const std::string skin = root + "/Res/Eng";
  const std::string bitmaps = root + "/bitmaps";
  const std::string desktop = root + "/desktop";
  if (!MakeFolder(skin) || !MakeFolder(bitmaps) || !MakeFolder(desktop)) {
    return 1;
  }
  zzgen::Output skinOut(skin);
  zzgen::DrawSkinImages(skinOut);
  zzgen::Output bitmapOut(bitmaps);
  zzgen::DrawBitmaps(bitmapOut);
  zzgen::Output desktopOut(desktop);
  zzgen::Canvas icon(256, 256);
  zzgen::DrawProgramIconTo(icon);
  desktopOut.Png(icon, "zudiroroz.png");
  return skinOut.Failures() + bitmapOut.Failures() + desktopOut.Failures() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") != 0) {
    return Generate(argv[1]);
  }
  std::fprintf(stderr, "usage: zz_asset_generator OUT\n");
  return 2;
}
