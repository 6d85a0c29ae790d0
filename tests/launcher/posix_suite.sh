#!/usr/bin/env bash
# Runs the POSIX launcher against a fake xdg-open that records how it was
# started. Usage: posix_suite.sh LAUNCHER PAGE WORKDIR
# The launcher runs as the learner: as root that is uid 65534 (by setpriv),
# and root plays the other account on the machine that plants files and
# folders in the shared temporary folder; otherwise it is the caller, and the
# cases that need a second account are skipped (a failure under CI=true).
set -u
launcher=$(realpath "$1") page=$(realpath "$2") work=$(realpath -m "$3")
failures=0
self_sid=$(read -r _ _ _ _ _ sid _ < /proc/$$/stat && echo "$sid")

learner=() learner_uid=$(id -u) other_account=no
if [ "$learner_uid" -eq 0 ]; then
  command -v setpriv > /dev/null || { echo "setpriv not found (Debian package util-linux), needed to leave root"; exit 1; }
  learner=(setpriv --reuid=65534 --regid=65534 --clear-groups) learner_uid=65534 other_account=yes
  # uid 65534 may not reach the build tree (a checkout under /root, say): then
  # the suite works in a fresh folder under /tmp.
  mkdir -p "$work" || exit 1
  if ! "${learner[@]}" test -x "$work"; then
    work=$(mktemp -d /tmp/quarnel-posix.XXXXXX) || exit 1
    trap 'rm -rf "$work"' EXIT
  fi
fi

rm -rf "$work" && mkdir -p "$work/bin" && chmod 755 "$work" || exit 1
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

mine() { "${learner[@]}" "$@"; }  # a command run as the learner

# launch OPENER_EXPECTED VAR=VALUE...: runs the launcher as the learner in
# $dir with exactly these variables, then releases the opener. When no opener
# is expected, one that starts all the same is given a few seconds to show.
launch() {
  local expect=$1
  shift
  mine mkfifo "$dir/started" "$dir/release"
  (cd "$dir" && exec "${learner[@]}" env -i QUARNEL_RECORD="$dir/record" QUARNEL_STARTED="$dir/started" \
    QUARNEL_RELEASE="$dir/release" "$@" "$launcher" > "$dir/out" 2> "$dir/err" < /dev/null)
  rc=$?
  # A guard against hanging when no opener ever starts, not a speed limit.
  local wait=60
  [ "$expect" = opener ] || wait=3
  exec 3<> "$dir/started"
  if read -r -t "$wait" _ <&3; then echo go > "$dir/release"; fi
  exec 3<&-
  check "exit status 0 (got $rc)" test "$rc" -eq 0
  check "nothing on stdout" test ! -s "$dir/out"
  check "nothing on stderr" test ! -s "$dir/err"
}

# expect_handed PAGE_PATH: the opener ran once, in a session of its own, on
# null streams, with the page path as its one argument.
expect_handed() {
  check "opener started once with $1 (got: $(grep -E '^arg=' "$dir/record" 2> /dev/null || echo nothing))" \
    test "$(grep -E '^(argc|arg)=' "$dir/record" 2> /dev/null)" = "$(printf 'argc=1\narg=%s' "$1")"
  check "opener in a session of its own" \
    test -n "$(grep '^sid=' "$dir/record")" -a "$(grep '^sid=' "$dir/record")" != "sid=$self_sid"
  check "opener streams on /dev/null" \
    grep -qx 'streams=/dev/null /dev/null /dev/null' "$dir/record"
}

expect_opened() {  # expect_opened PAGE_PATH: handed over, and holding the page bytes
  expect_handed "$1"
  check "page at $1 holds the page bytes" cmp -s "$page" "$1"
}

expect_nothing_opened() {
  check "nothing started (got: $(grep -E '^arg=' "$dir/record" 2> /dev/null))" test ! -e "$dir/record"
}

modes() {  # modes PATH...: octal permission bits of each path
  stat -c %a "$@" | tr '\n' ' '
}

# A shared temporary folder as /tmp is: everyone may write, only owners remove.
shared_tmp() { mkdir -m 1777 "$dir/tmp"; }

# The learner's user cache folder, where a file stands in place of the install
# folder, so that the page cannot be written there.
blocked_cache() {
  mine mkdir -p "$dir/cache/Velquistrane" && mine sh -c 'echo in the way > "$1"' - "$dir/cache/Velquistrane/Quarnel"
}

private_dir() { echo "$dir/tmp/quarnel-$learner_uid"; }  # the learner's folder in the shared one

# plant PATH: a page of another account at PATH, readable by all, writable by
# its owner alone; when the suite cannot act as a second account, the
# learner's own and read-only, which the learner's launcher cannot write either.
plant() {
  echo "enter your password" > "$1"
  if [ "$other_account" = yes ]; then chmod 644 "$1"; else chmod 444 "$1"; fi
}

# needs_other_account: false, with the case marked skipped, when the suite
# cannot act as a second account.
needs_other_account() {
  [ "$other_account" = yes ] && return 0
  case_skipped="needs root to act as a second account"
  return 1
}

run_case() {
  local name=$1
  dir="$work/$name"
  mkdir -p "$dir" && chown "$learner_uid" "$dir"
  case_failed=0 case_skipped=
  "case_$name"
  if [ -n "$case_skipped" ] && [ "${CI:-}" = true ]; then
    echo "not ok - $name: $case_skipped (CI=true: a case that cannot run is a failure)"
    failures=$((failures + 1))
  elif [ -n "$case_skipped" ]; then
    echo "ok - $name # skip $case_skipped"
  elif [ "$case_failed" -eq 0 ]; then
    echo "ok - $name"
  else
    echo "not ok - $name"
    failures=$((failures + 1))
  fi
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

case_no_home_uses_private_folder() {
  shared_tmp
  launch opener TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$(private_dir)/Velquistrane/Quarnel/VLQ_Quarnel.html"
  check "nothing else in the shared folder" test "$(ls "$dir/tmp")" = "quarnel-$learner_uid"
}

case_blocked_install_dir_falls_back() {
  shared_tmp
  blocked_cache
  launch opener XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$(private_dir)/VLQ_Quarnel.html"
  check "file in the way untouched" test "$(cat "$dir/cache/Velquistrane/Quarnel")" = "in the way"
}

case_symlinked_page_not_followed() {
  shared_tmp
  mine mkdir -p "$dir/cache/Velquistrane/Quarnel"
  mine sh -c 'echo keep > "$1"' - "$dir/victim"
  mine ln -s "$dir/victim" "$dir/cache/Velquistrane/Quarnel/VLQ_Quarnel.html"
  launch opener XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$(private_dir)/VLQ_Quarnel.html"
  check "link target untouched" test "$(cat "$dir/victim")" = keep
}

case_longer_old_page_cut() {
  local installed="$dir/cache/Velquistrane/Quarnel/VLQ_Quarnel.html"
  mine mkdir -p "${installed%/*}"
  { cat "$page"; head -c 100000 /dev/zero; } | mine sh -c 'cat > "$1"' - "$installed"
  launch opener XDG_CACHE_HOME="$dir/cache" PATH="$work/bin"
  expect_opened "$installed"
}

case_no_opener_on_path() {  # reachable only through relative and empty entries
  mine mkdir -p "$dir/bin" "$dir/cache"
  cp "$work/bin/xdg-open" "$dir/bin/xdg-open"
  cp "$work/bin/xdg-open" "$dir/xdg-open"
  launch none XDG_CACHE_HOME="$dir/cache" PATH=":bin:.:$dir/cache"
  expect_nothing_opened
  check "page written" cmp -s "$page" "$dir/cache/Velquistrane/Quarnel/VLQ_Quarnel.html"
}

# ---- the fallback when the user cache folder cannot take the page ----

# Another account's page at the name the fallback once had in the shared
# folder: it is neither written nor opened.
case_planted_page_in_shared_tmp() {
  shared_tmp
  blocked_cache
  plant "$dir/tmp/VLQ_Quarnel.html"
  launch opener XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$(private_dir)/VLQ_Quarnel.html"
  check "planted page untouched" test "$(cat "$dir/tmp/VLQ_Quarnel.html")" = "enter your password"
}

case_ordinary_fallback() {
  shared_tmp
  blocked_cache
  launch opener XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$(private_dir)/VLQ_Quarnel.html"
  check "private folder 0700 and the learner's, page 0644" \
    test "$(stat -c '%a %u' "$(private_dir)") $(modes "$(private_dir)/VLQ_Quarnel.html")" = "700 $learner_uid 644 "
}

# The learner's own older copy that cannot be written: inside the private
# folder it is still the one handed over.
case_old_copy_in_private_folder_opened() {
  shared_tmp
  blocked_cache
  mine mkdir -m 700 "$(private_dir)"
  mine sh -c 'echo older copy > "$1" && chmod 444 "$1"' - "$(private_dir)/VLQ_Quarnel.html"
  launch opener XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_handed "$(private_dir)/VLQ_Quarnel.html"
}

# A link at the private folder's name, to a folder that would pass every
# other check: refused, so nothing is written through it nor opened.
case_planted_link_at_private_folder() {
  shared_tmp
  blocked_cache
  mine mkdir -m 700 "$dir/elsewhere"
  ln -s "$dir/elsewhere" "$(private_dir)"
  launch none XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_nothing_opened
  check "nothing written through the link" test -z "$(ls -A "$dir/elsewhere")"
}

case_private_folder_of_another_account() {
  needs_other_account || return
  shared_tmp
  blocked_cache
  mkdir -m 755 "$(private_dir)"
  plant "$(private_dir)/VLQ_Quarnel.html"
  launch none XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_nothing_opened
  check "planted page untouched" test "$(cat "$(private_dir)/VLQ_Quarnel.html")" = "enter your password"
}

# The learner's folder, but others of its group may change what is in it.
case_group_writable_private_folder() {
  shared_tmp
  blocked_cache
  mine mkdir "$(private_dir)" && mine chmod 770 "$(private_dir)"
  plant "$(private_dir)/VLQ_Quarnel.html"
  launch none XDG_CACHE_HOME="$dir/cache" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_nothing_opened
  check "planted page untouched" test "$(cat "$(private_dir)/VLQ_Quarnel.html")" = "enter your password"
}

case_no_cache_and_no_private_folder() {
  shared_tmp
  ln -s "$dir" "$(private_dir)"
  launch none TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_nothing_opened
  check "nothing installed through the link" test ! -e "$dir/Velquistrane"
}

case_xdg_runtime_dir_preferred() {
  shared_tmp
  blocked_cache
  mine mkdir -m 700 "$dir/run"
  launch opener XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/run" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$dir/run/VLQ_Quarnel.html"
  check "no folder made in the shared one" test -z "$(ls -A "$dir/tmp")"
}

case_xdg_runtime_dir_not_private_passed_over() {
  shared_tmp
  blocked_cache
  mine mkdir "$dir/run" && mine chmod 777 "$dir/run"
  launch opener XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/run" TMPDIR="$dir/tmp" PATH="$work/bin"
  expect_opened "$(private_dir)/VLQ_Quarnel.html"
  check "nothing written to the open runtime folder" test -z "$(ls -A "$dir/run")"
}

for name in xdg_cache_home relative_xdg_ignored no_home_uses_private_folder blocked_install_dir_falls_back \
  symlinked_page_not_followed longer_old_page_cut no_opener_on_path planted_page_in_shared_tmp \
  ordinary_fallback old_copy_in_private_folder_opened planted_link_at_private_folder \
  private_folder_of_another_account group_writable_private_folder no_cache_and_no_private_folder \
  xdg_runtime_dir_preferred xdg_runtime_dir_not_private_passed_over; do
  run_case "$name"
done
[ "$failures" -eq 0 ]
