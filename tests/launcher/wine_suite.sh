#!/usr/bin/env bash
# Runs the real Quarnel.exe under Wine, started by a harness with an exact
# environment, in one of two modes:
#   fake     a fake rundll32 on PATH records how it was started;
#   browser  Wine's own rundll32 and browser hand-off, with a logging xdg-open
#            first on the host PATH: each case passes when the browser is
#            given the address of the exact page file.
#   release  as fake, a few cases only: that a program (the one unpacked from
#            the release zip) runs and opens its page.
# Usage: wine_suite.sh MODE LAUNCHER HARNESS FAKE_RUNDLL32 PAGE WORKDIR
# As root it hands itself to an unprivileged user (uid 65534), because Wine run
# by root writes to read-only files and ignores folder permissions, which some
# cases rely on.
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
  mode=$1
  shift
  for tool in wine wineserver localedef; do
    command -v "$tool" > /dev/null || skip "$tool not found (Debian packages wine, wine64 and libc-bin)"
  done
  [ -e /usr/share/i18n/locales/en_US ] || skip "locale sources not found (Debian package locales)"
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
  [ -d "$work/cases" ] && chmod -R u+rwx "$work/cases"  # folders a case left unlistable
  rm -rf "$work/cases"
  cp "$1" "$work/bin/Quarnel.exe" && cp "$2" "$work/bin/harness.exe" && cp "$3" "$work/bin/rundll32.exe" &&
    cp "$4" "$work/bin/page.html" && cp "$0" "$work/bin/wine_suite.sh" || exit 1
  if [ "$(id -u)" -ne 0 ]; then
    exec bash "$work/bin/wine_suite.sh" --inner "$mode" "$work"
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
  "${user[@]}" env HOME="$work/home" bash "$work/bin/wine_suite.sh" --inner "$mode" "$work"
  exit
fi

mode=$2
work=$3
bin="$work/bin"
page="$bin/page.html"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY LC_ALL LC_CTYPE
mkdir -p "$HOME" "$WINEPREFIX" "$work/cases"
umask 022

# Wine takes the system's ANSI code page from the locale: en_US.UTF-8 gives
# code page 1252 and UTF-8 file names. Built here when the machine lacks it.
export LANG=en_US.UTF-8
if ! locale -a 2> /dev/null | grep -qix 'en_US\.utf-\?8'; then
  if [ ! -e "$work/locale/en_US.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$work/locale"
    localedef -i en_US -f UTF-8 "$work/locale/en_US.UTF-8" > "$work/localedef.log" 2>&1 ||
      { echo "localedef failed: see $work/localedef.log"; exit 1; }
  fi
  export LOCPATH="$work/locale"
fi
locale_env=("LANG=$LANG")
[ -n "${LOCPATH:-}" ] && locale_env+=("LOCPATH=$LOCPATH")

# In browser mode a logging xdg-open stands first on the host PATH, where
# Wine's browser hand-off looks for it.
xdg_log="$work/xdg-open.log"
if [ "$mode" = browser ]; then
  mkdir -p "$work/host"
  cat > "$work/host/xdg-open" << XDG
#!/bin/sh
{ echo "argc=\$#"; for arg in "\$@"; do echo "arg=\$arg"; done; } > "$xdg_log.part"
mv "$xdg_log.part" "$xdg_log"
XDG
  chmod 755 "$work/host/xdg-open"
  export PATH="$work/host:$PATH"
fi

# A new prefix: its Wine session must end before the first case, or the
# browser hand-off is slow for as long as that session lasts. Then one
# persistent wineserver for the whole suite. Wine's own output goes to files,
# since its background processes hold pipes open for seconds.
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  wine wineboot --init > "$work/wineboot.log" 2>&1
  wineserver -w
fi
wineserver -p > "$work/wineserver.log" 2>&1
trap 'wineserver -k > /dev/null 2>&1' EXIT
if [ "$mode" = browser ]; then
  # With mshtml left out, .html and .htm have no association; a short form
  # ends in .HTM, so both must lead to Wine's browser hand-off.
  for ext in .html .htm; do
    wine reg add "HKCR\\$ext" /ve /d htmlfile /f >> "$work/wineboot.log" 2>&1 || { echo "reg add $ext failed"; exit 1; }
  done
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
# after the base ones (SystemRoot, PATH=$search_path, TMP and TEMP=$temp_dir,
# the locale) unless base_env is empty.
run_launcher() {
  local cwd=$1 vars=()
  shift
  [ -n "$base_env" ] && vars=("SystemRoot=C:\\windows" "windir=C:\\windows" "PATH=$search_path"
    "TMP=$temp_dir" "TEMP=$temp_dir" "${locale_env[@]}")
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

# expect_handed ENTRY ARG: the fake on PATH ran once, hidden, on null
# streams, with the command line rundll32 ENTRY ARG.
expect_handed() {
  check "one process started (got $(started))" test "$(started)" -eq 1
  local log="$dir/path/rundll32.log"
  check "the rundll32 on PATH ran" grep -qxF "module=$(winpath "$dir/path/rundll32.exe")" "$log"
  check "command line: rundll32 $1 $2 ($(grep cmdline= "$log" 2> /dev/null))" \
    grep -qxF "cmdline=rundll32 $1 $2" "$log"
  check "STARTF_USESTDHANDLES|STARTF_USESHOWWINDOW and SW_HIDE" \
    test "$(grep -E '^(flags|show)=' "$log" 2> /dev/null | tr '\n' ' ')" = "flags=257 show=0 "
  check "standard handles on NUL ($(grep streams= "$log" 2> /dev/null))" grep -qx 'streams=nul nul nul' "$log"
}

# expect_opened PAGE_UNIX_PATH [quoted] [ENTRY]: the page path handed to the
# entry (url.dll's by default), written by the quoting rules.
expect_opened() {
  local path=$1 arg
  arg=$(winpath "$1")
  [ "${2:-}" = quoted ] && arg="\"$arg\""
  expect_handed "${3:-url.dll,FileProtocolHandler}" "$arg"
  check "page at $path holds the page bytes" cmp -s "$page" "$path"
}

printable_ascii() { LC_ALL=C grep -qx '[!-~]*' <<< "$1"; }

# expect_opened_short PAGE_UNIX_PATH: url.dll's entry given the short form of
# the page path: printable ASCII, shorter than MAX_PATH, naming the page file.
expect_opened_short() {
  local path=$1 arg
  arg=$(sed -n 's/^cmdline=rundll32 url\.dll,FileProtocolHandler //p' "$dir/path/rundll32.log" 2> /dev/null)
  expect_handed url.dll,FileProtocolHandler "$arg"
  check "short form in ASCII without spaces: $arg" printable_ascii "$arg"
  check "short form shorter than 260 characters (${#arg})" test "${#arg}" -lt 260
  check "short form names the page file" test "$(wine winepath -u "$arg" 2> /dev/null)" -ef "$path"
  check "page at $path holds the page bytes" cmp -s "$page" "$path"
}

# expect_browser_opened PAGE_UNIX_PATH: xdg-open was given one address, the
# file address of exactly the page file, which holds the page bytes. The
# hand-off chain (rundll32, shell, winebrowser, xdg-open) may still be on its
# way when the launcher's processes have ended: it is given a few seconds.
expect_browser_opened() {
  local path=$1 tries=0 address
  while [ ! -e "$xdg_log" ] && [ "$tries" -lt 40 ]; do
    sleep 0.5
    tries=$((tries + 1))
  done
  address=$(sed -n 's/^arg=//p' "$xdg_log" 2> /dev/null)
  check "xdg-open given one argument ($(head -1 "$xdg_log" 2> /dev/null || echo 'never ran'))" \
    grep -qx argc=1 "$xdg_log" 2> /dev/null
  check "a file address: $address" test "${address#file://}" != "$address"
  local opened  # the address percent-decoded
  opened=$(printf '%b' "$(sed 's/\\/\\\\/g; s/%\([0-9A-Fa-f][0-9A-Fa-f]\)/\\x\1/g' <<< "${address#file://}")")
  check "the address names the page file $path (got $opened)" test "$opened" -ef "$path"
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
  temp_dir=$(winpath "$dir/temp") base_env=yes
  if [ "$mode" != browser ]; then
    cp "$bin/rundll32.exe" "$dir/path/"
    search_path=$(winpath "$dir/path")
  else
    search_path='C:\windows\system32;C:\windows'  # Wine's own rundll32
    rm -f "$xdg_log"
  fi
  case_failed=0
  "case_$name"
  if [ "$case_failed" -eq 0 ]; then echo "ok - $name"; else echo "not ok - $name"; failures=$((failures + 1)); fi
}

installed() { echo "$1/Velquistrane/Quarnel/VLQ_Quarnel.html"; }

# long_tail WINDOWS_BASE LENGTH: folders, joined by /, to put under the base so
# that the page installed below them has a Windows path of LENGTH characters.
# No folder name is a valid 8.3 name, so each one has a shorter short form.
long_tail() {
  local base_length=${#1} length=$2 tail="" page_part=38  # \Velquistrane\Quarnel\VLQ_Quarnel.html
  while [ $((base_length + ${#tail} + 16 + 11 + page_part)) -le "$length" ]; do tail+="/Chemistry notes"; done
  local rest=$((length - page_part - base_length - ${#tail} - 1))
  tail+=/$(printf "%${rest}s" "" | tr ' ' x)
  echo "${tail#/}"
}

# A folder name outside code page 1252, whose Unicode text url.dll never sees.
TANAKA=$'\u7530\u4e2d'  # 田中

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

case_non_ansi_profile_short_path() {
  local local_dir="$dir/$TANAKA/AppData/Local"
  mkdir -p "$local_dir"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$local_dir")"
  expect_opened_short "$(installed "$local_dir")"
}

case_long_page_path_short_path() {
  local local_dir
  local_dir="$dir/local/$(long_tail "$(winpath "$dir/local")" 262)"
  mkdir -p "$local_dir"
  local page_path
  page_path=$(winpath "$(installed "$local_dir")")
  check "page path of 262 characters (${#page_path})" test "${#page_path}" -eq 262
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$local_dir")"
  expect_opened_short "$(installed "$local_dir")"
}

# A folder that cannot be listed hides the short names of the folders in it,
# as a volume with short names turned off would: no form survives code page
# 1252, and shell32's Unicode entry is given the path itself.
case_no_short_form_unicode_entry() {
  local local_dir="$dir/profiles/$TANAKA/AppData/Local"
  mkdir -p "$local_dir"
  chmod 311 "$dir/profiles"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$local_dir")"
  expect_opened "$(installed "$local_dir")" unquoted shell32.dll,ShellExec_RunDLL
}

# Folders that are their own short names: the short form is as long as the
# path, past MAX_PATH.
case_long_short_form_unicode_entry() {
  local local_dir="$dir/local" i
  for ((i = 0; i < 30; i++)); do local_dir+=/abcdefgh; done
  mkdir -p "$local_dir"
  run_launcher "$dir/cwd" "LocalAppData=$(winpath "$local_dir")"
  expect_opened "$(installed "$local_dir")" unquoted shell32.dll,ShellExec_RunDLL
}

# ---- browser mode: Wine's own rundll32 and hand-off, profiles on drive C: ----

users="$WINEPREFIX/drive_c/users"

# profile_opens NAME: the user C:\Users\NAME starts the launcher.
profile_opens() {
  local local_dir="$users/$1/AppData/Local"
  rm -rf "${users:?}/$1"
  mkdir -p "$local_dir"
  run_launcher "$dir/cwd" "LocalAppData=C:\\Users\\$1\\AppData\\Local"
  expect_browser_opened "$(installed "$local_dir")"
}

case_profile_lab() { profile_opens lab; }
case_profile_lab_user() { profile_opens "Lab User"; }
case_profile_tom_and_jerry() { profile_opens "Tom & Jerry"; }
case_profile_ana() { profile_opens "Ana #1 (100%)"; }
case_profile_zoe() { profile_opens $'Zo\u00eb \u0141ukasiewicz'; }  # Zoë Łukasiewicz
case_profile_tanaka() { profile_opens "$TANAKA"; }
case_profile_mia() { profile_opens $'Mia\U0001f98a'; }  # Mia🦊

case_temp_non_ascii_without_local_app_data() {
  local name=$'\u0141ucja '"$TANAKA"  # Łucja 田中
  local temp="$users/$name/AppData/Local/Temp"
  rm -rf "${users:?}/$name"
  mkdir -p "$temp"
  temp_dir="C:\\Users\\$name\\AppData\\Local\\Temp"
  run_launcher "$dir/cwd"
  expect_browser_opened "$(installed "$temp")"
}

case_page_path_of_262_characters() {
  local base='C:\Users\long\AppData\Local' tail page_path
  tail=$(long_tail "$base" 262)
  rm -rf "$users/long"
  mkdir -p "$users/long/AppData/Local/$tail"
  page_path=$(installed "$base/$tail")
  check "page path of 262 characters (${#page_path})" test "${#page_path}" -eq 262
  run_launcher "$dir/cwd" "LocalAppData=$base\\${tail//\//\\}"
  expect_browser_opened "$(installed "$users/long/AppData/Local/$tail")"
}

# no_short_form_opens NAME: a profile whose short names are hidden (see
# case_no_short_form_unicode_entry), so shell32's Unicode entry takes the path.
no_short_form_opens() {
  local profiles="$WINEPREFIX/drive_c/Profiles"
  [ -d "$profiles" ] && chmod 755 "$profiles"
  rm -rf "$profiles"
  mkdir -p "$profiles/$1/AppData/Local"
  chmod 311 "$profiles"
  run_launcher "$dir/cwd" "LocalAppData=C:\\Profiles\\$1\\AppData\\Local"
  expect_browser_opened "$(installed "$profiles/$1/AppData/Local")"
  chmod 755 "$profiles"
}

case_no_short_form() { no_short_form_opens "$TANAKA"; }
# The path goes to shell32's entry between double quotes.
case_no_short_form_with_space() { no_short_form_opens $'\u0141ucja '"$TANAKA"; }  # Łucja 田中

if [ "$mode" = release ]; then
  cases=(cache_dir cache_dir_with_space unset_local_app_data_uses_temp file_named_quarnel_in_the_way)
elif [ "$mode" = fake ]; then
  cases=(cache_dir cache_dir_with_space empty_local_app_data_uses_temp unset_local_app_data_uses_temp
    file_named_quarnel_in_the_way read_only_page_falls_back longer_old_page_cut no_rundll32_on_path
    rundll32_in_working_dir_refused working_dir_ignored_when_told working_dir_is_the_path_dir
    very_long_path_value no_temp_or_profile_variables non_ansi_profile_short_path long_page_path_short_path
    no_short_form_unicode_entry long_short_form_unicode_entry)
else
  cases=(profile_lab profile_lab_user profile_tom_and_jerry profile_ana profile_zoe profile_tanaka profile_mia
    temp_non_ascii_without_local_app_data page_path_of_262_characters no_short_form no_short_form_with_space)
fi
for name in "${cases[@]}"; do
  run_case "$name"
done
[ "$failures" -eq 0 ]
