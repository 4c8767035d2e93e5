#!/usr/bin/env python3
"""Times the tool against its floors, `wc -l`, cat and iconv, and takes its peak memory.

Called by bench/run.sh with the built programs and the generated directories;
see there. Prints one table and exits non-zero when a run misbehaves (a wrong
exit status, a header without its count statement, a floor header or output
that differs from the tool's); missing a goal is reported, not an error.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HEADER = "ZVDAT.MH"


class Timing:
    """Wall-clock time and CPU time (user + system) of one run, in nanoseconds."""

    def __init__(self, wall, cpu):
        self.wall = wall
        self.cpu = cpu

    def less(self, ns):
        return Timing(self.wall - ns, self.cpu - ns)


class Done:
    def __init__(self, returncode, stdout, stderr):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr


def run_timed(argv, cwd, stdout=subprocess.DEVNULL, stderr=None):
    """Runs a program; a piped stdout or stderr is read in full (both piped
    at once only when the program writes little)."""
    start = time.perf_counter_ns()
    child = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=stdout,
                             stderr=stderr)
    out = child.stdout.read() if stdout == subprocess.PIPE else None
    err = child.stderr.read() if stderr == subprocess.PIPE else None
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter_ns() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    cpu = int((usage.ru_utime + usage.ru_stime) * 1e9)
    return Timing(elapsed, cpu), Done(child.returncode, out, err)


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
    return elapsed.less(load_ns)


def cat_once(path):
    elapsed, done = run_timed(["cat", path], None)
    if done.returncode != 0:
        sys.exit("cat failed on " + path)
    return elapsed


def wc_once(path, lines):
    elapsed, done = run_timed(["wc", "-l", path], None, stdout=subprocess.PIPE)
    if done.returncode != 0 or int(done.stdout.split()[0]) != lines:
        sys.exit("wc -l failed on " + path)
    return elapsed


def iconv_once(path):
    elapsed, done = run_timed(["iconv", "-f", "UTF-16", "-t", "UTF-8", path], None)
    if done.returncode != 0:
        sys.exit("iconv failed on " + path)
    return elapsed


def alternate(programs, runs):
    """Runs the programs one after another in rounds, the order reversed
    every other round, after one warm-up run each; returns one list of times
    per program."""
    for program in programs:
        program()
    times = [[] for _ in programs]
    for i in range(runs):
        order = list(range(len(programs)))
        if i % 2 == 1:
            order.reverse()
        for k in order:
            times[k].append(programs[k]())
    return times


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


def spawn_once(argv):
    """Starts argv in the current directory with standard input at its end and
    standard output discarded, and waits for it: the wall-clock nanoseconds
    from the start to the end of the process. posix_spawn keeps the driver's
    own share of that time small."""
    actions = [(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, _ = os.wait4(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s ended with status %d" % (argv[0], os.waitstatus_to_exitcode(status)))
    return elapsed


# The tool's last write on a run with no terminal: the attribute reset after the key wait.
RESTORE = b"\x1b[0m"


def typical_run(tool, start_floor, directory, rounds, batch):
    """The tool on a small configuration with no terminal against a C program
    making the same system calls (bench/start_floor.c): start-up and the whole
    run. Returns the medians of the per-run times and the rounds' ratios."""
    done = subprocess.run([tool], cwd=directory, stdin=subprocess.DEVNULL, capture_output=True)
    if done.returncode != 0:
        sys.exit("the tool ended with status %d in %s" % (done.returncode, directory))
    output = done.stdout
    with open(os.path.join(directory, HEADER), "rb") as f:
        header = f.read()
    if not output.endswith(RESTORE) or b"\0" in output or b"\0" in header:
        sys.exit("the tool's output on the typical run has changed: bring bench/start_floor.c "
                 "in step with it")
    floor = [start_floor, header, output[:-len(RESTORE)], RESTORE]
    os.remove(os.path.join(directory, HEADER))
    done = subprocess.run(floor, cwd=directory, stdin=subprocess.DEVNULL, capture_output=True)
    if done.returncode != 0:
        sys.exit("the start floor failed: " + done.stderr.decode(errors="replace"))
    with open(os.path.join(directory, HEADER), "rb") as f:
        if done.stdout != output or f.read() != header:
            sys.exit("the start floor's header or output differs from the tool's")

    def run_batch(argv):
        return sum(spawn_once(argv) for _ in range(batch)) / batch

    previous = os.getcwd()
    os.chdir(directory)
    try:
        tool_times, floor_times = alternate([lambda: run_batch([tool]), lambda: run_batch(floor)],
                                            rounds)
    finally:
        os.chdir(previous)
    ratios = [t / f for t, f in zip(tool_times, floor_times)]
    return statistics.median(tool_times), statistics.median(floor_times), ratios


def ms(ns):
    return "%9.1f ms" % (ns / 1e6)


def us(ns):
    return "%7.0f us" % (ns / 1e3)


def median(timings, field):
    return statistics.median(getattr(t, field) for t in timings)


def paired_ratio(a, b, field):
    """Median over the rounds of a's time over b's in the same round: slow
    phases of the machine hit both programs of a round alike."""
    return statistics.median(getattr(x, field) / getattr(y, field) for x, y in zip(a, b))


def report(name, timings):
    walls = [t.wall for t in timings]
    print("  %-6s %s wall (min %s, max %s), %s CPU" % (
        name, ms(statistics.median(walls)), ms(min(walls)), ms(max(walls)),
        ms(median(timings, "cpu"))))


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--keywords", help="directory holding the keyword file")
    parser.add_argument("--comments", help="the comment-only file")
    parser.add_argument("--comments-dir", help="directory holding it as ZORVIK.CFG")
    parser.add_argument("--utf16", help="directory with the UTF-16 comment file")
    parser.add_argument("--small", help="directory with the 1 MB configuration")
    parser.add_argument("--large", help="directory with the 100 MB configuration")
    parser.add_argument("--start-floor", required=True, help="the C program of the typical run")
    parser.add_argument("--typical", required=True,
                        help="directory with the example configuration")
    parser.add_argument("--typical-only", action="store_true",
                        help="measure the typical run alone")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    # The programs run in the measured directories.
    args.tool, args.floor, args.start_floor = (os.path.abspath(p) for p in (
        args.tool, args.floor, args.start_floor))

    rounds, batch = 31, 20
    typical_tool, typical_floor, typical_ratios = typical_run(
        args.tool, args.start_floor, args.typical, rounds, batch)
    typical_ratio = statistics.median(typical_ratios)
    print()
    print("typical run: the example configuration, no terminal; %d rounds of %d runs of each "
          "program," % (rounds, batch))
    print("alternating; times are medians of the rounds' means, the ratio the median of their "
          "ratios")
    print("  tool   %s per run" % us(typical_tool))
    print("  floor  %s per run (a C program making the same system calls)" % us(typical_floor))
    print("  tool / floor = %.3f (rounds %.3f to %.3f)   goal <= 1.1: %s" % (
        typical_ratio, min(typical_ratios), max(typical_ratios), verdict(typical_ratio <= 1.1)))
    if args.typical_only:
        return
    if None in (args.keywords, args.comments, args.comments_dir, args.utf16, args.small,
                args.large):
        parser.error("the keyword, comment and memory measurements need their files")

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

    with open(args.comments, "rb") as f:
        comment_lines = sum(block.count(b"\n") for block in iter(lambda: f.read(1 << 20), b""))

    tool_k, floor_k = alternate([tool_keywords,
                                 lambda: floor_once(args.floor, args.keywords, reference)],
                                args.runs)
    tool_c, wc_c, cat_c = alternate([lambda: tool_once(args.tool, args.comments_dir),
                                     lambda: wc_once(args.comments, comment_lines),
                                     lambda: cat_once(args.comments)], args.runs)
    check_tool_header(args.comments_dir)
    utf16_file = os.path.join(args.utf16, "ZORVIK.CFG")
    tool_u, iconv_u = alternate([lambda: tool_once(args.tool, args.utf16),
                                 lambda: iconv_once(utf16_file)], args.runs)
    check_tool_header(args.utf16)
    # The static tool's resident set is about 1 MB, and it varies by some
    # 100 KiB from run to run here: the median of 9 runs keeps that noise
    # below the 10% the goal allows.
    rss_runs = 9
    rss_small = peak_rss_kib(args.tool, args.small, rss_runs)
    check_tool_header(args.small)
    rss_large = peak_rss_kib(args.tool, args.large, rss_runs)
    check_tool_header(args.large)

    keyword_ratio = paired_ratio(tool_k, floor_k, "wall")
    wc_ratio = paired_ratio(tool_c, wc_c, "wall")
    comment_ratio = paired_ratio(tool_c, cat_c, "wall")
    iconv_ratio = paired_ratio(tool_u, iconv_u, "wall")
    rss_spread = abs(rss_large - rss_small) / rss_small

    print()
    print("%d rounds, the programs in turn (the order reversed every other round)," % args.runs)
    print("after one warm-up run each;")
    print("times are medians; a ratio is the median of the rounds' ratios")
    print("keyword file: %d bytes, %d statements written" % (
        os.path.getsize(os.path.join(args.keywords, "ZORVIK.CFG")), statements))
    report("tool", tool_k)
    report("floor", floor_k)
    print("  tool / floor = %.3f wall, %.3f CPU   goal <= 1.15: %s" % (
        keyword_ratio, paired_ratio(tool_k, floor_k, "cpu"), verdict(keyword_ratio <= 1.15)))
    print("comment file: %d bytes, %d lines" % (os.path.getsize(args.comments), comment_lines))
    report("tool", tool_c)
    report("wc -l", wc_c)
    report("cat", cat_c)
    print("  tool / wc -l = %.3f wall, %.3f CPU   goal <= 1.3: %s" % (
        wc_ratio, paired_ratio(tool_c, wc_c, "cpu"), verdict(wc_ratio <= 1.3)))
    print("  tool / cat = %.3f wall, %.3f CPU   goal <= 2: %s" % (
        comment_ratio, paired_ratio(tool_c, cat_c, "cpu"), verdict(comment_ratio <= 2)))
    print("UTF-16 comment file: %d bytes" % os.path.getsize(utf16_file))
    report("tool", tool_u)
    report("iconv", iconv_u)
    print("  tool / iconv -f UTF-16 -t UTF-8 = %.3f wall, %.3f CPU   goal <= 1: %s" % (
        iconv_ratio, paired_ratio(tool_u, iconv_u, "cpu"), verdict(iconv_ratio <= 1)))
    print("peak resident memory of the tool (median of %d runs, /usr/bin/time %%M)" % rss_runs)
    print("  %10d bytes configuration: %6d KiB" % (
        os.path.getsize(os.path.join(args.small, "ZORVIK.CFG")), rss_small))
    print("  %10d bytes configuration: %6d KiB" % (
        os.path.getsize(os.path.join(args.large, "ZORVIK.CFG")), rss_large))
    print("  difference %.1f%%   goal within 10%% and under 4 MB: %s" % (
        100 * rss_spread, verdict(rss_spread <= 0.10 and max(rss_small, rss_large) < 4096)))


if __name__ == "__main__":
    main()
