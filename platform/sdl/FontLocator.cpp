// Font lookup through fontconfig, checked for Chinese coverage.
#include "platform/sdl/FontLocator.h"

#include <filesystem>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

#ifndef __EMSCRIPTEN__
namespace {

// Matches a pattern and returns the file only if the face covers '你' (U+4F60).
FontFile Match(FcConfig* config, const char* family, const char* lang) {
  FontFile out;
  FcPattern* pattern = FcPatternCreate();
  if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  // The configuration's rules and then the defaults must fill in the pattern before FcFontMatch,
  // which expects both steps done.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig returns the nearest font even when none has the family or language asked for, so a
  // match alone proves nothing; the character test below decides.
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, 0x4F60)) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The file name belongs to the match, so it is copied before the pattern is destroyed.
      out.path = reinterpret_cast<const char*>(file);
      out.index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return out;
}

}  // namespace
#endif

FontFile FontLocator::Find(const std::string& chosen, std::string& error) {
  if (!chosen.empty()) {
    // With an error code the check does not throw; a missing path and a directory both end in the
    // error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chosen, ec)) {
      error = "font file " + chosen + " not found";
      return {};
    }
    return {chosen, 0};
  }
#ifdef __EMSCRIPTEN__
  // The page has no fontconfig; it packs its font and names it with --font.
  error = "no font given; the page passes its packed font with --font FILE";
  return {};
#else
  // This configuration belongs to the caller, so it is destroyed below, after both matches have
  // used it.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    error = "fontconfig could not be initialised; pass a font with --font FILE";
    return {};
  }
  FontFile found = Match(config, "WenQuanYi Micro Hei", "zh-cn");
  // Without a family the language alone steers the match, for when the nearest font to the first
  // request lacks the character.
  if (found.path.empty()) found = Match(config, nullptr, "zh-cn");
  FcConfigDestroy(config);
  if (found.path.empty())
    error = "no font with Chinese characters found; install fonts-wqy-microhei or pass --font FILE";
  return found;
#endif
}

}  // namespace engine
