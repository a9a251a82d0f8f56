// A small animated GIF89a writer for the two loading animations. cairo writes no GIF, and the
// program's animated images are GIFs. The frames use one palette: index 0 is transparent, the
// other 255 entries are a ramp from the background colour the animation is drawn on to its ink
// colour, which is exact for one-colour artwork anti-aliased against that background.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace zzgen {

struct GifRamp {
  Rgb background;  // the colour under the animation in the program
  Rgb ink;         // the colour of the artwork
};

// Writes `frames` (all the same size) as a looping animation, `delayCs` hundredths of a second
// per frame. Pixels with alpha 0 become transparent; the others are blended over the background
// and mapped onto the ramp. Returns false when the file cannot be written.
bool WriteAnimatedGif(const std::string& path, std::vector<Canvas*> const& frames,
                      const GifRamp& ramp, int delayCs);

}  // namespace zzgen
