#!/usr/bin/env bash
# Makes the Debian package from a finished release build (default build/release, which
# scripts/test.sh and scripts/run.sh build), unpacks it into a scratch root with dpkg -x and
# checks what a user gets: the files in their places, dependencies, and the installed
# programs running from there with the fonts of the installed data folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${KYR_RELEASE_BUILD_DIR:-$root/build/release}}"

fail() {
    echo "package test: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack -G DEB failed in $build"
deb="$build/kyr2_2.60-1_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "$deb was not made"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch"
usr="$scratch/usr"

for f in bin/kyr2 bin/kyr2cli bin/kyr2sim \
         share/kyr2/kyrfont.fon share/kyr2/kyrfontr.fon \
         share/applications/kyr2.desktop share/icons/hicolor/scalable/apps/kyr2.svg \
         share/mime/packages/kyr2.xml share/bash-completion/completions/kyr2cli \
         share/man/man1/kyr2.1.gz share/man/man1/kyr2cli.1.gz share/man/man1/kyr2sim.1.gz; do
    [ -e "$usr/$f" ] || fail "the package lacks /usr/$f"
done
[ ! -e "$usr/bin/kyrfont.fon" ] || fail "the fonts belong in /usr/share/kyr2, not beside the program"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no Qt dependency from dpkg-shlibdeps"
grep -qx 'MimeType=application/x-kyr-project;' "$usr/share/applications/kyr2.desktop" ||
    fail "the desktop entry names no MIME type"
if command -v xmllint >/dev/null; then
    xmllint --noout "$usr/share/mime/packages/kyr2.xml" || fail "the MIME entry is not well-formed"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/kyr2.desktop" || fail "bad desktop entry"
fi
for page in kyr2 kyr2cli kyr2sim; do
    gzip -t "$usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is damaged"
done

"$usr/bin/kyr2cli" check "$root/examples/boiler-t240e.kyr" >/dev/null ||
    fail "the installed kyr2cli cannot check an example"
[ "$("$usr/bin/kyr2cli" --version)" = "kyr2cli (KYR2) 2.60" ] || fail "kyr2cli --version"
[ "$(QT_QPA_PLATFORM=offscreen "$usr/bin/kyr2" --version)" = "kyr2 (KYR2) 2.60" ] ||
    fail "kyr2 --version"
"$usr/bin/kyr2cli" ports | grep -q '^sim:' || fail "kyr2cli ports lists no sim:"
# print draws in the terminal fonts, which the installed program finds in /usr/share/kyr2.
"$usr/bin/kyr2cli" print "$root/examples/boiler-t240e.kyr" "$scratch/boiler.pdf" >/dev/null &&
    [ -s "$scratch/boiler.pdf" ] || fail "the installed kyr2cli cannot print an example"
echo "package test: $(basename "$deb") passed"
