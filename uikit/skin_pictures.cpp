/*
 * Loads the four state pictures of a skin element, either as cached embedded bitmaps or as image
 * files. It also maps an item's state to the index of the picture to draw.
 */
#include "uikit/skin_pictures.h"

#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

namespace {

constexpr const char* kStateAttributes[4] = {"normal", "over", "click", "disable"};

}  // namespace

StateBitmaps LoadStateBitmaps(const tinyxml2::XMLElement& element) {
  StateBitmaps pictures;
  for (size_t i = 0; i < pictures.size(); ++i) {
    int32_t id = ReadIntAttribute(element, kStateAttributes[i]);
    // An id of 0, whether written so, missing or not a number, leaves the slot null without any
    // lookup.
    if (id != 0) {
      pictures[i] = SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, id);
    }
  }
  return pictures;
}

StateImages LoadStateImages(const tinyxml2::XMLElement& element) {
  StateImages images;
  for (size_t i = 0; i < images.size(); ++i) {
    images[i] = SkinResources::LoadSkinImageFile(ReadTextAttribute(element, kStateAttributes[i]));
  }
  return images;
}

size_t StatePictureIndex(ItemState state, bool enabled) {
  // A disabled hovered item gets the Disable slot, while a disabled clicked item keeps its Click
  // picture.
  if (!enabled && (state == ItemState::Normal || state == ItemState::Over)) {
    return static_cast<size_t>(ItemState::Disable);
  }
  return static_cast<size_t>(state);
}

}  // namespace UiCtrl
