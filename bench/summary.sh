# shellcheck shell=bash
# Sourced by the measure scripts. summary: "min median max" of the
# millisecond figures on stdin.
summary() {
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "no data"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "min %d ms, median %d ms, max %d ms (%d runs)\n", v[1], m, v[NR], NR }'
}
