#!/usr/bin/env bash
# Installs the Debian packages Kurvelon needs to build, run and test, when any
# is missing, and makes sure the de_DE.UTF-8 locale exists (the tests check the
# number formats under a decimal-comma locale). Uses sudo when not root.
# Options: --fuzz adds clang and its libFuzzer and sanitizer runtimes (only
# scripts/fuzz.sh needs them); --clang adds clang alone (scripts/test-clang.sh);
# --screenshots adds ImageMagick, which scripts/screenshots.sh and
# scripts/keyboard-walkthrough.sh capture the windows with.
# xvfb and xauth are always installed: `xvfb-run -a ./scripts/run.sh` runs
# the desktop program on a machine without a display. So are the window
# manager, D-Bus, the accessibility bus (at-spi2-core), pyatspi and xdotool:
# the accessibility and keyboard-only tests (tests/a11y) drive the program
# on Xvfb and read it as a screen reader does.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libfftw3-dev
  gettext qt6-translations-l10n
  locales fonts-dejavu-core fonts-dejavu-extra poppler-utils
  desktop-file-utils appstream shared-mime-info groff-base
  xvfb xauth
  openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi
)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
CLANG_PACKAGES=(clang)
SCREENSHOT_PACKAGES=(imagemagick)
for option in "$@"; do
  case "$option" in
    --fuzz) PACKAGES+=("${FUZZ_PACKAGES[@]}") ;;
    --clang) PACKAGES+=("${CLANG_PACKAGES[@]}") ;;
    --screenshots) PACKAGES+=("${SCREENSHOT_PACKAGES[@]}") ;;
  esac
done

# Root runs the commands itself; anyone else needs a sudo that works.
can_be_root() {
  [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; } ||
    { command -v sudo >/dev/null 2>&1 && [ -t 0 ]; }
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

cannot_install() {
  echo "$(basename "$0"): $1, but this is not root and sudo does not work here." >&2
  echo "Please install, as root: $2" >&2
  exit 1
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  can_be_root || cannot_install "these Debian packages are missing" \
    "apt-get install ${missing[*]}"
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  can_be_root || cannot_install "the de_DE.UTF-8 locale is missing" \
    "enable 'de_DE.UTF-8 UTF-8' in /etc/locale.gen and run locale-gen"
  echo "Generating the de_DE.UTF-8 locale"
  if [ -f /etc/locale.gen ]; then
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen
fi
