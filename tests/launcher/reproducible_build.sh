#!/usr/bin/env bash
# Builds the launchers twice, from copies of the source tree in two different
# folders, and compares what they give byte for byte: Quarnel.exe (windows
# preset), the native launcher and the page (native preset).
# Usage: reproducible_build.sh SOURCE_DIR
set -u
src=$(realpath "$1")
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
  tar -C "$src" --exclude=./build --exclude=./node_modules --exclude=./.git -cf - . |
    tar -C "$scratch/$copy/quarnel" -xf - || exit 1
  build "$copy" windows
  build "$copy" native
done

failures=0
for output in build/windows/launcher/Quarnel.exe build/native/launcher/quarnel build/native/page/VLQ_Quarnel.html; do
  if cmp "$scratch/${copies[0]}/quarnel/$output" "$scratch/${copies[1]}/quarnel/$output"; then
    echo "ok - $output identical"
  else
    echo "not ok - $output differs between the two builds"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
