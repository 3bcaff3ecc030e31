#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what a desktop and
# a package would see: every file in its place, the launcher entry and the
# AppStream metainfo passing their validators, the manual pages rendering
# cleanly, and the installed batch tool running: without Qt for its plain
# commands, and `plot` through the plot program the tree installs for it.
#
# usage: validate.sh BUILD_DIR WITH_GUI(ON|OFF)
set -uo pipefail

build=$1
gui=$2
id=io.github.kurvelon.Kurvelon
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log"; rm -f "$prefix.log"
  echo "FAIL: cmake --install"; exit 1
fi
rm -f "$prefix.log"

libexecdir=$(sed -n 's/^CMAKE_INSTALL_LIBEXECDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
plot_program=${libexecdir:-libexec}/kurvelon/kurvelon-plot
expected=(bin/kurvelon-cli share/man/man1/kurvelon-cli.1)
absent=()
gui_files=(bin/kurvelon share/man/man1/kurvelon.1 "$plot_program"
  share/applications/$id.desktop
  share/icons/hicolor/scalable/apps/$id.svg
  share/metainfo/$id.metainfo.xml)
if [ "$gui" = ON ]; then expected+=("${gui_files[@]}"); else absent+=("${gui_files[@]}"); fi
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "$f not installed"; done
for f in "${absent[@]}"; do [ ! -e "$prefix/$f" ] || fail "$f installed without the desktop program"; done
for f in bin/kurvelon-cli bin/kurvelon "$plot_program"; do
  [ ! -e "$prefix/$f" ] || [ -x "$prefix/$f" ] || fail "$f is not executable"
done

# The installed tool must run on its own, away from the build tree.
out=$(cd "$prefix" && "$prefix/bin/kurvelon-cli" --formula "t^2" --t-min 0 --t-max 4 --t-inc 1 sample 2>&1)
[ "$out" = $'0      0\n1      1\n2      4\n3      9' ] || fail "installed kurvelon-cli printed: $out"
if ldd "$prefix/bin/kurvelon-cli" | grep -q 'libQt'; then fail "installed kurvelon-cli links Qt"; fi

if [ "$gui" = ON ]; then
  # plot and fourier --plot run the installed plot program, found from the
  # tool's own path: a decoy in the current folder and on PATH is never run,
  # and without its program they refuse (status 1) naming the missing file.
  decoy=$prefix/decoy
  mkdir -p "$decoy"
  printf '#!/bin/sh\necho decoy\nexit 0\n' >"$decoy/kurvelon-plot"
  chmod +x "$decoy/kurvelon-plot"
  plot() { (cd "$decoy" && PATH="$decoy:$PATH" QT_QPA_PLATFORM=offscreen "$prefix/bin/kurvelon-cli" --formula "sin(t)" plot --out "$1" 2>&1); }
  fourier() { (cd "$decoy" && PATH="$decoy:$PATH" QT_QPA_PLATFORM=offscreen "$prefix/bin/kurvelon-cli" --formula "sin(t)" fourier --plot "$1" 2>&1); }
  for command in plot fourier; do
    out=$($command "$prefix/plot.png"); rc=$?
    [ "$rc" -eq 0 ] && [ -z "$out" ] && [ "$(head -c4 "$prefix/plot.png" 2>/dev/null | od -An -c | tr -d ' ')" = '211PNG' ] ||
      fail "installed kurvelon-cli $command (status $rc) printed: $out"
    rm "$prefix/plot.png"
  done
  mv "$prefix/$plot_program" "$prefix/moved"
  for command in plot fourier; do
    out=$($command "$prefix/none.png"); rc=$?
    [ "$rc" -eq 1 ] && [[ "$out" == "kurvelon-cli: cannot start the plot program $prefix/$plot_program: "* ]] &&
      [ ! -e "$prefix/none.png" ] || fail "kurvelon-cli $command without its program (status $rc) printed: $out"
  done
  mv "$prefix/moved" "$prefix/$plot_program"
  rm -r "$decoy"
fi

if [ "$gui" = ON ]; then
  desktop="$prefix/share/applications/$id.desktop"
  # desktop-file-validate exits 0 on warnings; a warning is a fault here too.
  if ! report=$(desktop-file-validate "$desktop" 2>&1); then
    echo "$report"; fail "desktop-file-validate"
  elif grep -Eq '(error|warning):' <<<"$report"; then
    echo "$report"; fail "desktop-file-validate reported warnings"
  fi
  # The launcher must start a program and show an icon this tree installs.
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "Icon=$icon_name is not an installed icon"
  # validate-tree also checks that the metainfo's launchable desktop file is
  # installed beside it; it fails on warnings.
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
fi

# Rendering with every groff warning on must print nothing.
if command -v groff >/dev/null; then
  for page in "$prefix"/share/man/man1/*.1; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { echo "$warnings"; fail "groff warns about $(basename "$page")"; }
  done
else
  echo "groff not found: manual pages not rendered"
fi

[ "$failures" -eq 0 ] && echo "install tree OK"
exit $((failures > 0))
