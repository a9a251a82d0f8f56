// Rough previews of the skin file's windows, drawn from Resource.xml, the images, the embedded
// pictures and one language file, following the item types' drawing rules closely enough to
// judge a layout. The real gallery renders through the program's own toolkit.
#pragma once

#include <string>

namespace zzgen {

// Writes one PNG per window element into `outFolder`. Returns false when the skin file cannot
// be read or a PNG cannot be written.
bool RenderPreviews(const std::string& assetsFolder, const std::string& languageFile,
                    const std::string& outFolder);

// Measures every caption and every text the code draws in a fixed place, in all six languages,
// against the room it has. Prints each text that does not fit; returns true when all fit.
bool CheckFit(const std::string& assetsFolder);

}  // namespace zzgen
