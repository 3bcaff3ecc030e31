#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what a desktop and
# a package would see: every file in its place, the icons at their sizes, the
# launcher entry, the MIME type of point files and the AppStream metainfo
# passing their validators, one version everywhere, the manual pages
# rendering cleanly, and the installed batch tool running: without Qt for its
# plain commands, and `plot` through the plot program the tree installs for
# it.
#
# usage: validate.sh BUILD_DIR WITH_GUI(ON|OFF)
set -uo pipefail

build=$1
gui=$2
id=io.github.kurvelon.kurvelon
icon_sizes=(16 22 24 32 48 64 128 256)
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
  share/mime/packages/$id.xml
  share/metainfo/$id.metainfo.xml)
for size in "${icon_sizes[@]}"; do gui_files+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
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

# One version everywhere: the project's, as --version prints it, on the
# manual pages and (below) in the metainfo's release entry.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
out=$("$prefix/bin/kurvelon-cli" --version 2>&1)
[ -n "$version" ] && [ "$out" = "kurvelon-cli $version" ] || fail "kurvelon-cli --version printed: $out (version $version)"
release_date=
for page in "$prefix"/share/man/man1/*.1; do
  th=$(grep '^\.TH ' "$page")
  [[ "$th" =~ ^\.TH\ [A-Z-]+\ 1\ \"([0-9]{4}-[0-9]{2}-[0-9]{2})\"\ \"Kurvelon\ ([^\"]*)\" ]] &&
    [ "${BASH_REMATCH[2]}" = "$version" ] || { fail "$(basename "$page") heads with: $th"; continue; }
  [ -z "$release_date" ] || [ "$release_date" = "${BASH_REMATCH[1]}" ] || fail "the manual pages give different dates"
  release_date=${BASH_REMATCH[1]}
done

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
  # desktop-file-validate exits 0 on warnings and hints; both are faults here.
  if ! report=$(desktop-file-validate "$desktop" 2>&1); then
    echo "$report"; fail "desktop-file-validate"
  elif [ -n "$report" ]; then
    echo "$report"; fail "desktop-file-validate reported warnings or hints"
  fi
  # The launcher must start a program and show an icon this tree installs,
  # and hand it the file it is asked to open.
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line does not start an installed program"
  [ "$exec_line" = "${exec_line%% *} %f" ] || fail "Exec=$exec_line does not pass the one file to open (%f)"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "Icon=$icon_name is not an installed icon"
  # Each PNG is the icon at its size: the PNG signature, then the width and
  # height of its header chunk.
  for size in "${icon_sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png"
    [ -f "$png" ] || continue
    header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    printf -v want '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size"
    [ "$header" = "$want" ] || fail "$(basename "$(dirname "$(dirname "$png")")")/$icon_name.png is not a ${size}x${size} PNG"
  done

  # Every MIME type the launcher declares is defined by the installed
  # package, and its database, built as a desktop builds it, maps *.pts to it.
  mime_types=$(sed -n 's/^MimeType=//p' "$desktop")
  [ -n "$mime_types" ] || fail "the launcher declares no MIME type"
  if report=$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>&1) && [ -z "$report" ]; then
    for type in ${mime_types//;/ }; do
      [ -f "$prefix/share/mime/$type.xml" ] || fail "MIME type $type is not defined by the installed package"
    done
    grep -qx 'application/x-kurvelon-points:\*\.pts' <(cut -d: -f2- "$prefix/share/mime/globs2") ||
      fail "the MIME database does not map *.pts to application/x-kurvelon-points"
  else
    echo "$report"; fail "update-mime-database"
  fi

  # The metainfo passes with pedantic checks on and nothing reported, the
  # release entry carries the project's version and date (the URLs and
  # screenshots are not fetched: --no-net). validate-tree also checks that
  # the launchable desktop file is installed beside it.
  metainfo="$prefix/share/metainfo/$id.metainfo.xml"
  for check in "validate --no-net --pedantic $metainfo" "validate-tree --no-net --pedantic $prefix"; do
    # shellcheck disable=SC2086
    if ! report=$(appstreamcli $check 2>&1) || grep -Eq '^[EWIP]: ' <<<"$report"; then
      echo "$report"; fail "appstreamcli ${check%% *}"
    fi
  done
  # What --no-net leaves unchecked, as far as it can be checked here: a
  # homepage and a bug tracker, and each screenshot an image of the source
  # tree's data/screenshots/ (where scripts/screenshots.sh puts them) under
  # the release's tag.
  for type in homepage bugtracker; do
    grep -q "<url type=\"$type\">https://" "$metainfo" || fail "the metainfo has no $type URL"
  done
  source=$(sed -n 's/^Kurvelon_SOURCE_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
  images=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
  [ -n "$images" ] || fail "the metainfo shows no screenshot"
  for url in $images; do
    file=$source/data/screenshots/${url##*/}
    [[ "$url" == */v$version/data/screenshots/* ]] || fail "screenshot $url is not the one of release $version"
    [ "$(head -c4 "$file" 2>/dev/null | od -An -c | tr -d ' ')" = '211PNG' ] || fail "screenshot $url: no PNG $file"
  done
  release=$(grep -o '<release [^>]*>' "$metainfo" | head -1)
  [ "$release" = "<release version=\"$version\" date=\"$release_date\" type=\"stable\">" ] ||
    fail "the newest release entry is $release, not version $version of $release_date"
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
