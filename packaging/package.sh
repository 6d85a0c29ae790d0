#!/usr/bin/env bash
# Makes the Windows release: OUT_DIR/Quarnel-VERSION-windows-x64.zip holding
# Quarnel.exe, Quarnel.html and README.txt, and OUT_DIR/SHA256SUMS for the zip
# and each file in it. Usage: package.sh EXE PAGE VERSION OUT_DIR
# The same inputs always give the same zip: every entry carries the time of
# the commit (or $SOURCE_DATE_EPOCH when set), fixed permission bits and no
# extra fields, in sorted order.
set -euo pipefail
exe=$1 page=$2 version=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
name="Quarnel-$version-windows-x64"

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2> /dev/null || true)}
if [[ ! $epoch =~ ^[0-9]+$ ]]; then
  echo "package.sh: no commit time (not a git checkout): set SOURCE_DATE_EPOCH" >&2
  exit 1
fi
if LC_ALL=C grep -q '[^ -~]' "$here/README.txt"; then
  echo "package.sh: README.txt must be plain ASCII, which every Windows editor reads alike" >&2
  exit 1
fi

stage=$(mktemp -d "${TMPDIR:-/tmp}/quarnel-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/Quarnel.exe"
cp "$page" "$stage/Quarnel.html"
# Windows line ends for Notepad; the version from the build.
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$here/README.txt" > "$stage/README.txt"
chmod 755 "$stage/Quarnel.exe"
chmod 644 "$stage/Quarnel.html" "$stage/README.txt"
touch -d "@$epoch" "$stage"/*

# zip takes the local time of each file: in UTC it is the commit time.
# -X leaves out the extra fields (owner ids, exact times), -D folder entries.
(cd "$stage" && LC_ALL=C TZ=UTC zip -q -X -D -9 "$name.zip" Quarnel.exe Quarnel.html README.txt &&
  LC_ALL=C sha256sum "$name.zip" Quarnel.exe Quarnel.html README.txt > SHA256SUMS)
mkdir -p "$out"
rm -f "$out"/Quarnel-*-windows-x64.zip  # an earlier version's zip would not match SHA256SUMS
mv -f "$stage/$name.zip" "$stage/SHA256SUMS" "$out/"
echo "$out/$name.zip"
