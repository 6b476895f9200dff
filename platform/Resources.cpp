// Shipped resources: text files, PNG sprites and WAV/OGG clips under one root, cached by path.
#include "platform/Resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Finds files under one root and returns text, or shared sprite and clip records that hold a path
// and measurements rather than decoded pixels or sound. Loaded sprites and clips are cached by
// absolute, normalised path, so repeated loads share one object, and changing the root does not
// empty the caches. The root, caches, expected list and observer are statics without a lock, so
// calls must not overlap across threads. Set the root, the observer and the expected files before
// the loads that rely on them.
std::string& RootSlot() {
  static std::string root;
  return root;
}

std::map<std::string, SpritePtr>& SpriteCache() {
  static std::map<std::string, SpritePtr> cache;
  return cache;
}

std::map<std::string, AudioClipPtr>& ClipCache() {
  static std::map<std::string, AudioClipPtr> cache;
  return cache;
}

std::vector<std::string>& Expected() {
  static std::vector<std::string> files;
  return files;
}

std::function<void(const std::string&)>& Observer() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

// Tells the observer that `file` (under the root) is read.
void NoteRead(const fs::path& file) {
  // Both sides are made absolute and normalised because lexically_relative compares them element
  // by element without touching the disk. Root "resources" and file "resources/a/b.png" give
  // "a/b.png".
  if (Observer()) Observer()(fs::absolute(file).lexically_normal().lexically_relative(fs::absolute(Resources::Root()).lexically_normal()).generic_string());
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The file's first `maxBytes` bytes (all of a shorter one), never more in memory.
std::optional<std::string> ReadAll(const fs::path& p, std::size_t maxBytes = SIZE_MAX) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char chunk[1 << 16];
  while (text.size() < maxBytes && in) {
    // Asks for no more than is still allowed: with maxBytes 100000 the first read takes 65536
    // bytes and the second at most 34464.
    in.read(chunk, std::streamsize(std::min(sizeof chunk, maxBytes - text.size())));
    text.append(chunk, std::size_t(in.gcount()));
  }
  // Reaching the end of the file sets eof and fail but not bad, so only a real read error loses
  // the text.
  if (in.bad()) return std::nullopt;
  return text;
}

// The top byte is widened before its shift, since 128 or more shifted by 24 does not fit a signed
// int.
std::uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

SpritePtr SpriteFromFile(const fs::path& file) {
  NoteRead(file);
  const std::string key = fs::absolute(file).lexically_normal().string();
  auto& cache = SpriteCache();
  // The observer has been told by now, so it hears of cache hits too. Failures are not cached: a
  // bad file is examined and logged again on the next load.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto size = PngSize(key);
  if (!size) {
    std::cerr << "sprite " << key << " skipped: not a PNG file\n";
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->name = file.stem().string();
  s->path = key;
  s->width = size->first;
  s->height = size->second;
  cache[key] = s;
  return s;
}

}  // namespace

void Resources::SetRoot(std::string root) { RootSlot() = std::move(root); }

const std::string& Resources::Root() {
  std::string& root = RootSlot();
  // Worked out on first need and then kept: a root from SetRoot wins, then the environment
  // variable, then "resources" beside the executable, or in the working directory when the link
  // cannot be read.
  if (root.empty()) {
    if (const char* env = std::getenv("PILLARS_RESOURCES"); env && *env) {
      root = env;
    } else {
      std::error_code ec;
      const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
      root = ec ? std::string("resources") : (exe.parent_path() / "resources").string();
    }
  }
  return root;
}

std::optional<std::string> Resources::LoadText(const std::string& path, std::size_t maxBytes) {
  const fs::path base = fs::path(Root()) / path;
  for (const char* ext : {".json", ".txt", ""}) {
    fs::path p = base;
    // Appends instead of replacing an extension, so "level.1" tries "level.1.json", then
    // "level.1.txt", then the bare name.
    p += ext;
    if (IsFile(p)) {
      NoteRead(p);
      return ReadAll(p, maxBytes);
    }
  }
  return std::nullopt;
}

std::vector<SpritePtr> Resources::LoadAllSprites(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder sets ec, so the loop never starts and the result is empty instead of an
  // exception.
  for (fs::directory_iterator it(fs::path(Root()) / folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".png" && IsFile(it->path())) files.push_back(it->path());
  // Directory order is unspecified, so sorting makes the result repeatable. Names compare as text:
  // "10.png" comes before "2.png".
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<SpritePtr> out;
  for (const fs::path& f : files)
    if (SpritePtr s = SpriteFromFile(f)) out.push_back(s);
  return out;
}

SpritePtr Resources::LoadSprite(const std::string& path) {
  fs::path p = fs::path(Root()) / path;
  if (p.extension() != ".png") p += ".png";
  return IsFile(p) ? SpriteFromFile(p) : nullptr;
}

AudioClipPtr Resources::LoadClip(const std::string& path) {
  const fs::path base = fs::path(Root()) / path;
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path p = base;
    p += ext;
    if (!IsFile(p)) continue;
    NoteRead(p);
    const std::string key = fs::absolute(p).lexically_normal().string();
    auto& cache = ClipCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const auto length = std::string(ext) == ".wav" ? WavLength(key) : OggLength(key);
    if (!length) {
      std::cerr << "clip " << key << " skipped: unreadable audio file\n";
      return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = p.stem().string();
    clip->path = key;
    clip->length = *length;
    // Only an OGG longer than kEffectSeconds is streamed; a WAV is not, whatever its length.
    clip->streamed = std::string(ext) == ".ogg" && *length > kEffectSeconds;
    cache[key] = clip;
    return clip;
  }
  const std::string later = fs::path(path + ".ogg").lexically_normal().generic_string();
  // Entries must match this form exactly: relative to the root, with forward slashes and ".ogg".
  if (std::find(Expected().begin(), Expected().end(), later) == Expected().end()) return nullptr;
  fs::path p = base;
  p += ".ogg";
  // Stands for an announced file that is not there yet. Its length is left unset and it is not
  // cached, so a load after the file arrives measures it.
  auto clip = std::make_shared<AudioClip>();
  clip->name = p.stem().string();
  clip->path = fs::absolute(p).lexically_normal().string();
  clip->streamed = true;
  return clip;
}

void Resources::ExpectLater(std::vector<std::string> files) { Expected() = std::move(files); }

void Resources::OnFileRead(std::function<void(const std::string&)> observer) { Observer() = std::move(observer); }

std::optional<std::pair<int, int>> PngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24];
  // 24 bytes reach through the signature, the first chunk's length and type, and the width at 16
  // and height at 20, both big-endian.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return std::nullopt;
  auto be = [&](int at) { return std::uint32_t(h[at]) << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
  const std::uint32_t w = be(16), hgt = be(20);
  // The upper bound keeps both casts to int in range.
  if (w == 0 || hgt == 0 || w > 0x7fffffff || hgt > 0x7fffffff) return std::nullopt;
  return std::pair<int, int>(int(w), int(hgt));
}

std::optional<double> WavLength(const std::string& file) {
  const auto data = ReadAll(file);
  if (!data || data->size() < 12) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(data->data());
  const std::size_t n = data->size();
  if (data->compare(0, 4, "RIFF") != 0 || data->compare(8, 4, "WAVE") != 0) return std::nullopt;
  std::uint32_t rate = 0, channels = 0, bits = 0;
  std::size_t at = 12;
  while (at + 8 <= n) {
    const std::string id = data->substr(at, 4);
    const std::size_t size = Le32(p + at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= n) {
      channels = Le16(p + body + 2);
      rate = Le32(p + body + 4);
      bits = Le16(p + body + 14);
    } else if (id == "data") {
      if (!rate || !channels || !bits) return std::nullopt;
      const std::size_t bytes = std::min(size, n - body);  // a truncated file plays what it has
      // At 44100 Hz, 2 channels and 16 bits a second takes 176400 bytes, so 88200 bytes last 0.5
      // s.
      return double(bytes) / (double(rate) * channels * (bits / 8.0));
    }
    if (size > n - body) return std::nullopt;
    // Chunks are padded to an even size: a body of 5 bytes moves on by 6.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<double> OggLength(const std::string& file) {
  const auto data = ReadAll(file);
  if (!data) return std::nullopt;
  const std::string& d = *data;
  const auto* p = reinterpret_cast<const unsigned char*>(d.data());
  double rate = 0, preSkip = 0;
  // The rate follows the 7-byte marker, a 4-byte version and a channel byte, hence offset 12. Opus
  // counts positions at 48 kHz whatever the source rate was.
  if (auto v = d.find("\x01vorbis"); v != std::string::npos && v + 16 <= d.size()) rate = Le32(p + v + 12);
  else if (auto o = d.find("OpusHead"); o != std::string::npos && o + 12 <= d.size()) rate = 48000, preSkip = Le16(p + o + 10);
  if (rate <= 0) return std::nullopt;
  const auto last = d.rfind("OggS");
  if (last == std::string::npos || last + 14 > d.size()) return std::nullopt;
  std::uint64_t granule = 0;
  // The last page's position, little-endian at bytes 6 to 13, counts samples to the end; reading
  // from the top byte down builds it. For Opus, 96312 with a pre-skip of 312 gives 96000 / 48000 =
  // 2 s.
  for (int i = 7; i >= 0; --i) granule = granule << 8 | p[last + 6 + i];
  return std::max(0.0, (double(granule) - preSkip) / rate);
}

}  // namespace engine
