/*
 * Checks the SkinResources singleton. Resource.xml is parsed once per load, and the file's error
 * is reported until the next Reset. CheckLoaded reports which start-up file failed. Bitmaps are
 * cached until the module changes, and images are read from Res/Eng. Cached fonts are keyed by
 * height, weight and underline and rebuilt when the language changes. SetLanguage accepts only
 * plain file names, TranslateCaption reads the chosen file, and the drawing helpers are checked
 * last. A change to Resource.xml takes effect only after Reset, which is why several tests call
 * it.
 */
#include "uikit/skin_resources.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>

#include "platform/ui/device_context.h"
#include "platform/ui/surface.h"
#include "skin_test_folder.h"
#include "ui_test_support.h"

namespace ui {
EmbeddedBitmapTable UikitTestBitmaps();
}

namespace {

// Returns the element's marker attribute, or "(none)" for a null element or one without a marker,
// so a failed check prints a readable value.
std::string Marker(const tinyxml2::XMLElement* element) {
  const char* marker = element ? element->Attribute("marker") : nullptr;
  return marker ? marker : "(none)";
}

TEST(SkinResourcesElements, FirstElementOfANameUnderAResourceRootOfAnyCase) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  // Of two elements named Window, the first one wins.
  EXPECT_EQ(Marker(skin.GetResourceElement("Window")), "first");
  EXPECT_NE(skin.GetResourceElement("Empty"), nullptr);
  EXPECT_EQ(skin.GetResourceElement("window"), nullptr) << "element names keep their case";
  EXPECT_EQ(skin.GetResourceElement("Missing"), nullptr);

  folder.UseSkin("lower_root.xml");
  skin.Reset();
  // After Reset, a root element named in lower case is accepted too.
  EXPECT_EQ(Marker(skin.GetResourceElement("Window")), "lower");
}

TEST(SkinResourcesElements, ABadFileGivesNothingAndSaysWhyUntilTheNextLoad) {
  struct Case {
    const char* name;
    const char* skin;   // empty: no Resource.xml at all
    const char* error;  // after the file's path
  };
  const Case cases[] = {
      {"missing file", "", " is missing"},
      {"malformed XML", "malformed.xml", ", line 4: XML_ERROR_PARSING_ELEMENT"},
      {"root of another name", "wrong_root.xml", ", line 2: the root element is not \"Resource\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkinTestFolder folder;
    // An empty skin name means no Resource.xml at all.
    if (*c.skin) {
      folder.UseSkin(c.skin);
    } else {
      folder.Remove("Resource.xml");
    }
    SkinResources& skin = SkinResources::Instance();
    EXPECT_EQ(skin.GetResourceElement("Window"), nullptr);
    // The error is the file's path followed by the reason, with the line number for parse
    // failures.
    EXPECT_EQ(skin.SkinError(), folder.Root() + "Resource.xml" + c.error);
    ASSERT_GT(skin.SetLanguage(0, "English.dat"), 0);
    // Once a language is set, CheckLoaded reports the skin's error.
    EXPECT_EQ(skin.CheckLoaded(), skin.SkinError());

    // Parsed once per load: a mended file is read at the next load, not at the next lookup.
    folder.UseSkin("renamed.xml");
    EXPECT_EQ(skin.GetResourceElement("Window"), nullptr);
    skin.Reset();
    EXPECT_EQ(Marker(skin.GetResourceElement("Window")), "second file");
    // A good load clears the error.
    EXPECT_EQ(skin.SkinError(), "");
  }
}

TEST(SkinResourcesElements, StartUpLearnsWhichOfTheProgramsFilesDidNotLoad) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  // Before SetLanguage, CheckLoaded names the missing language choice.
  EXPECT_EQ(skin.CheckLoaded(), "no language file was chosen");
  ASSERT_GT(skin.SetLanguage(0, "English.dat"), 0);
  EXPECT_EQ(skin.CheckLoaded(), "");
  EXPECT_TRUE(ConfirmSkinLoaded());

  // SetLanguage succeeds for a file that is not there; only CheckLoaded reports it.
  ASSERT_GT(skin.SetLanguage(0, "Deutsch.dat"), 0);
  EXPECT_EQ(skin.CheckLoaded(), "the language file '" + folder.Root() + "Deutsch.dat' is missing");
  ASSERT_GT(skin.SetLanguage(0, "English.dat"), 0);
  // Removing Res makes CheckLoaded report the empty picture folder even though the language file
  // is present.
  std::filesystem::remove_all(folder.Path("Res"));
  EXPECT_EQ(skin.CheckLoaded(),
            "the picture folder '" + folder.Root() + "Res/Eng' is missing or empty");
}

TEST(SkinResourcesElements, AGoodFileIsReadOnce) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  const tinyxml2::XMLElement* first = skin.GetResourceElement("Window");
  ASSERT_NE(first, nullptr);
  folder.UseSkin("renamed.xml");
  // The same pointer comes back, because the first parse is kept.
  EXPECT_EQ(skin.GetResourceElement("Window"), first) << "changes wait for the next start";
  EXPECT_EQ(Marker(first), "first");
}

TEST(SkinResourcesPictures, CachedPerTypeAndIdUntilTheModuleChanges) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  auto first = skin.LoadBitmapResource(SkinResources::kBitmapType, 204);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsValid());
  // A second load returns the very same cached object.
  EXPECT_EQ(skin.LoadBitmapResource(SkinResources::kBitmapType, 204), first) << "same object";
  EXPECT_EQ(skin.LoadBitmapResource(SkinResources::kBitmapType, 99999), nullptr);
  // A type other than kBitmapType finds nothing, even for an id that exists.
  EXPECT_EQ(skin.LoadBitmapResource(3, 204), nullptr) << "only bitmaps are embedded";

  // Switching modules empties the cache, so 204 is loaded again from the test table.
  skin.SetResourceModule(ui::UikitTestBitmaps());
  auto other = skin.LoadBitmapResource(SkinResources::kBitmapType, 204);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first) << "a new module forgets the cached pictures";
  EXPECT_EQ(other->PixelAt(1, 1), 0xFFFF0000u) << "the test module's solid red 204";
  // The old shared_ptr still holds its 100-wide picture after the cache forgot it.
  EXPECT_EQ(first->Width(), 100) << "a holder keeps its picture";
}

TEST(SkinResourcesPictures, ImageFilesFromResEng) {
  SkinTestFolder folder;
  ui::Image image = SkinResources::LoadSkinImageFile("over.png");
  EXPECT_TRUE(image.IsValid());
  EXPECT_EQ(image.PixelAt(3, 3), 0xFF28DC28u);
  EXPECT_FALSE(SkinResources::LoadSkinImageFile("absent.png").IsValid());
  // Neither an absent file nor an empty name gives a valid image.
  EXPECT_FALSE(SkinResources::LoadSkinImageFile("").IsValid());
}

TEST(SkinResourcesFonts, KeyLayout) {
  // Height goes in bits 32 and up, weight in the low 32 bits, and underline in bit 63. For
  // example, 16 and 500 give 16 x 2^32 + 500 = 68719477236.
  EXPECT_EQ(SkinResources::FontKey(16, 500, ui::Underline::No), (uint64_t{16} << 32) | 500);
  EXPECT_EQ(SkinResources::FontKey(30, 700, ui::Underline::Yes),
            (uint64_t{1} << 63) | (uint64_t{30} << 32) | 700);
}

TEST(SkinResourcesFonts, SetLanguageMakesEveryCachedFontAgainInTheNewFace) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  ui::Font before = skin.GetFont(16, 500, ui::Underline::Yes);
  EXPECT_EQ(before.Face(), "Arial");
  EXPECT_EQ(skin.GetFont(16, 500, ui::Underline::Yes), before) << "cached";

  // Japanese switches the face, and every font cached before is made again in it, with the same
  // height, weight and underline.
  ASSERT_GT(skin.SetLanguage(1, "Japanese.dat"), 0);
  EXPECT_EQ(skin.FontFace(), "Meiryo UI");
  ui::Font after = skin.GetFont(16, 500, ui::Underline::Yes);
  EXPECT_EQ(after.Face(), "Meiryo UI") << "a font cached before the switch is made again";
  EXPECT_EQ(after.Height(), 16);
  EXPECT_EQ(after.Weight(), 500);
  EXPECT_TRUE(after.IsUnderlined());
  EXPECT_EQ(skin.GetFont(20, 400, ui::Underline::No).Face(), "Meiryo UI");

  skin.SetLanguage(2, "Deutsch.dat");
  // Switching back to Deutsch returns to the Arial face.
  EXPECT_EQ(skin.GetFont(16, 500, ui::Underline::Yes).Face(), "Arial");

  // Values the key cannot hold are kept in range, so a font looks the same after a rebuild.
  ui::Font huge = skin.GetFont(5000, -3, ui::Underline::No);
  skin.SetLanguage(0, "English.dat");
  EXPECT_EQ(skin.GetFont(5000, -3, ui::Underline::No), huge);
}

TEST(SkinResourcesLanguage, SetLanguageTakesOnlyAPlainFileName) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  // An empty name returns -1 and leaves no file chosen.
  EXPECT_EQ(skin.SetLanguage(0, ""), -1);
  EXPECT_EQ(skin.LanguageFilePath(), "") << "nothing chosen yet";

  struct Case {
    const char* name;
    const char* expected;
  };
  // Any name with a separator, or "..", falls back to English.dat in the folder root.
  const Case cases[] = {
      {"Japanese.dat", "Japanese.dat"},   {"Portuguesa(Br).dat", "Portuguesa(Br).dat"},
      {"../x.dat", "English.dat"},        {"/etc/passwd", "English.dat"},
      {"sub/English.dat", "English.dat"}, {"..", "English.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected = folder.Root() + c.expected;
    // Returns the length of the full path plus one. A 10-character root with "Japanese.dat" gives
    // 22 + 1 = 23.
    EXPECT_EQ(skin.SetLanguage(0, c.name), static_cast<int32_t>(expected.size() + 1));
    EXPECT_EQ(skin.LanguageFilePath(), expected);
  }
}

TEST(SkinResourcesLanguage, TranslateCaption) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  EXPECT_EQ(skin.TranslateCaption("Hello"), "") << "no language file chosen yet";

  skin.SetLanguage(0, "English.dat");
  EXPECT_EQ(skin.TranslateCaption("Hello"), "Hello");
  EXPECT_EQ(skin.TranslateCaption("TwoLines"), "First line\nSecond line");
  // A missing key gives an empty string, and so does an empty key.
  EXPECT_EQ(skin.TranslateCaption("NotThere"), "") << "a missing key is empty, not the key";
  EXPECT_EQ(skin.TranslateCaption(""), "");

  skin.SetLanguage(1, "Japanese.dat");  // UTF-16LE with a byte-order mark
  // The UTF-16LE file is read into the same UTF-8 strings the tests compare.
  EXPECT_EQ(skin.TranslateCaption("Hello"), "こんにちは");
  EXPECT_EQ(skin.TranslateCaption("TwoLines"), "一行目\n二行目");

  skin.SetLanguage(3, "French.dat");  // not in the folder
  EXPECT_EQ(skin.TranslateCaption("Hello"), "");
  // A name that is a folder reads as no file and gives empty captions.
  skin.SetLanguage(3, "Res");  // a folder, not a file
  EXPECT_EQ(skin.TranslateCaption("Hello"), "");
}

TEST(SkinResourcesLanguage, UserTextsAreReadFromEnglishDatInEveryLanguage) {
  SkinTestFolder folder;
  folder.Write("English.dat", "[string]\nPhotoDescUser=.raw;\nPhotoDesc=.jpg;\n");
  folder.Write("Deutsch.dat", "[string]\nPhotoDescUser=.wrong;\nPhotoDesc=.jpeg;\n");
  SkinResources& skin = SkinResources::Instance();
  skin.SetLanguage(2, "Deutsch.dat");
  // PhotoDescUser comes from English.dat even while Deutsch is chosen, but PhotoDesc comes from
  // the chosen language.
  EXPECT_EQ(skin.TranslateCaption("PhotoDescUser"), ".raw;");
  EXPECT_EQ(skin.TranslateCaption("PhotoDesc"), ".jpeg;")
      << "the lists themselves are per language";
}

class SkinResourcesDrawing : public ui::testing::UiTest {};

TEST_F(SkinResourcesDrawing, DrawPictureWithAndWithoutAKeyColour) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  skin.SetResourceModule(ui::UikitTestBitmaps());
  auto framed = skin.LoadBitmapResource(SkinResources::kBitmapType, 30);  // white rim, red middle
  ASSERT_NE(framed, nullptr);

  ui::Surface surface(40, 20);
  surface.Clear(0xFF0000FF);  // blue
  ui::DeviceContext dc(surface);
  // -2 for a null context, a null image, or an image that is not valid.
  EXPECT_EQ(SkinResources::DrawPicture(nullptr, framed.get(), 0, 0, 20, 20, 0), -2);
  EXPECT_EQ(SkinResources::DrawPicture(&dc, nullptr, 0, 0, 20, 20, 0), -2);
  ui::Image failed;
  EXPECT_EQ(SkinResources::DrawPicture(&dc, &failed, 0, 0, 20, 20, 0), -2);
  // The rectangle runs from (5, 5) to (5, 20), so it has no width and gives -3.
  EXPECT_EQ(SkinResources::DrawPicture(&dc, framed.get(), 5, 5, 5, 20, 0), -3);

  // 1 when drawn. The four numbers are the left, top, right and bottom of the target, so the
  // second picture covers x 20 to 39.
  EXPECT_EQ(SkinResources::DrawPicture(&dc, framed.get(), 0, 0, 20, 20, 0), 1);
  // 0xFFFFFF as the key leaves the white rim undrawn.
  EXPECT_EQ(SkinResources::DrawPicture(&dc, framed.get(), 20, 0, 40, 20, 0xFFFFFF), 1);
  EXPECT_EQ(surface.PixelAt(1, 1), 0xFFFFFFFFu) << "no key: the rim is drawn";
  EXPECT_EQ(surface.PixelAt(10, 10), 0xFFFF0000u);
  EXPECT_EQ(surface.PixelAt(21, 1), 0xFF0000FFu) << "white key: the blue beneath shows";
  EXPECT_EQ(surface.PixelAt(30, 10), 0xFFFF0000u);
}

TEST_F(SkinResourcesDrawing, DrawSkinTextRestoresTheContext) {
  SkinTestFolder folder;
  SkinResources& skin = SkinResources::Instance();
  ui::Surface surface(200, 30);
  surface.Clear(0xFF000000);
  ui::DeviceContext dc(surface);
  ui::Font previous = dc.GetFont();
  dc.SetTextColor(0x123456);
  skin.DrawSkinText(dc, "Hello", 0xFFFFFF, 20, 700, {0, 0, 200, 30},
                    ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
  // DrawSkinText puts back the font and text colour it found on the context.
  EXPECT_EQ(dc.GetFont(), previous);
  // 0x123456 is set as 0xBBGGRR and reads back in ARGB as 0xFF563412.
  EXPECT_EQ(dc.GetTextArgb(), 0xFF563412u);
  int lit = 0;
  for (int x = 0; x < 200; ++x) {
    // Counts pixels whose low byte is over 128; on the black background only the white text can
    // pass.
    for (int y = 0; y < 30; ++y) lit += (surface.PixelAt(x, y) & 0xFF) > 128;
  }
  EXPECT_GT(lit, 20) << "the text was drawn in white";
}

TEST_F(SkinResourcesDrawing, DrawSkinImageAtItsOwnSize) {
  SkinTestFolder folder;
  ui::Image image = SkinResources::LoadSkinImageFile("normal.png");  // 20 x 20
  ui::Surface surface(50, 50);
  ui::DeviceContext dc(surface);
  // The 20 x 20 image drawn at (10, 5) covers x 10 to 29 and y 5 to 24, so (30, 25) and (9, 5)
  // keep the surface's initial 0.
  SkinResources::DrawSkinImage(image, dc, 10, 5);
  EXPECT_EQ(surface.PixelAt(10, 5), 0xFFDC2828u);
  EXPECT_EQ(surface.PixelAt(29, 24), 0xFFDC2828u);
  EXPECT_EQ(surface.PixelAt(30, 25), 0u);
  EXPECT_EQ(surface.PixelAt(9, 5), 0u);
}

}  // namespace
