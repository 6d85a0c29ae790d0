#!/usr/bin/env bash
# Runs the real Quarnel.exe under Wine, started by a harness with an exact
# environment, with a fake rundll32 that records how it was started.
# Usage: wine_suite.sh LAUNCHER HARNESS FAKE_RUNDLL32 PAGE WORKDIR
# As root it hands itself to an unprivileged user (uid 65534), because Wine run
# by root writes to read-only files and one case needs a read-only page.
set -u

skip() {
  echo "skipped: $1"
  if [ "${CI:-}" = true ]; then
    echo "CI=true: a suite that cannot run is a failure"
    exit 1
  fi
  exit 77
}

if [ "${1:-}" != --inner ]; then
  for tool in wine wineserver; do
    command -v "$tool" > /dev/null || skip "$tool not found (Debian packages wine and wine64)"
  done
  work=$(realpath -m "$5")
  mkdir -p "$work" || exit 1
  # As root the suite runs as uid 65534, which may not reach the build tree
  # (a checkout under /root, say): then it works in a fresh folder under /tmp.
  if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null &&
    ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$work"; then
    work=$(mktemp -d /tmp/quarnel-wine.XXXXXX) || exit 1
    chmod 755 "$work"
    trap 'rm -rf "$work"' EXIT
  fi
  mkdir -p "$work/bin" || exit 1
  rm -rf "$work/cases"
  cp "$1" "$work/bin/Quarnel.exe" && cp "$2" "$work/bin/harness.exe" && cp "$3" "$work/bin/rundll32.exe" &&
    cp "$4" "$work/bin/page.html" && cp "$0" "$work/bin/wine_suite.sh" || exit 1
  if [ "$(id -u)" -ne 0 ]; then
    exec bash "$work/bin/wine_suite.sh" --inner "$work"
  fi
  command -v setpriv > /dev/null || skip "setpriv not found (Debian package util-linux), needed to leave root"
  user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # The prefix must belong to the user that runs Wine.
  if [ -e "$work/prefix" ] && [ "$(stat -c %u "$work/prefix")" -ne 65534 ]; then rm -rf "$work/prefix"; fi
  chown 65534:65534 "$work" && chown -R 65534:65534 "$work/bin" || exit 1
  if ! "${user[@]}" test -w "$work" -a -r "$work/bin/wine_suite.sh"; then
    echo "uid 65534 cannot reach $work: place the build tree where every user can read it"
    exit 1
  fi
  "${user[@]}" env HOME="$work/home" bash "$work/bin/wine_suite.sh" --inner "$work"
  exit
fi

work=$2
bin="$work/bin"
page="$bin/page.html"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$WINEPREFIX" "$work/cases"
umask 022

# One persistent wineserver for the whole suite; Wine's own output goes to
# files, since its background processes hold pipes open for seconds.
wineserver -p > "$work/wineserver.log" 2>&1
trap 'wineserver -k > /dev/null 2>&1' EXIT
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  wine wineboot --init > "$work/wineboot.log" 2>&1
fi

winpath() {  # the Wine path of a Unix path, through the Z: drive
  local path=$1
  printf 'Z:%s' "${path//\//\\}"
}

failures=0
check() {  # check DESCRIPTION COMMAND...
  if ! "${@:2}"; then
    echo "    failed: $1"
    case_failed=1
  fi
}

# run_launcher CWD VAR=VALUE...: the launcher with exactly these variables,
# after the base ones (SystemRoot, PATH=$search_path, TMP, TEMP) unless
# base_env is empty.
run_launcher() {
  local cwd=$1 vars=()
  shift
  [ -n "$base_env" ] && vars=("SystemRoot=C:\\windows" "windir=C:\\windows" "PATH=$search_path"
    "TMP=$(winpath "$dir/temp")" "TEMP=$(winpath "$dir/temp")")
  wine "$bin/harness.exe" "$(winpath "$bin/Quarnel.exe")" "$(winpath "$cwd")" "$(winpath "$dir")" "${vars[@]}" "$@" \
    > "$dir/wine.out" 2> "$dir/wine.err" < /dev/null
  local rc=$?
  check "harness ran (status $rc; see $dir/wine.err)" test "$rc" -eq 0 -a -e "$dir/result.txt"
  check "launcher exit status 0 ($(grep exit= "$dir/result.txt" 2> /dev/null))" grep -qx exit=0 "$dir/result.txt"
  check "nothing on stdout" test ! -s "$dir/stdout.txt"
  check "nothing on stderr" test ! -s "$dir/stderr.txt"
}

started() {  # number of processes the launcher started
  echo $(($(sed -n 's/^processes=//p' "$dir/result.txt" 2> /dev/null || echo 1) - 1))
}

# expect_opened PAGE_UNIX_PATH QUOTED: the fake on PATH ran once, hidden, on
# null streams, with the page path written by the quoting rules.
expect_opened() {
  local path=$1 arg
  arg=$(winpath "$1")
  [ "${2:-}" = quoted ] && arg="\"$arg\""
  check "one process started (got $(started))" test "$(started)" -eq 1
  local log="$dir/path/rundll32.log"
  check "the rundll32 on PATH ran" grep -qxF "module=$(winpath "$dir/path/rundll32.exe")" "$log"
  check "command line: rundll32 url.dll,FileProtocolHandler $arg ($(grep cmdline= "$log" 2> /dev/null))" \
    grep -qxF "cmdline=rundll32 url.dll,FileProtocolHandler $arg" "$log"
  check "STARTF_USESTDHANDLES|STARTF_USESHOWWINDOW and SW_HIDE" \
    test "$(grep -E '^(flags|show)=' "$log" 2> /dev/null | tr '\n' ' ')" = "flags=257 show=0 "
  check "standard handles on NUL ($(grep streams= "$log" 2> /dev/null))" grep -qx 'streams=nul nul nul' "$log"
  check "page at $path holds the page bytes" cmp -s "$page" "$path"
}

expect_nothing_started() {
  check "no process started (got $(started))" test "$(started)" -eq 0
  check "no rundll32 ran" test -z "$(find "$dir" -name rundll32.log)"
}

run_case() {
  local name=$1
  dir="$work/cases/$name"
  mkdir -p "$dir/path" "$dir/temp" "$dir/local" "$dir/cwd"
  cp "$bin/rundll32.exe" "$dir/path/"
  search_path=$(winpath "$dir/path") base_env=yes
  case_failed=0
  "case_$name"
  if [ "$case_failed" -eq 0 ]; then echo "ok - $name"; else echo "not ok - $name"; failures=$((failures + 1)); fi
}

installed() { echo "$1/Velquistrane/Quarnel/VLQ_Quarnel.html"; }

case_cache_dir() {
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$dir/local")"
  expect_opened "$(installed "$dir/local")"
}

case_cache_dir_with_space() {
  local local_dir="$dir/Lab User/AppData/Local"
  mkdir -p "$local_dir"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$local_dir")"
  expect_opened "$(installed "$local_dir")" quoted
}

case_empty_local_app_data_uses_temp() {
  run_launcher "$dir/cwd" "LocalAppData="
  expect_opened "$(installed "$dir/temp")"
}

case_unset_local_app_data_uses_temp() {
  run_launcher "$dir/cwd"
  expect_opened "$(installed "$dir/temp")"
}

case_file_named_quarnel_in_the_way() {
  mkdir -p "$dir/local/Velquistrane"
  echo in the way > "$dir/local/Velquistrane/Quarnel"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$dir/local")"
  expect_opened "$dir/temp/VLQ_Quarnel.html"
  check "file in the way untouched" test "$(cat "$dir/local/Velquistrane/Quarnel")" = "in the way"
}

case_read_only_page_falls_back() {
  local old
  old=$(installed "$dir/local")
  mkdir -p "${old%/*}"
  echo old page > "$old"
  chmod 444 "$old"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$dir/local")"
  expect_opened "$dir/temp/VLQ_Quarnel.html"
  check "read-only page untouched" test "$(cat "$old")" = "old page"
}

case_longer_old_page_cut() {
  local old
  old=$(installed "$dir/local")
  mkdir -p "${old%/*}"
  { cat "$page"; head -c 100000 /dev/zero; } > "$old"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$dir/local")"
  expect_opened "$old"
}

case_no_rundll32_on_path() {  # reachable only through relative and empty entries
  rm "$dir/path/rundll32.exe"
  mkdir -p "$dir/cwd/bin"
  cp "$bin/rundll32.exe" "$dir/cwd/bin/"
  search_path="bin;;C:bin;\\bin;$search_path"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$dir/local")"
  expect_nothing_started
  check "page still written" cmp -s "$page" "$(installed "$dir/local")"
}

case_rundll32_in_working_dir_refused() {
  cp "$bin/rundll32.exe" "$dir/cwd/"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$dir/local")"
  expect_nothing_started
}

case_working_dir_ignored_when_told() {
  cp "$bin/rundll32.exe" "$dir/cwd/"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$dir/local")" NoDefaultCurrentDirectoryInExePath=1
  expect_opened "$(installed "$dir/local")"
  check "the working folder's rundll32 never ran" test ! -e "$dir/cwd/rundll32.log"
}

case_working_dir_is_the_path_dir() {
  run_launcher "$dir/path" "LocalAppData=$(winpath "$dir/local")"
  expect_opened "$(installed "$dir/local")"
}

case_very_long_path_value() {
  local long="" i
  for ((i = 0; i < 1500; i++)); do long+="C:\\nothing\\here$i;"; done
  search_path="$long$search_path"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$dir/local")"
  expect_opened "$(installed "$dir/local")"
}

case_no_temp_or_profile_variables() {
  base_env=
  run_launcher "$dir/cwd" "SystemRoot=C:\\windows" "PATH=$search_path"
}

for name in cache_dir cache_dir_with_space empty_local_app_data_uses_temp unset_local_app_data_uses_temp \
  file_named_quarnel_in_the_way read_only_page_falls_back longer_old_page_cut no_rundll32_on_path \
  rundll32_in_working_dir_refused working_dir_ignored_when_told working_dir_is_the_path_dir \
  very_long_path_value no_temp_or_profile_variables; do
  run_case "$name"
done
[ "$failures" -eq 0 ]
