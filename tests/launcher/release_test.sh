#!/usr/bin/env bash
# Makes the release zip from the built Quarnel.exe and page, unpacks it and
# checks what a teacher would hand out: the listing, the entries' fixed times
# and permissions, the built bytes, README.txt, the checksums; then runs the
# unpacked Quarnel.exe under Wine (the Wine suite, fake rundll32) to see it
# open its page, which must be the unpacked Quarnel.html byte for byte.
# Usage: release_test.sh PACKAGE_SH EXE PAGE VERSION HARNESS FAKE_RUNDLL32 WORKDIR
set -u
package=$1 exe=$2 page=$3 version=$4 harness=$5 fake=$6 work=$(realpath -m "$7")
here=$(cd "$(dirname "$0")" && pwd)
name="Quarnel-$version-windows-x64.zip"
failures=0

for tool in zip unzip zipinfo sha256sum; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: $tool not found (Debian packages zip and unzip)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then
    echo "ok - $1"
  else
    echo "not ok - $1"
    failures=$((failures + 1))
  fi
}

# 2023-11-14 22:13:20 UTC, an even second as the zip format's times are.
export SOURCE_DATE_EPOCH=1700000000
rm -rf "$work" && mkdir -p "$work" || exit 1
bash "$package" "$exe" "$page" "$version" "$work/dist" > /dev/null || { echo "not ok - package.sh failed"; exit 1; }
bash "$package" "$exe" "$page" "$version" "$work/another name/dist" > /dev/null || exit 1
dist="$work/dist"
zip_file="$dist/$name"

check "dist holds the zip and SHA256SUMS" test "$(ls "$dist" | tr '\n' ' ')" = "$name SHA256SUMS "
check "the zip is the same when made again elsewhere" cmp -s "$zip_file" "$work/another name/dist/$name"
check "zip test passes" unzip -tqq "$zip_file"
check "listing: Quarnel.exe, Quarnel.html, README.txt in this order" \
  test "$(zipinfo -1 "$zip_file" | tr '\n' ' ')" = "Quarnel.exe Quarnel.html README.txt "
# zipinfo's short listing: permissions, then the time as stored, name last.
listing=$(zipinfo -s "$zip_file" | awk '$1 ~ /^-/ && NF == 9 { print $1, $7, $8, $9 }')
check "fixed permissions and the given time ($(tr '\n' ';' <<< "$listing"))" test "$listing" = "$(printf '%s\n' \
  '-rwxr-xr-x 23-Nov-14 22:13 Quarnel.exe' '-rw-r--r-- 23-Nov-14 22:13 Quarnel.html' \
  '-rw-r--r-- 23-Nov-14 22:13 README.txt')"
check "no extra fields" test "$(zipinfo -v "$zip_file" | grep -c 'length of extra field: *0 bytes')" -eq 3

unzip -q "$zip_file" -d "$dist" || exit 1
check "Quarnel.exe is the built program" cmp -s "$exe" "$dist/Quarnel.exe"
check "Quarnel.html is the built page" cmp -s "$page" "$dist/Quarnel.html"
if command -v x86_64-w64-mingw32-objdump > /dev/null; then
  sections=$(x86_64-w64-mingw32-objdump -h "$dist/Quarnel.exe" | awk '$2 ~ /^\./ { print $2 }' | tr '\n' ' ')
  check "Quarnel.exe carries no resources (sections: $sections)" test -n "$sections" -a "${sections/.rsrc/}" = "$sections"
fi
readme="$dist/README.txt"
check "README.txt: every line ends in CR LF" \
  test "$(grep -c $'\r$' "$readme")" -eq "$(wc -l < "$readme")" -a "$(tail -c 2 "$readme" | od -An -c | tr -d ' ')" = '\r\n'
check "README.txt: plain ASCII" bash -c "! LC_ALL=C grep -q '[^ -~'$'\r'']' \"\$1\"" - "$readme"
check "README.txt: names the version $version" grep -q "^Quarnel $version"$'\r$' "$readme"
for topic in "Windows protected your PC" "SmartScreen" "unsigned" "sends nothing" "Mac" "Chromebook" "Phone or tablet"; do
  check "README.txt: tells about $topic" grep -q "$topic" "$readme"
done
check "SHA256SUMS: the zip and each file in it" \
  test "$(awk '{ print $2 }' "$dist/SHA256SUMS" | tr '\n' ' ')" = "$name Quarnel.exe Quarnel.html README.txt "
check "sha256sum -c SHA256SUMS passes" bash -c 'cd "$1" && sha256sum --quiet --strict -c SHA256SUMS' - "$dist"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
# The unpacked program under Wine: it writes its page and hands it to rundll32.
exec bash "$here/wine_suite.sh" release "$dist/Quarnel.exe" "$harness" "$fake" "$dist/Quarnel.html" "$work/wine"
