#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr and checks what lands there: every
# file in its place, the desktop entry and the AppStream metadata valid, the manual page
# naming every command, and the installed command-line program running on the sample data
# with the installed data, and on nothing else.
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -euo pipefail
build=$1 source=$2 version=$3 desktop_file_validate=$4 appstreamcli=$5
id=org.rsbnroute.RsbnRoute
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The program speaks the system's language; its help is read here in English.
export LC_ALL=C.UTF-8 LANGUAGE=

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
usr=$tmp/root/usr

files=(
  bin/rsbn-route bin/rsbn-route-cli
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/mime/packages/rsbn-route.xml share/icons/hicolor/scalable/apps/rsbn-route.svg
  share/man/man1/rsbn-route-cli.1
  share/rsbn-route/WMM2025.COF share/rsbn-route/naturalearth/countries-50m.json
  share/rsbn-route/ourairports/navaids.csv
  share/rsbn-route/help/manual.en.html share/rsbn-route/help/manual.ru.html
  share/doc/rsbn-route/README.md share/doc/rsbn-route/data/README.md
  share/doc/rsbn-route/data/naturalearth/README.md share/doc/rsbn-route/data/naturalearth/LICENSE
  share/doc/rsbn-route/data/ourairports/README.md share/doc/rsbn-route/data/ourairports/LICENSE
)
for size in 16 24 32 48 64 128 256; do
  files+=("share/icons/hicolor/${size}x${size}/apps/rsbn-route.png")
done
for f in "${files[@]}"; do
  [ -f "$usr/$f" ] && [ ! -L "$usr/$f" ] || fail "not installed: $f"
done
for f in bin/rsbn-route bin/rsbn-route-cli; do [ -x "$usr/$f" ] || fail "not executable: $f"; done
cmp -s "$usr/share/rsbn-route/WMM2025.COF" "$source/data/WMM2025.COF" || fail "WMM2025.COF differs"
cmp -s "$usr/share/rsbn-route/ourairports/navaids.csv" "$source/data/ourairports/navaids.csv" ||
  fail "navaids.csv differs"
# The help is the manual of docs/, every page a chapter of it.
for page in "$source"/docs/*.md; do
  name=$(basename "$page" .md)
  [ "$name" = README ] || [ "$name" = development ] ||
    grep -q "id=\"$name\"" "$usr/share/rsbn-route/help/manual.en.html" || fail "the help lacks $name"
done
# A PNG's width and height are big-endian words at bytes 16 and 20.
for size in 16 48 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/rsbn-route.png
  dims=$(od --endian=big -An -tu4 -j16 -N8 "$png" | tr -s ' ')
  [ "$dims" = " $size $size" ] || fail "$png is not ${size}x${size}: $dims"
done

# Hints are allowed, errors and warnings are not.
out=$("$desktop_file_validate" "$usr/share/applications/$id.desktop" 2>&1) || fail "$out"
if grep -E 'error:|warning:' <<<"$out"; then fail "desktop-file-validate: $out"; fi
"$appstreamcli" validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate: $("$appstreamcli" validate --no-net "$usr/share/metainfo/$id.metainfo.xml")"
if command -v update-mime-database >/dev/null; then
  XDG_DATA_DIRS="$usr/share" update-mime-database "$usr/share/mime" 2>"$tmp/mime.err" || fail "$(cat "$tmp/mime.err")"
  [ ! -s "$tmp/mime.err" ] || fail "update-mime-database: $(cat "$tmp/mime.err")"
  grep -q 'application/x-rsbn-route' "$usr/share/mime/globs2" || fail ".rpl type not in the database"
fi

cli=$usr/bin/rsbn-route-cli
# The manual page describes every command the program has.
for command in $("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }'); do
  grep -q "^\.SS $command " "$usr/share/man/man1/rsbn-route-cli.1" || fail "man page lacks $command"
done

# The installed program, run in a folder of its own with the sample data.
mkdir "$tmp/run"
cp "$source/examples/RSBN.db" "$source/examples/moscow-yaroslavl.pln" "$tmp/run/"
cd "$tmp/run"
[ "$("$cli" --version)" = "rsbn-route-cli $version" ] || fail "--version: $("$cli" --version)"
"$cli" plan moscow-yaroslavl.pln --db RSBN.db --magvar --date 2026-06-01 -o route.rpl >table.txt 2>err.txt ||
  fail "plan: $(cat err.txt)"
[ ! -s err.txt ] || fail "plan warned: $(cat err.txt)"
grep -q 'Ярославль' table.txt || fail "plan printed no route: $(cat table.txt)"
"$cli" map route.rpl --db RSBN.db -o map.png 2>err.txt || fail "map: $(cat err.txt)"
[ ! -s err.txt ] || fail "map warned (no outlines?): $(cat err.txt)"

# Without the installed data the program finds none: it used those files, not the build's.
mv "$usr/share/rsbn-route" "$usr/share/rsbn-route.away"
if "$cli" magvar route.rpl -o again.rpl --date 2026-06-01 2>err.txt; then
  fail "magvar ran without the installed model"
fi
grep -q "$usr/share/rsbn-route/WMM2025.COF: cannot read" err.txt || fail "magvar: $(cat err.txt)"
echo "installed and checked under $usr"
