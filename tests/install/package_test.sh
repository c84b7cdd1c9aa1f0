#!/usr/bin/env bash
# Checks the Debian package that the test package_build made with cpack.
#
#   package_test.sh CHECK DEB_DIR BUILD_DIR SPY WORK_DIR
#
#   control  the control fields: name, the batch tool's version, section, maintainer, and the
#            dependencies from dpkg-shlibdeps plus the window's fonts and Qt's Chinese texts
#   files    the file list: the installed tree at /usr, owned by root, with Debian's modes
#   cli      the batch tool's README example, run from the extracted package
#   window   the window, started offscreen as the desktop entry starts it (its Path and Exec,
#            moved into the extraction), with the spy library SPY preloaded: no error box, the
#            crane picture from Path's pic/, the window icon; started from an empty folder, the
#            installed crane picture; the error box only where neither has the picture
#   lintian  lintian reports no errors; its warnings are printed
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
check=$1 deb_dir=$2 build=$3 spy=$4 work=$5
require_tools dpkg-deb
debs=("$deb_dir"/cranebase_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one package in $deb_dir" >&2; exit 1; }
deb=${debs[0]}
version=$("$build/bin/cranebase-cli" --version | sed -n 's/^cranebase-cli //p')
example='{"shape": "square", "case": "basic", "fields": {"b": "5", "h": "1.5", "PB": "200", "M": "1000", "F1": "400", "F2": "100", "Fg": "440"}}'
rm -rf "$work"
mkdir -p "$work"

extract() {
  dpkg-deb -x "$deb" "$work/root"
}

case $check in
control)
  while IFS='|' read -r field value; do
    [ "$(dpkg-deb -f "$deb" "$field")" = "$value" ] ||
      fail "$field is '$(dpkg-deb -f "$deb" "$field")', expected '$value'"
  done <<FIELDS
Package|cranebase
Version|$version
Architecture|$(dpkg --print-architecture)
Section|science
Priority|optional
Maintainer|The Cranebase authors <maintainers@cranebase.example>
FIELDS
  synopsis=$(dpkg-deb -f "$deb" Description | sed -n 1p)
  [ "$synopsis" = "tower-crane foundation calculator" ] || fail "the synopsis is '$synopsis'"
  # Libraries as dpkg-shlibdeps finds them, with versions; the fonts, which it cannot find.
  depends=$(dpkg-deb -f "$deb" Depends)
  for package in 'libc6 (>= ' 'libstdc++6 (>= ' 'libqt6core6 (>= ' 'libqt6gui6 (>= ' \
    'libqt6widgets6 (>= ' fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei \
    fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n; do
    case ", $depends," in
    *", $package"*) ;;
    *) fail "Depends lacks $package: $depends" ;;
    esac
  done
  ;;
files)
  # dpkg-deb -c: mode owner size date time path; directories end in "/".
  dpkg-deb -c "$deb" >"$work/contents"
  awk '$6 !~ /\/$/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | LC_ALL=C sort \
    >"$work/actual"
  sed 's|^|usr/|' "$here/installed_files.txt" | LC_ALL=C sort >"$work/expected"
  expect_same_list "the package's file list" "$work/expected" "$work/actual"
  awk '$2 != "root/root" { print $6 }' "$work/contents" | grep . >&2 &&
    fail "files not owned by root/root"
  awk '{ if ($6 ~ /\/$/) want = "drwxr-xr-x"; else if ($6 ~ /^\.\/usr\/bin\//) want = "-rwxr-xr-x"
         else want = "-rw-r--r--"
         if ($1 != want) print }' "$work/contents" | grep . >&2 &&
    fail "files with modes other than 0755 (programs, folders) or 0644"
  extract
  for program in cranebase cranebase-cli; do
    [[ $(file -b "$work/root/usr/bin/$program") == *', stripped'* ]] ||
      fail "usr/bin/$program is not stripped"
  done
  ;;
cli)
  extract
  answer=$(echo "$example" | LC_ALL=C.UTF-8 "$work/root/usr/bin/cranebase-cli")
  # The stripped, packaged program answers exactly as the one built and tested here.
  [ "$answer" = "$(echo "$example" | LC_ALL=C.UTF-8 "$build/bin/cranebase-cli")" ] ||
    fail "the packaged batch tool answers differently: $answer"
  case $answer in
  '{"outcome":"report",'*'"结论：稳定性校核通过  地面压应力校核通过"'*) ;;
  *) fail "unexpected answer to the README example: $answer" ;;
  esac
  [ "$("$work/root/usr/bin/cranebase-cli" --version)" = "cranebase-cli $version" ] ||
    fail "the packaged batch tool has another version"
  ;;
window)
  extract
  entry="$work/root/usr/share/applications/$app_id.desktop"
  path=$work/root$(desktop_value Path "$entry")
  exec_line=$(desktop_value Exec "$entry")
  [ "${exec_line#/}" != "$exec_line" ] && [ "${exec_line// /}" = "$exec_line" ] ||
    fail "Exec= is not one absolute path: $exec_line"
  program=$work/root$exec_line
  icon_sizes='window icon: 16 24 32 48 64 128 256'
  expect_window "$spy" "$program" "$path" 0 "crane picture: pic/taji.bmp"$'\n'"$icon_sizes" \
    "the window started as its desktop entry starts it"
  # The crane picture that the window draws itself looks like the file; a file with its lower
  # third painted black shows that the picture really comes from Path's pic/.
  taji="$path/pic/taji.bmp"
  offset=$(od -An -tu4 -j10 -N4 "$taji" | tr -d ' ')
  size=$(stat -c %s "$taji")
  dd if=/dev/zero of="$taji" bs=1 seek="$offset" count=$(((size - offset) / 3)) conv=notrunc \
    status=none
  expect_window "$spy" "$program" "$path" 0 "crane picture: pic/taji.bmp"$'\n'"$icon_sizes" \
    "the window with a changed pic/taji.bmp"
  # Typed in a terminal in any other folder, it finds the pictures installed with it.
  mkdir "$work/home"
  expect_window "$spy" "$program" "$work/home" 0 \
    "crane picture: installed pic/taji.bmp"$'\n'"$icon_sizes" \
    "the window started from an empty folder"
  # Where neither has the picture, the error box names the working directory's.
  rm "$taji"
  expect_window "$spy" "$program" "$work/home" 1 \
    "error box: Cannot open file \"$work/home/pic/taji.bmp\". No such file or directory." \
    "the window without its installed picture"
  ;;
lintian)
  require_tools lintian
  status=0
  lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || status=$?
  grep -v 'running with root privileges' "$work/lintian.txt" || true
  [ "$status" -eq 0 ] || fail "lintian reports errors (status $status)"
  ;;
*)
  echo "unknown check $check" >&2
  exit 2
  ;;
esac
finish
