# Sourced by test.sh, sanitize.sh and run.sh. `stage NAME COMMAND...` runs COMMAND; when
# ORBADESK_STAGE_TIMES names a file, it also appends "NAME WALL USER SYSTEM" (seconds, the CPU of
# every process the command waited for) to that file. scripts/ci_cost.sh reads them.
stage() {
  local name="$1"
  shift
  if [ -z "${ORBADESK_STAGE_TIMES:-}" ]; then
    "$@"
    return
  fi
  local TIMEFORMAT="$name %R %U %S"
  # The command keeps its own stderr; only the timing line goes to the file.
  { time "$@" 2>&3 3>&-; } 3>&2 2>>"$ORBADESK_STAGE_TIMES"
}
