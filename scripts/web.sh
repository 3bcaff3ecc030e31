#!/usr/bin/env bash
# Builds Kurvelon for the browser: installs what it needs from Debian
# (emscripten, chromium, node and npm) when any is missing, builds FFTW for
# WebAssembly from Debian's own source package once (kept in build-web/),
# builds the Qt-free layers with emscripten into build-web/ and writes the
# static site to build-web/site/. Options: --serve then serves the site on
# localhost and prints its address (PORT, default 8086).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build-web
JOBS=${JOBS:-3}
serve=0
for option in "$@"; do
  case "$option" in
    --serve) serve=1 ;;
    *) echo "usage: $0 [--serve]" >&2; exit 2 ;;
  esac
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A command each package gives; node and npm may come from elsewhere (a
# newer node bundles its npm), so the command decides, not the package name.
declare -A NEEDED=([emcc]=emscripten [chromium]=chromium [node]=nodejs [npm]=npm
                   [dpkg-source]=dpkg-dev [acorn]=node-acorn [python3]=python3 [gzip]=gzip)
missing=()
for command in "${!NEEDED[@]}"; do
  command -v "$command" >/dev/null 2>&1 || missing+=("${NEEDED[$command]}")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ] && ! { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; }; then
    echo "$(basename "$0"): these Debian packages are missing, but this is not root and sudo does not work here." >&2
    echo "Please install, as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Emscripten's optimiser needs Debian's acorn, which a node from elsewhere
# does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# FFTW for WebAssembly, from the fftw3 source package of Debian 12. The
# source entry lives in a private apt configuration under build-web/apt, so
# the system's /etc/apt and its package lists stay as they are.
FFTW=$OUT/fftw
if [ ! -f "$FFTW/lib/libfftw3.a" ]; then
  apt_dir=$OUT/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$OUT/fftw-src"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt_dir/sources.list"
  APT=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
       -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
  apt-get "${APT[@]}" update
  rm -rf "${OUT:?}/fftw-src"/*
  (cd "$OUT/fftw-src" && apt-get "${APT[@]}" source fftw3)
  src=$(find "$OUT/fftw-src" -maxdepth 1 -mindepth 1 -type d -name 'fftw3-*' | head -n1)
  (cd "$src" &&
    emconfigure ./configure --prefix="$FFTW" --enable-static --disable-shared --disable-fortran \
      --disable-doc --host=i686-pc-linux-gnu CFLAGS=-O2 &&
    emmake make -j"$JOBS" && emmake make install)
fi

# The Qt-free layers and the page's module.
emcmake cmake -S web -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKURVELON_FFTW_PREFIX="$FFTW" >"$OUT/cmake-configure.log" || { cat "$OUT/cmake-configure.log"; exit 1; }
cmake --build "$OUT/cmake" -j"$JOBS" -- kurvelon-cli kurvelon-web

# The static site: the page, its module, the help pages.
SITE=$OUT/site
rm -rf "$SITE"
mkdir -p "$SITE/help"
cp web/site/* "$SITE/"
cp "$OUT/cmake/kurvelon.js" "$OUT/cmake/kurvelon.wasm" "$SITE/"
cp ui/help/*.html "$SITE/help/"
echo "Site: $SITE ($(gzip -9c "$SITE/kurvelon.wasm" | wc -c) bytes of module gzipped)"

if [ "$serve" -eq 1 ]; then
  port=${PORT:-8086}
  echo "Serving Kurvelon at http://localhost:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$SITE"
fi
