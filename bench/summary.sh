# shellcheck shell=bash
# Sourced by the measure scripts. summary: "min median max" of the
# millisecond figures on stdin.
summary() {
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "no data"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "min %d ms, median %d ms, max %d ms (%d runs)\n", v[1], m, v[NR], NR }'
}

# The start-up scripts time their programs in turns into $tmp/launches, one
# "INDEX MS" line a start; names[INDEX] is each program's name.
launches_of() { awk -v i="$1" '$1 == i { print $2 }' "$tmp/launches"; }
median_of() { launches_of "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# print_launches WIDTH YARDSTICK FIRST TO: every program's times, then the
# ratio of the median of each from index FIRST on to the yardstick's, as
# "NAME, TO (medians):".
print_launches() {
    local width=$1 yardstick=$2 first=$3 to=$4 i
    echo "Load average before: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores"
    time_launches
    for i in "${!names[@]}"; do
        printf "%-${width}s %s\n" "${names[i]}, start to first painted window:" "$(launches_of "$i" | summary)"
    done
    for i in "${!names[@]}"; do
        ((i >= first)) || continue
        printf "%-${width}s %s\n" "${names[i]}, $to (medians):" \
            "$(awk -v a="$(median_of "$i")" -v b="$(median_of "$yardstick")" 'BEGIN { printf "%.2f", a / b }')"
    done
    echo "Load average after the starts: $(cut -d ' ' -f 1-3 /proc/loadavg)"
}
