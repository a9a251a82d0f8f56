#include "preview.h"

namespace zzgen {

bool RenderPreviews(const std::string&, const std::string&, const std::string&) { return false; }

}  // namespace zzgen
