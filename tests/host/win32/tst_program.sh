#!/usr/bin/env bash
# Starts the Windows host program under Wine, as a user starts it, and
# checks its exit code and what reached the stub embedding.
#   tst_program.sh CASE PROGRAM_FOLDER WINE_RUN
set -uo pipefail
case_name="$1"
bin="$2"
wine_run="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/log"
failures=0

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_status() { [[ "$status" == "$1" ]] || fail "exit code $status, expected $1"; }
expect_line() { grep -qxF -- "$1" "$log" 2>/dev/null || fail "no line '$1' in the stub's record"; }
refuse_line() { ! grep -qxF -- "$1" "$log" 2>/dev/null || fail "unexpected line '$1' in the stub's record"; }

run() {
    VELK_STUB_LOG="$log" "$wine_run" "$@" 2>"$work/stderr"
    status=$?
}

case "$case_name" in
arguments)
    # A dashed option and a Persian word arrive as exactly these two UTF-8
    # strings, in order, without the program path; the window shows only
    # after the first frame, maximised; closing it ends the program with 0.
    persian="سلام"
    VELK_STUB_CLOSE_AFTER_FIRST_FRAME=1 run "$bin/velk_app.exe" --dev-mode "$persian"
    expect_status 0
    grep '^argument ' "$log" >"$work/arguments" 2>/dev/null
    printf 'argument %s\nargument %s\n' "$(hex --dev-mode)" "$(hex "$persian")" | diff - "$work/arguments" >&2 ||
        fail "the entry point's arguments"
    expect_line "first frame, window visible 0"
    expect_line "after the first frame, window visible 1 maximised 1"
    [[ "$(tail -n 1 "$log")" == release ]] || fail "the engine was not shut down last"
    ;;
engine-fails)
    VELK_STUB_FAIL=engine run "$bin/velk_app.exe"
    expect_status 1
    expect_line "engine failed"
    refuse_line "first frame, window visible 0"
    ;;
view-fails)
    VELK_STUB_FAIL=view run "$bin/velk_app.exe"
    expect_status 1
    expect_line "view failed"
    grep -qF "Failed to create view controller." "$work/stderr" || fail "no message on the standard error"
    refuse_line "first frame, window visible 0"
    ;;
plugin-missing)
    # Every plug-in library but one: the program must not start at all.
    mkdir "$work/app"
    cp "$bin/velk_app.exe" "$bin"/*_plugin.dll "$work/app/"
    rm "$work/app/webview_plugin.dll"
    run "$work/app/velk_app.exe"
    [[ "$status" != 0 ]] || fail "the program started without webview_plugin.dll"
    [[ ! -e "$log" ]] || fail "the program reached its entry point"
    # And with all of them it does.
    cp "$bin/webview_plugin.dll" "$work/app/"
    VELK_STUB_CLOSE_AFTER_FIRST_FRAME=1 run "$work/app/velk_app.exe"
    expect_status 0
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac

if ((failures)); then
    echo "--- stub record:" >&2
    cat "$log" >&2 2>/dev/null
    echo "--- standard error:" >&2
    cat "$work/stderr" >&2
    exit 1
fi
echo "$case_name: passed"
