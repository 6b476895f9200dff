// Finds the font file for the game's Chinese texts.
#pragma once

#include <string>

namespace engine {

struct FontFile {
  std::string path;
  int index = 0;  // face within a collection (.ttc)
};

class FontLocator {
 public:
  // `chosen` when not empty (it must be a readable file), else the installed font that
  // fontconfig matches to "WenQuanYi Micro Hei" or to Chinese, provided it has Chinese
  // characters. On failure returns an empty path and sets `error` to a one-line reason.
  static FontFile Find(const std::string& chosen, std::string& error);
};

}  // namespace engine
