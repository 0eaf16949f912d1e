#!/usr/bin/env bash
# Prints the test command's phase table and its slowest test programs:
#   tempos.sh <phases.tsv> <ctest log>...
# The phase file has a line per phase (name, wall seconds, CPU seconds); the ctest logs are the
# --output-log files of its ctest passes.
set -uo pipefail
fases="$1"
shift
[ -s "$fases" ] || exit 0
echo
echo "Tempo de cada fase (nproc $(nproc))"
awk -F'\t' '
  { n[NR] = $1; w[NR] = $2; c[NR] = $3; tw += $2; tc += $3 }
  END {
    printf "  %-36s %10s %10s\n", "fase", "parede (s)", "CPU (s)"
    for (i = 1; i <= NR; i++) printf "  %-36s %10.1f %10.1f\n", n[i], w[i], c[i]
    printf "  %-36s %10.1f %10.1f\n", "total", tw, tc
  }' "$fases"
logs=()
for f in "$@"; do [ -s "$f" ] && logs+=("$f"); done
((${#logs[@]})) || exit 0
echo "Os dez programas de teste mais lentos (parede, s)"
# ctest's lines: "  1/115 Test  #12: test_cm_0 ........   Passed   123.45 sec"
grep -hE 'Test +#[0-9]+: ' "${logs[@]}" |
  sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec.*/\2 \1/' |
  sort -rn | head -10 | awk '{ printf "  %-40s %8.1f\n", $2, $1 }'
