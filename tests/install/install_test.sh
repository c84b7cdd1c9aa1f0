#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, at /usr as the package does and at a prefix of its
# own, and checks the tree: its files, that the desktop entry and the metainfo pass their
# validators and point into the prefix used, that the window started from an empty folder finds
# the pictures installed with it (seen by the spy library SPY, window_spy.cpp), and that every file
# that carries the version carries the batch tool's.
#
#   install_test.sh BUILD_DIR SOURCE_DIR WORK_DIR SPY
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build=$1 source_dir=$2 work=$3 spy=$4
require_tools desktop-file-validate appstreamcli file gzip
rm -rf "$work"
mkdir -p "$work"

version=$("$build/bin/cranebase-cli" --version | sed -n 's/^cranebase-cli \([0-9][0-9.]*\)$/\1/p')
[ -n "$version" ] || fail "cranebase-cli --version does not say 'cranebase-cli X.Y.Z'"

for prefix in /usr /opt/cranebase; do
  root="$work/destdir$prefix"
  DESTDIR="$work/destdir" cmake --install "$build" --prefix "$prefix" >"$work/install.log"
  sed "s|^|${prefix#/}/|" "$here/installed_files.txt" | LC_ALL=C sort >"$work/expected"
  tree_of "$work/destdir" >"$work/actual"
  expect_same_list "the tree installed at $prefix" "$work/expected" "$work/actual"

  entry="$root/share/applications/$app_id.desktop"
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  # The program finds pic/ in its working directory, so Path must be where the pictures went.
  [ "$(desktop_value Path "$entry")" = "$prefix/share/cranebase" ] ||
    fail "Path= of the entry at $prefix is '$(desktop_value Path "$entry")'"
  [ "$(desktop_value Exec "$entry")" = "$prefix/bin/cranebase" ] ||
    fail "Exec= of the entry at $prefix is '$(desktop_value Exec "$entry")'"
  # Typed in a terminal anywhere, the window finds its pictures beside its own folder.
  mkdir -p "$work/home"
  expect_window "$spy" "$root/bin/cranebase" "$work/home" 0 \
    "crane picture: installed pic/taji.bmp"$'\n'"window icon: 16 24 32 48 64 128 256" \
    "the window installed at $prefix, started from an empty folder"
  rm -rf "$work/destdir"
done

# The rest is the same for any prefix: look at one installation at /usr.
DESTDIR="$work/destdir" cmake --install "$build" --prefix /usr >"$work/install.log"
root="$work/destdir/usr"
entry="$root/share/applications/$app_id.desktop"
metainfo="$root/share/metainfo/$app_id.metainfo.xml"

for picture in "$source_dir"/pic/*.bmp; do
  cmp -s "$picture" "$root/share/cranebase/pic/$(basename "$picture")" ||
    fail "installed $(basename "$picture") differs from pic/"
done

# The entry's own name is the window's Chinese title; English desktops get the English name.
while IFS='|' read -r key value; do
  [ "$(desktop_value "$key" "$entry")" = "$value" ] ||
    fail "$key= is '$(desktop_value "$key" "$entry")', expected '$value'"
done <<ENTRY
Type|Application
Name|塔式起重机基础计算软件
Name[en]|Tower Crane Foundation Calculator
Icon|$app_id
Categories|Science;Engineering;
Terminal|false
ENTRY
[ -n "$(desktop_value Comment "$entry")" ] && [ -n "$(desktop_value 'Comment[zh_CN]' "$entry")" ] ||
  fail "the entry lacks a Comment or its zh_CN text"

appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate rejects the metainfo"; }
for text in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  '<name xml:lang="zh_CN">塔式起重机基础计算软件</name>' '<summary xml:lang="zh_CN">' \
  '<p xml:lang="zh_CN">' "<release version=\"$version\""; do
  grep -qF "$text" "$metainfo" || fail "the metainfo lacks $text"
done

# Each PNG is the size its folder names.
for png in "$root"/share/icons/hicolor/*x*/apps/$app_id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  kind=$(file -b "$png")
  [[ $kind == "PNG image data, ${size/x/ x },"* ]] || fail "$png is not a ${size} PNG: $kind"
done

# Manual pages and changelog: gzip files whose text names the version.
for page in cranebase cranebase-cli; do
  man="$root/share/man/man1/$page.1.gz"
  gzip -t "$man" || fail "$man is not a valid gzip file"
  header=$(gzip -dc "$man" | sed -n 1p)
  [[ $header == ".TH "*" \"$page $version\" "* ]] ||
    fail "$page(1) does not name version $version: $header"
done
[[ $(gzip -dc "$root/share/man/man1/cranebase-cli.1.gz") == *'version of the tool'* ]] ||
  fail "cranebase-cli(1) lacks the --version option of --help"
[[ $(gzip -dc "$root/share/doc/cranebase/changelog.gz" | sed -n 1p) == "cranebase ($version) "* ]] ||
  fail "the changelog does not start with version $version"

finish
