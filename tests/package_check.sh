#!/usr/bin/env bash
# The Debian package as a user's machine gets it: built with cpack from a
# build folder, unpacked into a scratch root, its files where a desktop
# looks for them, its version the project's, its libraries' packages
# computed, and the desktop entry, the software-centre metadata, the manual
# page and the package itself passing their validators.
#
#   package_check.sh BUILD_FOLDER
set -euo pipefail
build=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; fail "cpack could not build the package"; }
deb=$(find "$out" -maxdepth 1 -name 'varnic-codes_*_*.deb')
[ -n "$deb" ] || fail "no varnic-codes_<version>_<arch>.deb"
version=$(sed -n 's/^#define VARNIC_VERSION "\(.*\)"$/\1/p' "$build/version.h")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package is not version $version"
[ "$(basename "$deb")" = "varnic-codes_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "the package is named $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6 (>=' ||
    fail "the dependencies were not computed from the program: $(dpkg-deb -f "$deb" Depends)"

root=$out/root
dpkg -x "$deb" "$root"
for file in usr/bin/VarnicCodes \
            usr/share/applications/varnic-codes.desktop \
            usr/share/icons/hicolor/scalable/apps/varnic-codes.svg \
            usr/share/metainfo/org.varniccodes.VarnicCodes.metainfo.xml \
            usr/share/man/man1/VarnicCodes.1.gz \
            usr/share/doc/varnic-codes/copyright \
            usr/share/doc/varnic-codes/changelog.gz \
            usr/share/doc/varnic-codes/OrbConv.ini.example \
            usr/share/mime/packages/varnic-codes.xml; do
    [ -f "$root/$file" ] || fail "not installed: /$file"
done
# The installed program finds its modules where the package put them: the
# window's draws a PDF for the command line.
module_dir=$(sed -n 's/^#define VARNIC_MODULE_DIR "\(.*\)"$/\1/p' "$build/version.h")
for module in libvarnic-print.so libvarnic-window.so; do
    [ -f "$root/usr/bin/$module_dir/$module" ] || fail "no $module at /usr/bin/$module_dir"
done
# Their libraries are the system's: nothing installed names a folder of its
# own to search for them (Debian's rule against RPATH).
for program in usr/bin/VarnicCodes "usr/bin/$module_dir/libvarnic-print.so" \
               "usr/bin/$module_dir/libvarnic-window.so"; do
    ! readelf -d "$root/$program" | grep -qE '\((RPATH|RUNPATH)\)' ||
        fail "/$program names a library search path"
done
printf '000 42 STO\r\n' >"$out/prog.lst"
env -u DISPLAY "$root/usr/bin/VarnicCodes" --pdf "$out/prog.lst" -o "$out/prog.pdf" 2>"$out/pdf.log" &&
    [ -s "$out/prog.pdf" ] || { cat "$out/pdf.log"; fail "the installed program draws no PDF"; }
[ "$(env -u DISPLAY "$root/usr/bin/VarnicCodes" --version)" = "VarnicCodes $version" ] ||
    fail "the installed program is not version $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.varniccodes.VarnicCodes.metainfo.xml" ||
    fail "the metadata names another release"
zcat "$root/usr/share/man/man1/VarnicCodes.1.gz" | grep -q "Varnic Codes $version" ||
    fail "the manual page names another version"

# A file manager tells a listing from another program's .lst by its first
# line, digits where digits belong, with a byte-order mark or without: the
# package's type definition, with the system's, in a database of its own,
# asked as a GLib file manager asks. Plain text is not claimed: installing
# the program never makes it the editor of every .txt file.
mime=$out/data/mime
mkdir -p "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$root/usr/share/mime/packages/varnic-codes.xml" "$mime/packages/"
update-mime-database "$mime" >"$out/mime.log" 2>&1 || { cat "$out/mime.log"; fail "update-mime-database"; }
printf '000 42 STO\r\n001 05 05 \r\n' >"$out/prog.lst"
printf '\357\273\277998 99 PRT\r\n' >"$out/marked.lst"
printf 'Listing of main.c, compiled\n' >"$out/other.lst"
printf '::: ?? x\n' >"$out/colons.lst"
printf '42\n05\n' >"$out/prog.txt"
guessed=$(XDG_DATA_HOME="$out/data" XDG_DATA_DIRS="$out/none" /usr/bin/python3 -c '
import sys
from gi.repository import Gio
for name in sys.argv[1:]:
    with open(name, "rb") as f:
        print(Gio.content_type_guess(name, f.read(4096))[0], end=" ")
' "$out/prog.lst" "$out/marked.lst" "$out/other.lst" "$out/colons.lst" "$out/prog.txt")
[ "$guessed" = "application/x-varnic-listing application/x-varnic-listing text/plain text/plain text/plain " ] ||
    fail "a listing, one with a byte-order mark, another program's .lst, colons and a code file were taken as: $guessed"
grep -q '^MimeType=application/x-varnic-listing;$' "$root/usr/share/applications/varnic-codes.desktop" ||
    fail "the desktop entry claims other types than the listing's"

said=$(desktop-file-validate "$root/usr/share/applications/varnic-codes.desktop" 2>&1) || true
[ -z "$said" ] || fail "desktop-file-validate: $said"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.varniccodes.VarnicCodes.metainfo.xml" \
    >"$out/appstream.log" 2>&1 || { cat "$out/appstream.log"; fail "appstreamcli validate"; }
said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/VarnicCodes.1.gz" 2>&1 >/dev/null) || true
[ -z "$said" ] || fail "the manual page: $said"
said=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep '^E:') || true
[ -z "$said" ] || fail "lintian: $said"
echo "the package $(basename "$deb") and its files pass"
