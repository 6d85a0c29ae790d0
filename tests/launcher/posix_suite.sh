#!/usr/bin/env bash
# Runs the POSIX launcher against a fake xdg-open that records how it was
# started. Usage: posix_suite.sh LAUNCHER PAGE WORKDIR
set -u
launcher=$(realpath "$1") page=$(realpath "$2") work=$(realpath -m "$3")
failures=0
self_sid=$(read -r _ _ _ _ _ sid _ < /proc/$$/stat && echo "$sid")

rm -rf "$work" && mkdir -p "$work/bin" || exit 1
umask 022

# The fake opener: records its arguments, session and standard streams, tells
# the suite it runs, then waits to be released. The launcher has returned by
# then, which shows it never waits for the opener.
cat > "$work/bin/xdg-open" <<'FAKE'
#!/bin/sh
PATH=/usr/bin:/bin
streams="$(readlink /proc/$$/fd/0) $(readlink /proc/$$/fd/1) $(readlink /proc/$$/fd/2)"
{
  printf 'argc=%s\n' "$#"
  for arg in "$@"; do printf 'arg=%s\n' "$arg"; done
  read -r _ _ _ _ _ sid _ < /proc/$$/stat
  printf 'sid=%s\n' "$sid"
  printf 'streams=%s\n' "$streams"
} > "$QUARNEL_RECORD.part"
mv "$QUARNEL_RECORD.part" "$QUARNEL_RECORD"
if [ -p "$QUARNEL_STARTED" ]; then
  echo started > "$QUARNEL_STARTED"
  read -r _ < "$QUARNEL_RELEASE"
fi
FAKE
chmod 755 "$work/bin/xdg-open"

check() {  # check DESCRIPTION COMMAND...
  if ! "${@:2}"; then
    echo "    failed: $1"
    case_failed=1
  fi
}

# launch OPENER_EXPECTED VAR=VALUE...: runs the launcher in $dir with exactly
# these variables, then releases the opener when one is expected.
launch() {
  local expect=$1
  shift
  mkfifo "$dir/started" "$dir/release"
  (cd "$dir" && exec env -i QUARNEL_RECORD="$dir/record" QUARNEL_STARTED="$dir/started" \
    QUARNEL_RELEASE="$dir/release" "$@" "$launcher" > "$dir/out" 2> "$dir/err" < /dev/null)
  rc=$?
  if [ "$expect" = opener ]; then
    # A guard against hanging when no opener ever starts, not a speed limit.
    exec 3<> "$dir/started"
    if read -r -t 60 _ <&3; then echo go > "$dir/release"; fi
    exec 3<&-
  fi
  check "exit status 0 (got $rc)" test "$rc" -eq 0
  check "nothing on stdout" test ! -s "$dir/out"
  check "nothing on stderr" test ! -s "$dir/err"
}

expect_opened() {  # expect_opened PAGE_PATH
  check "opener started once with the page path" \
    test "$(grep -E '^(argc|arg)=' "$dir/record" 2> /dev/null)" = "$(printf 'argc=1\narg=%s' "$1")"
  check "opener in a session of its own" \
    test -n "$(grep '^sid=' "$dir/record")" -a "$(grep '^sid=' "$dir/record")" != "sid=$self_sid"
  check "opener streams on /dev/null" \
    grep -qx 'streams=/dev/null /dev/null /dev/null' "$dir/record"
  check "page at $1 holds the page bytes" cmp -s "$page" "$1"
}

modes() {  # modes PATH...: octal permission bits of each path
  stat -c %a "$@" | tr '\n' ' '
}

run_case() {
  local name=$1
  dir="$work/$name"
  mkdir -p "$dir"
  case_failed=0
  "case_$name"
  if [ "$case_failed" -eq 0 ]; then echo "ok - $name"; else echo "not ok - $name"; failures=$((failures + 1)); fi
}

case_xdg_cache_home() {  # HOME and TMPDIR unset on purpose
  launch opener XDG_CACHE_HOME="$dir/cache" PATH="$work/bin"
  local installed="$dir/cache/Velquistrane/Quarnel"
  expect_opened "$installed/VLQ_Quarnel.html"
  check "modes 0755 and 0644" \
    test "$(modes "$dir/cache/Velquistrane" "$installed" "$installed/VLQ_Quarnel.html")" = "755 755 644 "
}

case_relative_xdg_ignored() {
  launch opener XDG_CACHE_HOME=rel HOME="$dir/home" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$dir/home/.cache/Velquistrane/Quarnel/VLQ_Quarnel.html"
  check "relative cache folder not created" test ! -e "$dir/rel"
}

case_no_home_uses_tmpdir() {
  mkdir "$dir/tmp"
  launch opener TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$dir/tmp/Velquistrane/Quarnel/VLQ_Quarnel.html"
}

case_blocked_install_dir_falls_back() {
  mkdir -p "$dir/cache/Velquistrane" "$dir/tmp"
  echo in the way > "$dir/cache/Velquistrane/Quarnel"
  launch opener XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$dir/tmp/VLQ_Quarnel.html"
  check "file in the way untouched" test "$(cat "$dir/cache/Velquistrane/Quarnel")" = "in the way"
}

case_symlinked_page_not_followed() {
  mkdir -p "$dir/cache/Velquistrane/Quarnel" "$dir/tmp"
  echo keep > "$dir/victim"
  ln -s "$dir/victim" "$dir/cache/Velquistrane/Quarnel/VLQ_Quarnel.html"
  launch opener XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$dir/tmp/VLQ_Quarnel.html"
  check "link target untouched" test "$(cat "$dir/victim")" = keep
}

case_longer_old_page_cut() {
  local installed="$dir/cache/Velquistrane/Quarnel/VLQ_Quarnel.html"
  mkdir -p "${installed%/*}"
  { cat "$page"; head -c 100000 /dev/zero; } > "$installed"
  launch opener XDG_CACHE_HOME="$dir/cache" PATH="$work/bin"
  expect_opened "$installed"
}

case_no_opener_on_path() {  # reachable only through relative and empty entries
  mkdir -p "$dir/bin" "$dir/cache"
  cp "$work/bin/xdg-open" "$dir/bin/xdg-open"
  cp "$work/bin/xdg-open" "$dir/xdg-open"
  launch none XDG_CACHE_HOME="$dir/cache" PATH=":bin:.:$dir/cache"
  check "nothing started" test ! -e "$dir/record"
  check "page written" cmp -s "$page" "$dir/cache/Velquistrane/Quarnel/VLQ_Quarnel.html"
}

for name in xdg_cache_home relative_xdg_ignored no_home_uses_tmpdir blocked_install_dir_falls_back \
  symlinked_page_not_followed longer_old_page_cut no_opener_on_path; do
  run_case "$name"
done
[ "$failures" -eq 0 ]
