#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/embedded_bitmaps.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace ui {
class DeviceContext;
}

// The one service every skinned window takes its look from: the skin file "Resource.xml"
// shipped with the program, the pictures compiled into the program, the images of "Res/Eng", the
// font cache and the translation of captions through the current language file.
//
// Lookups never fail loudly: a missing element, picture, image or key gives an empty result and
// the window simply draws less. A broken install is caught once, at start-up, instead:
// CheckLoaded names the file that did not load, and start-up says so and ends
// (ConfirmSkinLoaded). UI thread only (other threads abort), except TranslateCaption and
// LanguageFilePath, which the scan thread may call while it loads the category lists.
class SkinResources {
 public:
  // Resource type of an embedded bitmap.
  static constexpr int32_t kBitmapType = 2;
  // The language file used when the configured name is empty or not a plain file name.
  static constexpr std::string_view kDefaultLanguageFile = "English.dat";

  // The process-wide instance, made on first use.
  static SkinResources& Instance();

  SkinResources();
  ~SkinResources();
  SkinResources(const SkinResources&) = delete;
  SkinResources& operator=(const SkinResources&) = delete;

  // The first child element of the skin file's root whose name is `windowName` (exact case), or
  // null. The file is the shipped "Resource.xml" (ShippedFilesDirectory()); its root must be
  // named "Resource" (any case). It is parsed once per load (LoadSkin): a good file is kept for the
  // life of the process, so the element stays valid; a file that is missing, malformed or has
  // another root gives null for every name, and SkinError() says why.
  const tinyxml2::XMLElement* GetResourceElement(std::string_view windowName);
  // Parses "Resource.xml" unless it was parsed since the start (or the last Reset). True when
  // the skin is loaded.
  bool LoadSkin();
  // Empty while the skin is loaded or not tried yet; otherwise one line naming the file, the
  // line and tinyxml2's error ("/opt/zudiroroz/Resource.xml, line 4:
  // XML_ERROR_PARSING_ELEMENT").
  const std::string& SkinError() const { return skinError; }
  // What start-up asks before it shows a window: empty when the skin file, the language file of
  // the last SetLanguage and the picture folder "Res/Eng" all loaded; otherwise one line naming
  // the first that did not, as SkinError and platform::CheckLanguageFile word it.
  std::string CheckLoaded();

  // Picture `id` of resource type `type` (only kBitmapType exists) from the embedded pictures:
  // shared and cached, so a second call returns the same object. Null when the id is missing or
  // the picture does not decode; a failure is not cached.
  std::shared_ptr<const ui::Image> LoadBitmapResource(int32_t type, int32_t id);

  // Switches the table of embedded pictures that LoadBitmapResource searches (the program's own
  // by default) and forgets every cached picture, since ids now name other pictures.
  void SetResourceModule(ui::EmbeddedBitmapTable table);

  // The image file `fileName` of the shipped folder "Res/Eng", decoded afresh; the
  // caller owns it. A missing or undecodable file gives a failed image, which draws nothing.
  static ui::Image LoadSkinImageFile(std::string_view fileName);

  // The cached font of the current face at `height` pixels, `weight` (100 to 900) and
  // `underline`. Heights and weights are kept within 0 to 4095, the room the cache key has.
  ui::Font GetFont(int32_t height, int32_t weight, ui::Underline underline);

  // Makes `fileName` (a shipped file) the language file and the face "Meiryo UI" when
  // `languageId` is 1 (Japanese), "Arial" otherwise; every cached font is made again in the new
  // face. Only a plain file name is taken: a name that would leave the shipped folder ("../x",
  // "/etc/x") gives kDefaultLanguageFile. Returns -1 (and changes nothing) when `fileName` is
  // empty, else the length of the stored path plus one.
  int32_t SetLanguage(int32_t languageId, std::string_view fileName);

  // The text of `key` in section "string" of the language file, with every backslash-n turned
  // into a line break. Empty when the key, the file or the key's value is missing. Keys ending
  // in "User" are the user's own texts, which are stored in UserTextFile() whatever the
  // language (language_config.h): they are read from there. Any thread.
  std::string TranslateCaption(std::string_view key) const;
  // The user's own text under `key` in UserTextFile(), with the same line breaks. Any
  // thread.
  std::string TranslateUserCaption(std::string_view key) const;

  // The current language file's full path, empty before the first SetLanguage. Any thread.
  std::string LanguageFilePath() const;
  // "Arial" or "Meiryo UI".
  const std::string& FontFace() const { return fontFace; }

  // Forgets the skin document, both caches, the language and the face, as at start. For tests
  // that point the program folder somewhere else.
  void Reset();

  // Draws `picture` scaled into (left, top)-(right, bottom). With `keyColor` 0 every pixel is
  // drawn; with another key the pixels of that colour are left out, so what is beneath shows
  // through. Returns 1 when drawn, -2 when the context or the picture is missing (or failed to
  // load), -3 when the rectangle is empty.
  static int32_t DrawPicture(ui::DeviceContext* dc, const ui::Image* picture, int32_t left,
                             int32_t top, int32_t right, int32_t bottom, ui::ColorRef keyColor);
  // Draws `image` at its own size with its top-left corner at (x, y).
  static void DrawSkinImage(const ui::Image& image, ui::DeviceContext& dc, int32_t x, int32_t y);
  // Draws `text` in `color` with the cached font of `height` and `weight`, placed in `rect` by
  // the DT_* `format` flags; the context's font and text colour are restored afterwards.
  void DrawSkinText(ui::DeviceContext& dc, std::string_view text, ui::ColorRef color,
                    int32_t height, int32_t weight, const ui::Rect& rect, uint32_t format);

  // The 64-bit key of the font cache: the weight in the low 32 bits, the height from bit 32
  // and the underline flag in bit 63.
  static uint64_t FontKey(int32_t height, int32_t weight, ui::Underline underline);

 private:
  // The parsed skin file; null until a good file was read.
  std::unique_ptr<tinyxml2::XMLDocument> document;
  bool skinParsed = false;  // LoadSkin ran since the start or the last Reset
  std::string skinError;
  std::map<uint64_t, ui::Font> fontCache;
  std::map<std::string, std::shared_ptr<const ui::Image>> pictureCache;
  ui::EmbeddedBitmapTable resourceModule;
  std::string fontFace = "Arial";
  // Guards languageFile: the scan thread reads it while the menu may switch the language.
  mutable std::mutex languageMutex;
  std::string languageFile;  // empty: no language chosen yet, every caption is empty
};

// Start-up's check of the program's own files (SkinResources::CheckLoaded, after SetLanguage):
// true when they loaded. Otherwise it writes the problem to stderr, shows it in one plain
// message box, and returns false; the program then exits with 1 rather than show an empty
// window. UI thread.
bool ConfirmSkinLoaded();
