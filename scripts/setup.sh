#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pillars need (only missing ones).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  nlohmann-json3-dev libglm-dev
  fontconfig libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
)
# Extra packages for the full test run: Mono (save-file interchange), clang (fuzzing), a JDK
# (the JNI bridge against a real Java VM).
if [ "${1:-}" = "--test" ]; then
  packages+=(mono-mcs mono-runtime clang-14 libclang-rt-14-dev openjdk-17-jdk-headless)
  # The music check (oggdec), the installed tree's validators and the .deb (CPack finds the
  # program with file, its Depends with dpkg-shlibdeps) and its check by lintian.
  packages+=(python3 vorbis-tools desktop-file-utils appstream dpkg-dev file lintian)
  # F11 on an X server without a window manager: a bare X server and a key sender.
  packages+=(xvfb xdotool)
fi

# The browser build and its test: emscripten, Debian's source packages of the web libraries,
# the font subsetter, the PNG and Vorbis encoders for the downloads, and Chromium driven from Node.
if [ "${1:-}" = "--web" ]; then
  packages=(cmake nlohmann-json3-dev libglm-dev fonts-wqy-microhei emscripten xz-utils
    python3-fonttools chromium optipng vorbis-tools)
  command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
