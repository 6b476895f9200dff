#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, FreeType, SDL2_ttf, SDL2_image, SDL2_mixer)
# for emscripten from Debian's own source packages, into a cache keyed by their versions.
# Prints the install prefix on its last line. A second run finds everything built and returns at once.
set -euo pipefail

cache="${PILLARS_CACHE:-$HOME/.cache/pillars}"
em_version="$(emcc -dumpversion 2>/dev/null || true)"
[ -n "$em_version" ] || { echo "build-deps: emcc not found" >&2; exit 1; }
# emcc's JavaScript tools need Debian's node-acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's emscripten ships its system libraries prebuilt in a frozen cache, so none are built here.
jobs="${PILLARS_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Source package, upstream version, CMake options. Only PNG images, WAV and Ogg Vorbis sound,
# and TrueType text are needed; the rest is switched off to keep the build short.
# SDL's own UTF-8/16/32 conversion serves; libc's iconv would bring its CJK tables (about
# 100 KB of the download) along.
sdl2_opts=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_SYSTEM_ICONV=OFF)
freetype_opts=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
  -DFT_DISABLE_BROTLI=ON)
ttf_opts=(-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF)
image_opts=(-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF)
mixer_opts=(-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON)

# Built for size: the page downloads them.
cflags=-Os

# Every library goes into one prefix named by all versions and options, so a change of any one
# rebuilds what depends on it.
libs=("libsdl2 2.26.5 sdl2_opts" "freetype 2.12.1 freetype_opts" "libsdl2-ttf 2.20.1 ttf_opts"
  "libsdl2-image 2.6.3 image_opts" "libsdl2-mixer 2.6.2 mixer_opts")
key="em$em_version-$cflags"
for entry in "${libs[@]}"; do
  read -r pkg version opts <<<"$entry"
  declare -n options="$opts"
  key="$key-$pkg$version-${options[*]}"
  unset -n options
done
prefix="$cache/web-deps-$(printf '%s' "$key" | sha1sum | cut -c1-12)"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Debian's source packages, fetched with a private apt list so the system's sources stay as they are.
apt_dir="$cache/apt-src"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/src"
echo 'deb-src http://deb.debian.org/debian bookworm main' >"$apt_dir/sources.list"

work="$cache/web-deps-build"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
for entry in "${libs[@]}"; do
  read -r pkg version opts <<<"$entry"
  if ! ls "$apt_dir/src/${pkg}_${version}"*.orig.tar.* >/dev/null 2>&1; then
    [ -f "$apt_dir/lists/.updated" ] || { apt-get "${apt_opts[@]}" -qq update && touch "$apt_dir/lists/.updated"; }
    # apt-get source takes an exact version: the index's own one that starts with ours.
    full="$(apt-cache "${apt_opts[@]}" showsrc "$pkg" | awk -v v="$version" '$1 == "Version:" && index($2, v) == 1 { print $2; exit }')"
    [ -n "$full" ] || { echo "build-deps: no source package $pkg $version in bookworm" >&2; exit 1; }
    (cd "$apt_dir/src" && apt-get "${apt_opts[@]}" -qq source --download-only "$pkg=$full" >/dev/null)
  fi
  tarball="$(ls "$apt_dir/src/${pkg}_${version}"*.orig.tar.* | grep -v -- '-ft2' | head -n1)"
  src="$work/$pkg"
  mkdir -p "$src"
  tar xf "$tarball" -C "$src" --strip-components=1
  declare -n options="$opts"
  echo "build-deps: $pkg $version" >&2
  emcmake cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "${options[@]}" >"$src/configure.log" 2>&1 ||
    { tail -n 40 "$src/configure.log" >&2; exit 1; }
  cmake --build "$src/build" -j "$jobs" >"$src/build.log" 2>&1 || { tail -n 40 "$src/build.log" >&2; exit 1; }
  cmake --install "$src/build" >/dev/null
  unset -n options
done
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
