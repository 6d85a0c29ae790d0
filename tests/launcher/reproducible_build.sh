#!/usr/bin/env bash
# Builds the launchers and the release twice, from copies of the source tree in
# two different folders, and compares what they give byte for byte: the
# release zip and its SHA256SUMS with the Quarnel.exe built for them
# (scripts/release), the native launcher and the page (native preset).
# Usage: reproducible_build.sh SOURCE_DIR
set -u
src=$(realpath "$1")
# The copies carry no git history: both take the time of the source's commit.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct 2> /dev/null || echo 1700000000)}
export SOURCE_DATE_EPOCH
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quarnel-repro.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

# build COPY PRESET: configures and builds the launcher of one preset in one copy.
build() {
  local tree="$scratch/$1/quarnel"
  cmake -S "$tree" --preset "$2" -DBUILD_TESTING=OFF > "$scratch/$1-$2.log" 2>&1 &&
    cmake --build "$tree/build/$2" --target quarnel -j 2 >> "$scratch/$1-$2.log" 2>&1 ||
    { cat "$scratch/$1-$2.log"; echo "building the $2 preset in $tree failed"; exit 1; }
}

# Two folders of different names and depths, so that no path can hide in the output.
copies=(first second/nested)
for copy in "${copies[@]}"; do
  mkdir -p "$scratch/$copy/quarnel" || exit 1
  tar -C "$src" --exclude=./build --exclude=./dist --exclude=./node_modules --exclude=./.git -cf - . |
    tar -C "$scratch/$copy/quarnel" -xf - || exit 1
  # The locked npm packages (esbuild bundles the page) are the checkout's own, not fetched again
  ln -s "$src/node_modules" "$scratch/$copy/quarnel/node_modules" || exit 1
  (cd "$scratch/$copy/quarnel" && scripts/release) > "$scratch/$copy-release.log" 2>&1 ||
    { cat "$scratch/$copy-release.log"; echo "scripts/release in $scratch/$copy failed"; exit 1; }
  build "$copy" native
done

failures=0
zips=("$scratch/${copies[0]}/quarnel/dist/"*.zip)
[ -e "${zips[0]}" ] || { echo "not ok - no release zip in $scratch/${copies[0]}/quarnel/dist"; exit 1; }
for output in "dist/${zips[0]##*/}" dist/SHA256SUMS build/release/launcher/Quarnel.exe build/native/launcher/quarnel \
  build/native/page/VLQ_Quarnel.html; do
  if cmp "$scratch/${copies[0]}/quarnel/$output" "$scratch/${copies[1]}/quarnel/$output"; then
    echo "ok - $output identical"
  else
    echo "not ok - $output differs between the two builds"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
