/*
 * Implements the skin service. LoadSkin parses "Resource.xml" once and keeps the document for
 * GetResourceElement. LoadBitmapResource caches embedded pictures under a "type:id" key, and
 * GetFont caches fonts under a packed key that SetLanguage decodes to rebuild them in a new face.
 * SetLanguage stores the language path behind a mutex, which TranslateCaption reads through
 * LanguageFilePath. Reset clears all of this state.
 */
#include "uikit/skin_resources.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

#include "platform/fs/folder_reader.h"
#include "platform/fs/program_directory.h"
#include "platform/profile/profile.h"
#include "platform/ui/device_context.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_system.h"
#include "uikit/language_config.h"

namespace {

constexpr std::string_view kJapaneseFace = "Meiryo UI";
constexpr std::string_view kDefaultFace = "Arial";
constexpr int32_t kJapaneseLanguageId = 1;
// The font key keeps 12 bits for the height and for the weight.
constexpr int32_t kFontFieldMax = 0xFFF;

// Turns each two-character backslash-n into a line break: "a\\nb" becomes "a", a newline, then
// "b". Stepping past the inserted character keeps the scan moving forward.
std::string ReplaceLineBreaks(std::string text) {
  size_t at = 0;
  while ((at = text.find("\\n", at)) != std::string::npos) {
    text.replace(at, 2, "\n");
    ++at;
  }
  return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Only ASCII letters are folded, so "RESOURCE" matches "Resource" but any other bytes must be
  // equal.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// What tinyxml2's error text says beyond its name and line ("XMLElement name=Item"), with ": "
// before it; empty when it says nothing more.
std::string ErrorDetail(std::string_view errorText) {
  // For example, "... Line number=4: bad tag" gives ": bad tag". With no "Line number=", or no ":
  // " after it, nothing is added.
  size_t line = errorText.find("Line number=");
  size_t colon = line == std::string_view::npos ? line : errorText.find(": ", line);
  if (colon == std::string_view::npos) return {};
  return std::string(errorText.substr(colon));
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

SkinResources& SkinResources::Instance() {
  static SkinResources instance;
  return instance;
}

SkinResources::SkinResources() : resourceModule(ui::ProgramBitmaps()) {}

SkinResources::~SkinResources() = default;

const tinyxml2::XMLElement* SkinResources::GetResourceElement(std::string_view windowName) {
  ui::RequireUiThread();
  if (!LoadSkin()) return nullptr;
  std::string name(windowName);
  // The root is non-null here, because LoadSkin keeps a document only after checking its root.
  return document->RootElement()->FirstChildElement(name.c_str());
}

bool SkinResources::LoadSkin() {
  ui::RequireUiThread();
  // The flag is set before parsing, so a failed parse is not retried. Later calls return false
  // with the same skinError until Reset.
  if (skinParsed) return document != nullptr;
  skinParsed = true;
  std::string path = platform::ShippedFilesDirectory() + "Resource.xml";
  auto loaded = std::make_unique<tinyxml2::XMLDocument>();
  tinyxml2::XMLError error = loaded->LoadFile(path.c_str());
  if (error == tinyxml2::XML_ERROR_FILE_NOT_FOUND) {
    skinError = path + " is missing";
    return false;
  }
  if (error != tinyxml2::XML_SUCCESS) {
    skinError = path + ", line " + std::to_string(loaded->ErrorLineNum()) + ": " +
                loaded->ErrorName() + ErrorDetail(loaded->ErrorStr());
    return false;
  }
  const tinyxml2::XMLElement* root = loaded->RootElement();
  if (!root || !EqualsNoCase(root->Name(), "Resource")) {
    skinError = path + ", line " + std::to_string(root ? root->GetLineNum() : 1) +
                ": the root element is not \"Resource\"";
    return false;
  }
  skinError.clear();
  document = std::move(loaded);
  return true;
}

std::string SkinResources::CheckLoaded() {
  if (!LoadSkin()) return skinError;
  // The language file is checked only after the skin has loaded, and the picture folder only after
  // both, so the first failure is the one reported.
  std::string language = LanguageFilePath();
  if (language.empty()) return "no language file was chosen";
  if (std::string problem = platform::CheckLanguageFile(language); !problem.empty()) {
    return problem;
  }
  std::string pictures = platform::ShippedFilesDirectory() + "Res/Eng";
  platform::FolderReader folder;
  platform::FolderEntry entry;
  // A folder that opens but yields no first entry counts as empty.
  if (!folder.Open(pictures) || !folder.Next(entry)) {
    return "the picture folder '" + pictures + "' is missing or empty";
  }
  return {};
}

std::shared_ptr<const ui::Image> SkinResources::LoadBitmapResource(int32_t type, int32_t id) {
  ui::RequireUiThread();
  char key[32];
  // Type 2 with id 361 gives the key "2:361". The cache is looked up before the type check.
  std::snprintf(key, sizeof key, "%d:%d", type, id);
  if (auto cached = pictureCache.find(key); cached != pictureCache.end()) return cached->second;
  if (type != kBitmapType) return nullptr;
  ui::Image picture = ui::LoadEmbeddedBitmap(resourceModule, id);
  // A failed decode returns before the cache insert, so the next call tries to decode again.
  if (!picture.IsValid()) return nullptr;
  auto shared = std::make_shared<const ui::Image>(std::move(picture));
  pictureCache.emplace(key, shared);
  return shared;
}

void SkinResources::SetResourceModule(ui::EmbeddedBitmapTable table) {
  ui::RequireUiThread();
  pictureCache.clear();
  resourceModule = table;
}

ui::Image SkinResources::LoadSkinImageFile(std::string_view fileName) {
  if (fileName.empty()) return ui::Image();
  return ui::Image::FromFile(platform::ShippedFilesDirectory() + "Res/Eng/" +
                             std::string(fileName));
}

uint64_t SkinResources::FontKey(int32_t height, int32_t weight, ui::Underline underline) {
  // The weight fills the low bits and the height starts at bit 32. Height 17 and weight 100 with
  // no underline give 0x0000001100000064.
  return static_cast<uint64_t>(static_cast<uint32_t>(weight)) |
         (static_cast<uint64_t>(static_cast<uint32_t>(height)) << 32) |
         (static_cast<uint64_t>(underline == ui::Underline::Yes ? 1 : 0) << 63);
}

ui::Font SkinResources::GetFont(int32_t height, int32_t weight, ui::Underline underline) {
  ui::RequireUiThread();
  // Out-of-range values would not survive the rebuild in SetLanguage, which reads the height
  // and weight back from the key; keeping them in range gives the same font before and after.
  height = std::clamp(height, 0, kFontFieldMax);
  weight = std::clamp(weight, 0, kFontFieldMax);
  uint64_t key = FontKey(height, weight, underline);
  auto found = fontCache.find(key);
  if (found != fontCache.end()) return found->second;
  // On a miss the font is built in the current face and stored. The face is not part of the key,
  // which is why SetLanguage rebuilds every cached font.
  ui::Font font(fontFace, height, weight, underline);
  fontCache.emplace(key, font);
  return font;
}

int32_t SkinResources::SetLanguage(int32_t languageId, std::string_view fileName) {
  ui::RequireUiThread();
  // An empty name returns before any change, leaving the face, the fonts and the path as they
  // were.
  if (fileName.empty()) return -1;
  fontFace = std::string(languageId == kJapaneseLanguageId ? kJapaneseFace : kDefaultFace);
  // Each entry is rebuilt in place under its unchanged key, with the height, weight and underline
  // decoded back from that key.
  for (auto& [key, font] : fontCache) {
    auto weight = static_cast<int32_t>(key & kFontFieldMax);
    auto height = static_cast<int32_t>((key >> 32) & kFontFieldMax);
    bool underline = (key >> 63) != 0;
    font = ui::Font(fontFace, height, weight, underline ? ui::Underline::Yes : ui::Underline::No);
  }
  std::string name(fileName);
  if (!platform::IsPlainFileName(name)) name = std::string(kDefaultLanguageFile);
  std::string path = platform::ShippedFilesDirectory() + name;
  // The length counts one extra byte, so a 20-character path returns 21.
  auto length = static_cast<int32_t>(path.size() + 1);
  // Only the path is guarded; the face and the font cache are touched on the UI thread alone.
  std::lock_guard lock(languageMutex);
  languageFile = std::move(path);
  return length;
}

std::string SkinResources::TranslateCaption(std::string_view key) const {
  if (key.empty()) return {};
  if (EndsWith(key, "User")) return TranslateUserCaption(key);
  std::string path = LanguageFilePath();
  // Before the first SetLanguage the path is empty, so every caption is empty.
  if (path.empty()) return {};
  // The path is copied under the lock and the file is read outside it, so a language switch is not
  // held up by this read.
  return ReplaceLineBreaks(platform::ReadProfileString(path, "string", key));
}

std::string SkinResources::TranslateUserCaption(std::string_view key) const {
  if (key.empty()) return {};
  return ReplaceLineBreaks(UserTextFile().ReadString("string", key));
}

std::string SkinResources::LanguageFilePath() const {
  std::lock_guard lock(languageMutex);
  return languageFile;
}

void SkinResources::Reset() {
  ui::RequireUiThread();
  // The document and skinParsed are cleared together, so the next LoadSkin parses the file again.
  document.reset();
  skinParsed = false;
  skinError.clear();
  fontCache.clear();
  pictureCache.clear();
  resourceModule = ui::ProgramBitmaps();
  fontFace = std::string(kDefaultFace);
  std::lock_guard lock(languageMutex);
  languageFile.clear();
}

int32_t SkinResources::DrawPicture(ui::DeviceContext* dc, const ui::Image* picture, int32_t left,
                                   int32_t top, int32_t right, int32_t bottom,
                                   ui::ColorRef keyColor) {
  // A picture that failed to load counts as missing and gives -2; this is checked before the
  // rectangle.
  if (!dc || !picture || !picture->IsValid()) return -2;
  ui::Rect rect{left, top, right, bottom};
  if (rect.IsEmpty()) return -3;
  // Key colour 0 means no key at all, so pure black cannot be keyed out.
  if (keyColor == 0) {
    dc->DrawImage(*picture, rect);
  } else {
    dc->DrawImageKeyed(*picture, rect, keyColor);
  }
  return 1;
}

void SkinResources::DrawSkinImage(const ui::Image& image, ui::DeviceContext& dc, int32_t x,
                                  int32_t y) {
  dc.DrawImage(image, ui::Point{x, y});
}

void SkinResources::DrawSkinText(ui::DeviceContext& dc, std::string_view text, ui::ColorRef color,
                                 int32_t height, int32_t weight, const ui::Rect& rect,
                                 uint32_t format) {
  ui::FontScope scope(dc, GetFont(height, weight, ui::Underline::No), color);
  dc.DrawText(text, rect, format);
}

bool ConfirmSkinLoaded() {
  std::string problem = SkinResources::Instance().CheckLoaded();
  if (problem.empty()) return true;
  // English: the language file may be what is broken.
  std::string message = "Zudiroroz cannot start: " + problem + ". Please reinstall the program.";
  // The problem is written to stderr as well as shown in the box.
  std::fprintf(stderr, "zudiroroz: %s\n", message.c_str());
  ui::ShowPlainMessageBox("Zudiroroz", message, ui::MessageBoxIcon::Error);
  return false;
}
