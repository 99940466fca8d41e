#!/usr/bin/env python3
"""Where two processes' resident memory differs, mapping by mapping.

Usage: memory_by_mapping.py BASE_SMAPS OTHER_SMAPS [ROWS]

Reads two copies of /proc/PID/smaps (the yardstick's, then the program's) and
prints the mappings whose resident size (Rss) differs most, largest first:
files by path, anonymous memory by kind. A thread's stack region, which wine
gives each thread of a Windows program, is an anonymous region with a guard
page below it; it is named as such when the region's lowest page is the
guard (no access) and the rest is read-write.
"""
import collections
import re
import sys

HEADER = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \d+\s*(.*)$")
RSS = re.compile(r"^Rss:\s+(\d+) kB")


def resident_by_mapping(path):
    """Rss in kB by mapping name; anonymous regions as '[anon]'."""
    totals = collections.Counter()
    name = None
    previous = None
    with open(path, encoding="utf-8", errors="replace") as smaps:
        for line in smaps:
            header = HEADER.match(line)
            if header:
                start, end, permissions, label = header.groups()
                label = label.strip() or "[anon]"
                # A read-write region right above two no-access pages is a
                # thread's stack (wine: a no-access page, the guard, the stack).
                if (label == "[anon]" and permissions.startswith("rw") and previous
                        and previous[1] == start and previous[2].startswith("---")
                        and int(previous[1], 16) - int(previous[0], 16) == 2 * 4096):
                    label = "[a thread's stack]"
                name = label
                previous = (start, end, permissions)
                continue
            rss = RSS.match(line)
            if rss and name is not None:
                totals[name] += int(rss.group(1))
    return totals


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    base = resident_by_mapping(sys.argv[1])
    other = resident_by_mapping(sys.argv[2])
    difference = {name: other[name] - base[name] for name in set(base) | set(other)}
    total = sum(other.values()) - sum(base.values())
    print(f"  resident {sum(other.values())} kB against {sum(base.values())} kB: {total:+d} kB, of which")
    for name, kilobytes in sorted(difference.items(), key=lambda item: -abs(item[1]))[:rows]:
        if kilobytes:
            print(f"    {kilobytes:+7d} kB  {name}")


if __name__ == "__main__":
    main()
