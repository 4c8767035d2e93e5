#!/usr/bin/env python3
"""Times the tool against its floor and against cat, and takes its peak memory.

Called by bench/run.sh with the built programs and the generated directories;
see there. Prints one table and exits non-zero when a run misbehaves (a wrong
exit status, a header without its count statement, a floor header that differs
from the tool's); missing a goal is reported, not an error.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HEADER = "ZVDAT.MH"


def run_timed(argv, cwd, stdout=subprocess.DEVNULL, stderr=None):
    start = time.perf_counter_ns()
    done = subprocess.run(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=stderr)
    elapsed = time.perf_counter_ns() - start
    return elapsed, done


def check_tool_header(directory):
    with open(os.path.join(directory, HEADER), "rb") as header:
        header.seek(0, os.SEEK_END)
        size = header.tell()
        header.seek(max(0, size - 64))
        tail = header.read()
    last = tail.rstrip(b"\r\n").rsplit(b"\r\n", 1)[-1]
    if not (tail.endswith(b";\r\n") and last.startswith(b"midx:=")):
        sys.exit("the tool's header in %s does not end with the count statement" % directory)


def same_file(a, b):
    return subprocess.run(["cmp", "-s", a, b]).returncode == 0


def tool_once(tool, directory):
    elapsed, done = run_timed([tool], directory)
    if done.returncode != 0:
        sys.exit("the tool ended with status %d in %s" % (done.returncode, directory))
    return elapsed


def floor_once(floor, directory, reference):
    elapsed, done = run_timed([floor, reference], directory, stderr=subprocess.PIPE)
    if done.returncode != 0:
        sys.exit("the floor failed: " + done.stderr.decode(errors="replace"))
    load_ns = int(done.stderr.split()[-1])
    if not same_file(os.path.join(directory, HEADER), reference):
        sys.exit("the floor's header differs from the tool's")
    return elapsed - load_ns


def cat_once(path):
    elapsed, done = run_timed(["cat", path], None)
    if done.returncode != 0:
        sys.exit("cat failed on " + path)
    return elapsed


def alternate(first, second, runs):
    """Runs the two alternately (the order swapped every round) after one
    warm-up each; returns both lists of times in nanoseconds."""
    first()
    second()
    a, b = [], []
    for i in range(runs):
        if i % 2 == 0:
            a.append(first())
            b.append(second())
        else:
            b.append(second())
            a.append(first())
    return a, b


def peak_rss_kib(tool, directory, runs):
    values = []
    for _ in range(runs):
        out = os.path.join(directory, "..", "time.out")
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out, tool], cwd=directory,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        if done.returncode != 0:
            sys.exit("the tool ended with status %d in %s" % (done.returncode, directory))
        with open(out) as f:
            values.append(int(f.read().split()[-1]))
    return statistics.median(values)


def ms(ns):
    return "%9.1f ms" % (ns / 1e6)


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--keywords", required=True, help="directory holding the keyword file")
    parser.add_argument("--comments", required=True, help="the comment-only file")
    parser.add_argument("--comments-dir", required=True, help="directory holding it as ZORVIK.CFG")
    parser.add_argument("--small", required=True, help="directory with the 1 MB configuration")
    parser.add_argument("--large", required=True, help="directory with the 100 MB configuration")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    # The reference header for the floor: the tool's own output, kept outside
    # the directory where the floor writes its header.
    tool_once(args.tool, args.keywords)
    check_tool_header(args.keywords)
    reference = os.path.join(args.keywords, "..", "reference.mh")
    shutil.copyfile(os.path.join(args.keywords, HEADER), reference)
    with open(reference, "rb") as f:
        statements = f.read().count(b"\r\n")

    def tool_keywords():
        elapsed = tool_once(args.tool, args.keywords)
        if not same_file(os.path.join(args.keywords, HEADER), reference):
            sys.exit("two runs of the tool wrote different headers")
        return elapsed

    tool_k, floor_k = alternate(tool_keywords, lambda: floor_once(args.floor, args.keywords,
                                                                   reference), args.runs)
    tool_c, cat_c = alternate(lambda: tool_once(args.tool, args.comments_dir),
                              lambda: cat_once(args.comments), args.runs)
    check_tool_header(args.comments_dir)
    rss_small = peak_rss_kib(args.tool, args.small, 3)
    check_tool_header(args.small)
    rss_large = peak_rss_kib(args.tool, args.large, 3)
    check_tool_header(args.large)

    keyword_ratio = statistics.median(tool_k) / statistics.median(floor_k)
    comment_ratio = statistics.median(tool_c) / statistics.median(cat_c)
    rss_spread = abs(rss_large - rss_small) / rss_small

    print()
    print("median of %d alternating runs each (after one warm-up run each)" % args.runs)
    print("keyword file: %d bytes, %d statements written" % (
        os.path.getsize(os.path.join(args.keywords, "ZORVIK.CFG")), statements))
    print("  tool   %s   (min %s, max %s)" % (ms(statistics.median(tool_k)), ms(min(tool_k)),
                                              ms(max(tool_k))))
    print("  floor  %s   (min %s, max %s)" % (ms(statistics.median(floor_k)), ms(min(floor_k)),
                                              ms(max(floor_k))))
    print("  tool / floor = %.3f   goal <= 1.15: %s" % (keyword_ratio, verdict(keyword_ratio <= 1.15)))
    print("comment file: %d bytes" % os.path.getsize(args.comments))
    print("  tool   %s   (min %s, max %s)" % (ms(statistics.median(tool_c)), ms(min(tool_c)),
                                              ms(max(tool_c))))
    print("  cat    %s   (min %s, max %s)" % (ms(statistics.median(cat_c)), ms(min(cat_c)),
                                              ms(max(cat_c))))
    print("  tool / cat = %.3f   goal <= 2: %s" % (comment_ratio, verdict(comment_ratio <= 2)))
    print("peak resident memory of the tool (median of 3 runs, /usr/bin/time %M)")
    print("  %10d bytes configuration: %6d KiB" % (
        os.path.getsize(os.path.join(args.small, "ZORVIK.CFG")), rss_small))
    print("  %10d bytes configuration: %6d KiB" % (
        os.path.getsize(os.path.join(args.large, "ZORVIK.CFG")), rss_large))
    print("  difference %.1f%%   goal within 10%% and under 4 MB: %s" % (
        100 * rss_spread, verdict(rss_spread <= 0.10 and max(rss_small, rss_large) < 4096)))


if __name__ == "__main__":
    main()
