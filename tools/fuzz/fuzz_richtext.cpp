// Rich texts (tags for bold, italics, size and colour) as the text layout reads them, the icon tags of the
// chat messages and the typewriter's visible prefixes, on the game's own font.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzPlatform.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Text.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "ui/text/EmojiMessage.h"

// Setup runs once and registers the font as "ui" in the shared font set; every case of up to 4096
// bytes is then measured and laid out with that set, and parsed and typed out as a message. A
// missing font aborts the process before a case can run without it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  chalk::fuzz::InstallPlatform();
  const std::string folder = std::getenv("CHALK_BUNDLES") ? std::getenv("CHALK_BUNDLES") : CHALK_BUNDLE_DIR;
  chalk::Bundle* resources = chalk::Assets::Instance().Mount(folder + "/resources.zip", "resources");
  // A bundle that does not mount leaves bytes empty, as a missing entry does, so both end at the
  // null font check below.
  auto bytes = resources ? resources->ReadBytes("fonts/LXGWWenKai-Regular.ttf") : std::nullopt;
  std::string why;
  auto font = bytes ? chalk::Font::Load(std::move(*bytes), "", &why) : nullptr;
  if (!font) {
    std::fprintf(stderr, "no font in %s/resources.zip: build the bundles first\n", folder.c_str());
    std::abort();
  }
  chalk::Text::Fonts().Add("ui", font);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  chalk::TextStyle style;
  style.rich = true;
  // The length's parity picks the mode without using up input: 12 bytes turn best fit on, 13 turn
  // it off.
  style.best_fit = size % 2 == 0;
  (void)chalk::MeasureText(text, style, chalk::Text::Fonts(), 300);
  (void)chalk::TextLayout::Build(text, style, {300, 120}, chalk::Text::Fonts(), nullptr);
  (void)chalk::EmojiMessage::Parse(text);
  for (int visible : {0, 1, 3, 17, 1000}) (void)chalk::MessageForWritter::VisiblePrefix(text, visible);
  chalk::MessageForWritter writer(text);
  writer.Init(40, 0);
  // At most 50 updates of 0.1, 5 in all, so a long text cannot hold up the run.
  for (int frame = 0; frame < 50 && !writer._isComplete; ++frame) (void)writer.Update(0.1f);
  return 0;
}
