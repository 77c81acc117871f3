# Sourced by the command-line check scripts: a fresh work folder, and a fail that
# counts so that every check runs and the script's exit tells whether any failed.
#   start_checks WORK_DIR    ...    fail "what went wrong"    ...    finish_checks "NAME"
start_checks() {
  rm -rf "$1"
  mkdir -p "$1"
  failures=0
}
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}
finish_checks() {  # prints "NAME checks passed" or how many failed, and exits with it
  if [ "$failures" -eq 0 ]; then
    echo "$1 checks passed"
    exit 0
  fi
  echo "$failures $1 check(s) failed"
  exit 1
}
