#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets: both programs, the
# help pages where the window looks for them, the desktop entry, the icon and the man page; then
# builds the Debian package and reads its dependencies.
# Usage: install_test.sh BUILD_DIR HELP_BASE_PROBE
set -euo pipefail
build=$1
probe=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

"$prefix/bin/catena-check" --version | grep -q '^catena-check ' || fail "catena-check does not run"
[[ -x "$prefix/bin/catena" ]] || fail "catena is not installed"
printf 'CASA\nCASSA\n' >"$prefix/parole.txt"
"$prefix/bin/catena-check" --report-dir "$prefix" "$prefix/parole.txt" >/dev/null ||
    fail "the installed catena-check does not check a chain"

base=$("$probe" "$prefix/bin")
[[ "$base" == "file://$prefix/share/catena/help/" ]] || fail "help address $base"
for page in contiene/CATENAH.HTM contiene/CATENA.htm; do
    [[ -f "${base#file://}$page" ]] || fail "missing help page $page"
done

desktop-file-validate "$prefix/share/applications/catena.desktop" || fail "desktop entry"
# The project has no domain of its own: its id is the desktop entry's name, not a reverse domain.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$prefix/share/metainfo/catena.metainfo.xml" >/dev/null || fail "AppStream metadata"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/catena.svg" ]] || fail "icon"
[[ -f "$prefix/share/man/man1/catena-check.1" ]] || fail "man page"
[[ -f "$prefix/share/man/man1/catena.1" ]] || fail "the window's man page"
# One version everywhere: the program, its man page and the package.
version=$("$prefix/bin/catena-check" --version)
version=${version#catena-check }
man_version=$(sed -n '1s/^\.TH .* "catena \([^"]*\)" .*/\1/p' "$prefix/share/man/man1/catena-check.1")
[[ "$man_version" == "$version" ]] || fail "man page version '$man_version', program '$version'"
man -l "$prefix/share/man/man1/catena-check.1" >/dev/null 2>&1 || true
# The window answers --version in the terminal, without a display, with the same version.
[[ "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/catena" --version)" == "catena $version" ]] ||
    fail "catena --version"
window_man=$(sed -n '1s/^\.TH .* "catena \([^"]*\)" .*/\1/p' "$prefix/share/man/man1/catena.1")
[[ "$window_man" == "$version" ]] || fail "catena(1) version '$window_man', program '$version'"

# The package: its files and dependencies.
packages=$(mktemp -d)
trap 'rm -rf "$prefix" "$packages"' EXIT
(cd "$packages" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) || fail "cpack"
deb=$(ls "$packages"/*.deb)
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 fonts-liberation libhunspell; do
    [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed ($depends)"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in qt6-translations-l10n hunspell-it witalian; do
    [[ "$recommends" == *"$wanted"* ]] || fail "the package does not recommend $wanted ($recommends)"
done
contents=$(dpkg-deb -c "$deb")
[[ "$contents" == *./usr/bin/catena-check* ]] || fail "catena-check missing from the package"
[[ "$contents" == *share/catena/help/contiene/CATENA.htm* ]] || fail "help missing from the package"
[[ "$contents" == *./usr/share/metainfo/catena.metainfo.xml* ]] || fail "metadata missing from the package"
echo "install test passed: $deb"
