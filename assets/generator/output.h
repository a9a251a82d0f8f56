// Where the generator writes, and what it reports.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "gif_writer.h"

namespace zzgen {

class Output {
 public:
  explicit Output(std::string folder) : folder(std::move(folder)) {}

  void Png(Canvas& canvas, const std::string& name) {
    Record(canvas.SavePng(folder + "/" + name), name);
  }
  void Gif(const std::string& name, const std::vector<Canvas*>& frames, const GifRamp& ramp,
           int delayCs) {
    Record(WriteAnimatedGif(folder + "/" + name, frames, ramp, delayCs), name);
  }
  int Failures() const { return failures; }

 private:
  void Record(bool ok, const std::string& name) {
    if (!ok) {
      std::fprintf(stderr, "zz_asset_generator: cannot write %s/%s\n", folder.c_str(),
                   name.c_str());
      ++failures;
    }
  }

  std::string folder;
  int failures = 0;
};

// Res/Eng: every image file the program and the skin file name.
void DrawSkinImages(Output& out);
// bitmaps/<id>.png: every picture compiled into the program.
void DrawBitmaps(Output& out);
// The program icon, scaled to the canvas (the desktop icon and picture 128).
void DrawProgramIconTo(Canvas& c);

}  // namespace zzgen
