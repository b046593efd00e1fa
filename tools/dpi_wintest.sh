#!/usr/bin/env bash
# Runs the DPI window tests (DpiLayout.* of kwwin_tests.exe, the trainer's
# screens and windows, and SetupDpi.* of kwsetup_tests.exe, the installer's
# dialog) once per DPI, each in a fresh Wine prefix whose display is set to
# that DPI, on an Xvfb screen of 2560x2048: room for the largest window at
# 200 %, and for a window that moves from its DPI to another one.
#
#   tools/dpi_wintest.sh ROOT [DPI...]        (default: 96 120 144 192)
#
# Wine 8 takes the display's DPI from the LogPixels value of
# HKCU\Control Panel\Desktop. The program's own output of each run (the
# rectangles it measured) is in build/wine/dpi-N/output.txt (the installer's
# in setup-output.txt). Ends with a line
# 'N passed, M failed'; exits non-zero when a run fails or does not run.
set -uo pipefail

ROOT="$(cd "${1:?usage: dpi_wintest.sh ROOT [DPI...]}" && pwd)"
shift
DPIS=("$@")
[ ${#DPIS[@]} -eq 0 ] && DPIS=(96 120 144 192)
EXE="$ROOT/build/win64/bin/kwwin_tests.exe"
SETUP_EXE="$ROOT/build/win64/bin/kwsetup_tests.exe"
TEMPLATE="$ROOT/build/wine/template"
WINE="${WINELOADER:-wine}"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" WINEARCH=win64

for e in "$EXE" "$SETUP_EXE"; do
  [ -f "$e" ] || { echo "dpi_wintest: $e is not built" >&2; exit 1; }
done
if [ ! -f "$TEMPLATE/.kw-ready" ]; then
  rm -rf "$TEMPLATE"
  mkdir -p "$TEMPLATE/home"
  HOME="$TEMPLATE/home" WINEPREFIX="$TEMPLATE/prefix" "$WINE" wineboot -i > "$TEMPLATE/boot.log" 2>&1
  HOME="$TEMPLATE/home" WINEPREFIX="$TEMPLATE/prefix" wineserver -w
  [ -f "$TEMPLATE/prefix/system.reg" ] || { cat "$TEMPLATE/boot.log"; exit 1; }
  touch "$TEMPLATE/.kw-ready"
fi

XVFB_PID=""
stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; XVFB_PID=""; fi
}
trap stop_xvfb EXIT

start_xvfb() {
  local width="$1" height="$2" n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp > "$DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo -display "$DISPLAY" > /dev/null 2>&1 && return 0
    kill -0 "$XVFB_PID" 2> /dev/null || break
    sleep 0.1
  done
  echo "dpi_wintest: Xvfb did not start on $DISPLAY" >&2
  return 1
}

passed=0
failed=0
rc=0
for dpi in "${DPIS[@]}"; do
  DIR="$ROOT/build/wine/dpi-$dpi"
  rm -rf "$DIR"
  mkdir -p "$DIR/home"
  "$ROOT/tools/copy_prefix.sh" "$TEMPLATE/prefix" "$DIR/prefix"
  export WINEPREFIX="$DIR/prefix" HOME="$DIR/home"
  if ! start_xvfb 2560 2048; then
    failed=$((failed + 1)); rc=1; continue
  fi
  {
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    # Without a window manager, a managed window would wait for one.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    wineserver -w
  } > "$DIR/reg.log" 2>&1
  p=0
  f=0
  run=0
  for t in "$EXE|DpiLayout.*|output.txt" "$SETUP_EXE|SetupDpi.*|setup-output.txt"; do
    IFS='|' read -r exe filter out <<< "$t"
    rc1=0
    ( cd "$DIR" && KW_EXPECT_DPI="$dpi" timeout 900 "$WINE" "$exe" --gtest_filter="$filter" \
        > "$DIR/$out" 2>&1 ) || rc1=$?
    p1=$(grep -Eo '^\[  PASSED  \] [0-9]+' "$DIR/$out" | grep -Eo '[0-9]+$' || echo 0)
    f1=$(grep -Eo '^\[  FAILED  \] [0-9]+ tests?, listed below' "$DIR/$out" | grep -Eo '[0-9]+' | head -1 || echo 0)
    [ -n "$p1" ] || p1=0
    [ -n "$f1" ] || f1=0
    if [ "$rc1" -ne 0 ] && [ "$f1" -eq 0 ]; then f1=1; fi  # a crash or a time-out
    grep -E '^\[  FAILED  \] [A-Za-z]+\.[A-Za-z]+ \(' "$DIR/$out" | sed 's/^/    /' > "$DIR/failed-$out" || true
    p=$((p + p1)); f=$((f + f1))
    [ "$rc1" -eq 0 ] || run=1
  done
  wineserver -k > /dev/null 2>&1
  stop_xvfb
  echo "  $dpi DPI: $p passed, $f failed"
  cat "$DIR/failed-output.txt" "$DIR/failed-setup-output.txt"
  passed=$((passed + p)); failed=$((failed + f))
  [ "$run" -eq 0 ] || rc=1
done
echo "$passed passed, $failed failed"
exit "$rc"
