# Shared by the session scripts (sourced): peak RSS from GNU time's output and a
# summary line per mode of the peaks collected in WORK/MODE.kb.
peak_kb() { sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$1"; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
summarise() {  # summarise WORK MODE...
  local work=$1 mode
  shift
  for mode in "$@"; do
    printf '%-9s median %.1f  (min %.1f, max %.1f)\n' "$mode" \
      "$(median <"$work/$mode.kb" | awk '{print $1 / 1024}')" \
      "$(sort -n "$work/$mode.kb" | head -1 | awk '{print $1 / 1024}')" \
      "$(sort -n "$work/$mode.kb" | tail -1 | awk '{print $1 / 1024}')"
  done
}
