#pragma once

#include <array>
#include <memory>

#include "platform/ui/image.h"
#include "uikit/ui_item.h"

namespace tinyxml2 {
class XMLElement;
}

namespace UiCtrl {

// The four pictures of an item's states, in ItemState order: normal, over, click, disable.
using StateBitmaps = std::array<std::shared_ptr<const ui::Image>, 4>;
using StateImages = std::array<ui::Image, 4>;

// "normal", "over", "click", "disable" of an element as embedded bitmap ids (cached pictures;
// a missing or unknown id gives null).
StateBitmaps LoadStateBitmaps(const tinyxml2::XMLElement& element);
// The same attributes as image files of Res/Eng.
StateImages LoadStateImages(const tinyxml2::XMLElement& element);

// The picture for a state, where a disabled item shows its disable picture also when the window
// left it normal or hovered.
size_t StatePictureIndex(ItemState state, bool enabled);

}  // namespace UiCtrl
