#!/usr/bin/env python3
"""tarvo against aa, the almanac program of astronomical-almanac, on the same work.

1. A run of N one-minute steps of the ten bodies (Sun, Moon, Mercury to
   Pluto) in a pseudo-terminal of 80 x 25: tarvo's Planet Data and Rise/Set
   Info runs with no pause, against aa tabulating the same bodies and steps
   onto the same kind of terminal.
2. A listing of 100,000 one-minute steps of ten fields written to a file by
   tarvo, against aa's table of the same bodies and steps written to a file.
3. tarvo --list --csv of the same ten fields for 1,000,000 one-minute steps
   into a file, without a terminal, against aa's table of as many steps
   (scaled), with its largest resident set at a tenth of the steps and at all.

Each is timed as the median of a few interleaved rounds, and the ratio is
printed. tarvo's start-up (a run of no steps) is taken off its times, so a
step costs what the run adds; the start-up itself and tarvo's largest
resident set over the runs are printed too. With --writes the write(2) calls per step
are counted under strace as well.

usage: compare.py TARVO [--steps N] [--aa-steps N] [--list-steps N] [--aa-list-steps N]
                        [--headless-steps N] [--rounds R] [--writes]
"""

import argparse
import ctypes
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
EDIT_PROMPT = "Move to another field, RETURN to change this field"
START = ["-s", "JD=2451544.5", "LAT=40", "LONG=75", "STPSZ=0:1:0", "PAUSE=0", "PROPTS=SMevmjsunp"]
# aa's planet numbers: the Sun, Mercury, Venus, the Moon, Mars ... Pluto.
AA_BODIES = range(10)


class Screen:
    """The terminal the program writes to, as libvterm sees it."""

    def __init__(self):
        self.lib = ctypes.CDLL("libvterm.so.0")
        lib = self.lib
        lib.vterm_new.restype = ctypes.c_void_p
        lib.vterm_new.argtypes = [ctypes.c_int, ctypes.c_int]
        lib.vterm_set_utf8.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.vterm_obtain_screen.restype = ctypes.c_void_p
        lib.vterm_obtain_screen.argtypes = [ctypes.c_void_p]
        lib.vterm_screen_enable_altscreen.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.vterm_screen_reset.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.vterm_input_write.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
        lib.vterm_screen_get_text.restype = ctypes.c_size_t
        lib.vterm_screen_get_text.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t, Rect]
        lib.vterm_free.argtypes = [ctypes.c_void_p]
        self.vt = lib.vterm_new(ROWS, COLS)
        lib.vterm_set_utf8(self.vt, 1)
        self.screen = lib.vterm_obtain_screen(self.vt)
        lib.vterm_screen_enable_altscreen(self.screen, 1)
        lib.vterm_screen_reset(self.screen, 1)
        self.buffer = ctypes.create_string_buffer(4 * COLS + 1)

    def feed(self, data):
        self.lib.vterm_input_write(self.vt, data, len(data))

    def row(self, r):
        n = self.lib.vterm_screen_get_text(self.screen, self.buffer, len(self.buffer), Rect(r - 1, r, 0, COLS))
        return self.buffer.raw[:n].decode("utf-8", "replace")

    def close(self):
        self.lib.vterm_free(self.vt)


class Rect(ctypes.Structure):
    _fields_ = [("start_row", ctypes.c_int), ("end_row", ctypes.c_int),
                ("start_col", ctypes.c_int), ("end_col", ctypes.c_int)]


class Child:
    """A program on the terminal side of a pty of 80 x 25; stdin from a file if given."""

    def __init__(self, argv, cwd, stdin_path=None, emulate=True):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": cwd, "TERM": "xterm-256color",
               "LANG": "C.UTF-8", "TZ": "UTC"}
        self.started = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(1, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
                os.chdir(cwd)
                if stdin_path:
                    os.dup2(os.open(stdin_path, os.O_RDONLY), 0)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.screen = Screen() if emulate else None
        self.last_output = self.started
        self.status = None

    def pump(self, wait):
        """Reads what output there is within wait seconds; False at the end of it."""
        ready, _, _ = select.select([self.fd], [], [], wait)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 1 << 16)
        except OSError:
            data = b""
        if not data:
            return False
        self.last_output = time.perf_counter()
        if self.screen:
            self.screen.feed(data)
        return True

    def wait_for_at(self, row, text, timeout=30.0, shown=True):
        """Reads output until row starts with text (or, shown False, no longer does)."""
        deadline = time.perf_counter() + timeout
        text = text.rstrip()  # the emulator's text of a row ends at its last non-blank
        while self.screen.row(row).startswith(text) != shown:
            if time.perf_counter() > deadline or not self.pump(0.05):
                raise RuntimeError("%r %s on row %d; it shows %r" %
                                   (text, "never came" if shown else "stayed", row, self.screen.row(row)))

    def keys(self, text):
        os.write(self.fd, text.encode())

    def drain(self, timeout=600.0):
        """Reads until the program ends; the time of its last output."""
        deadline = time.perf_counter() + timeout
        while self.pump(0.5) and time.perf_counter() < deadline:
            pass
        if time.perf_counter() >= deadline:
            os.kill(self.pid, signal.SIGKILL)
        _, status = os.waitpid(self.pid, 0)
        self.status = status
        os.close(self.fd)
        if self.screen:
            self.screen.close()
        return self.last_output - self.started

    def end(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.drain()


def tarvo_run(tarvo, steps, menu, cwd, strace_out=None, peak=None):
    """Seconds from start to the field selection after a run of `steps` steps;
    the largest resident set seen (KiB) is kept in peak["rss"] when given."""
    argv = [tarvo] + START + ["MENU=" + menu, "NSTEP=%d" % steps]
    if strace_out:
        argv = ["strace", "-f", "-c", "-e", "trace=write", "-o", strace_out] + argv
    child = Child(argv, cwd)
    try:
        child.wait_for_at(1, EDIT_PROMPT, timeout=600)
        seconds = child.last_output - child.started
        if peak is not None:
            peak["rss"] = max(peak.get("rss", 0), resident_peak_kb(child.pid))
        child.keys("\x04y")  # ^D, y: the end of the program
        child.drain(30)
    except BaseException:
        child.end()
        raise
    return seconds


def resident_peak_kb(pid):
    """The largest resident set of the running program since its exec, KiB."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def write_calls(path):
    with open(path) as f:
        for line in f:
            fields = line.split()
            if fields and fields[-1] == "write":
                return int(fields[3])
    return 0


def aa_script(cwd, steps):
    """aa's answers: for each body, the start, a one-minute interval, the steps."""
    path = os.path.join(cwd, "aa.in")
    with open(path, "w") as f:
        for body in AA_BODIES:
            f.write("2000\n1\n1\n0\n0\n0\n%.12f\n%d\n%d\n" % (1.0 / 1440.0, steps, body))
    # The site of tarvo's run, no refraction; aa reads aa.ini from where it runs.
    with open(os.path.join(cwd, "aa.ini"), "w") as f:
        f.write("-75.0\n40.0\n0.0\n12.0\n0.0\n2\n0.0\n")
    return path


def aa_on_terminal(cwd, steps):
    child = Child(["aa"], cwd, stdin_path=aa_script(cwd, steps), emulate=False)
    return child.drain()


def aa_to_file(cwd, steps):
    script = aa_script(cwd, steps)
    started = time.perf_counter()
    with open(script) as stdin, open(os.path.join(cwd, "aa.out"), "w") as out:
        subprocess.run(["aa"], stdin=stdin, stdout=out, cwd=cwd, check=True)
    return time.perf_counter() - started


# The ten fields of the listing, as the moves that pick them one after the
# other from the UTC time: places of the Sun, the Moon and four planets.
LISTING_MOVES = ["", "Slll", "l", "l", "Mlll", "l", "ell", "vll", "mll", "jll"]


def tarvo_listing(tarvo, steps, cwd):
    """Seconds of a listing run of `steps` steps of ten fields, from q to its end."""
    listing = os.path.join(cwd, "tarvo.lst")
    if os.path.exists(listing):
        os.remove(listing)
    child = Child([tarvo] + START + ["MENU=DATA", "NSTEP=0"], cwd)
    try:
        child.wait_for_at(1, EDIT_PROMPT)
        child.keys("L\r")
        child.wait_for_at(1, "Select: Select fields,")
        child.keys("\r")
        for i, move in enumerate(LISTING_MOVES):
            child.wait_for_at(1, "select field for column %d or q to quit" % (i + 1))
            child.keys(move + "\r")
        child.wait_for_at(1, "Sorry; can not list any more fields.")  # ten is all a listing takes
        child.keys(" ")
        child.wait_for_at(1, "Select: Select fields, Display a listing file, Begin listing")
        child.keys("ll\r")
        child.wait_for_at(1, "file to write <tarvo.lst>: ")
        child.keys("\r")
        child.wait_for_at(1, "Title (q to skip): ")
        child.keys("q")
        child.wait_for_at(1, EDIT_PROMPT)
        child.keys("zk\r")
        child.wait_for_at(1, "number of steps to run: ")
        child.keys("%d\r" % steps)
        child.wait_for_at(1, EDIT_PROMPT)
        started = time.perf_counter()
        child.keys("q")
        child.wait_for_at(1, EDIT_PROMPT, shown=False)
        child.wait_for_at(1, EDIT_PROMPT, timeout=600)
        seconds = child.last_output - started
        child.keys("\x04y")
        child.drain(30)
    except BaseException:
        child.end()
        raise
    with open(listing, "rb") as f:
        lines = sum(1 for _ in f)
    if lines < steps:
        raise RuntimeError("the listing has %d lines, not %d" % (lines, steps))
    return seconds


# The same ten fields, named as the CSV header names them.
HEADLESS_FIELDS = "UTC,sun.ra,sun.dec,sun.az,moon.ra,moon.dec,mercury.ra,venus.ra,mars.ra,jupiter.ra"


def tarvo_headless(tarvo, steps, cwd):
    """Seconds and the largest resident set (KiB) of tarvo --list --csv of the
    ten fields for `steps` one-minute steps into a file, no terminal."""
    out = os.path.join(cwd, "headless.csv")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": cwd, "TZ": "UTC"}
    argv = [tarvo] + START + ["NSTEP=%d" % steps, "--list", HEADLESS_FIELDS, "--csv", "-o", out]
    started = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL)
    # The resident set as the program's own (a fork's figure would hold this
    # script's): its high-water mark read while it runs.
    peak = 0
    while child.poll() is None:
        try:
            peak = max(peak, resident_peak_kb(child.pid))
        except (OSError, ValueError):
            pass
        time.sleep(0.02)
    seconds = time.perf_counter() - started
    status = child.returncode
    if status != 0:
        raise RuntimeError("tarvo --list ended with status %d" % status)
    with open(out, "rb") as f:
        lines = sum(1 for _ in f)
    if lines != steps + 1:
        raise RuntimeError("tarvo --list wrote %d lines, not %d" % (lines, steps + 1))
    os.remove(out)
    return seconds, peak


def median_of(rounds, measure):
    return statistics.median(measure() for _ in range(rounds))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tarvo")
    parser.add_argument("--steps", type=int, default=5000)
    parser.add_argument("--aa-steps", type=int, default=500)
    parser.add_argument("--list-steps", type=int, default=100000)
    parser.add_argument("--aa-list-steps", type=int, default=2000,
                        help="steps of aa's table to a file, scaled up to --list-steps (aa takes minutes for all)")
    parser.add_argument("--headless-steps", type=int, default=1000000)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--writes", action="store_true")
    args = parser.parse_args()
    tarvo = os.path.abspath(args.tarvo)
    if not shutil.which("aa"):
        print("compare: aa (astronomical-almanac) is not installed; nothing compared")
        return 0
    cwd = tempfile.mkdtemp(prefix="tarvo-compare-")
    try:
        n = args.steps
        times = {"DATA": [], "RISET": [], "aa": [], "start": []}
        peak = {}
        for _ in range(args.rounds):
            start_up = tarvo_run(tarvo, 0, "DATA", cwd)
            times["start"].append(start_up)
            for menu in ("DATA", "RISET"):
                times[menu].append((tarvo_run(tarvo, n, menu, cwd, peak=peak) - start_up) / n)
            times["aa"].append(aa_on_terminal(cwd, args.aa_steps) / args.aa_steps)
        aa_step = statistics.median(times["aa"])
        print("pseudo-terminal, one-minute steps of the ten bodies (median of %d rounds):" % args.rounds)
        print("  aa, its table of the ten bodies    %9.1f us per step" % (aa_step * 1e6))
        for menu, name in (("DATA", "Planet Data"), ("RISET", "Rise/Set Info")):
            step = statistics.median(times[menu])
            print("  tarvo, %-28s %9.1f us per step   aa/tarvo %6.1f x" % (name, step * 1e6, aa_step / step))
        print("  tarvo, start-up to the first screen %7.1f ms" % (statistics.median(times["start"]) * 1e3))
        print("  tarvo, largest resident set        %9.1f MB" % (peak.get("rss", 0) / 1024))
        if args.writes and shutil.which("strace"):
            out = os.path.join(cwd, "strace.out")
            for menu, name in (("DATA", "Planet Data"), ("RISET", "Rise/Set Info")):
                tarvo_run(tarvo, 0, menu, cwd, out)
                base = write_calls(out)
                tarvo_run(tarvo, n, menu, cwd, out)
                print("  tarvo, %-28s %9.2f write calls per step" % (name, (write_calls(out) - base) / n))

        m = args.list_steps
        listing, aa_file = [], []
        for _ in range(args.rounds):
            listing.append(tarvo_listing(tarvo, m, cwd))
            aa_file.append(aa_to_file(cwd, args.aa_list_steps) * m / args.aa_list_steps)
        t, a = statistics.median(listing), statistics.median(aa_file)
        print("a listing of %d one-minute steps to a file:" % m)
        print("  aa, its table of the ten bodies    %9.3f s (timed on %d steps, scaled)" % (a, args.aa_list_steps))
        print("  tarvo, ten fields                  %9.3f s                   aa/tarvo %6.1f x" % (t, a / t))

        h = args.headless_steps
        runs = [tarvo_headless(tarvo, h, cwd) for _ in range(args.rounds)]
        seconds = statistics.median(r[0] for r in runs)
        small = tarvo_headless(tarvo, max(h // 10, 1), cwd)
        aa_h = a * h / m
        print("tarvo --list --csv of the ten fields, %d one-minute steps, to a file:" % h)
        print("  tarvo, headless                    %9.3f s (%.2f us a step)  aa/tarvo %6.1f x" %
              (seconds, seconds / h * 1e6, aa_h / seconds))
        print("  largest resident set               %9.1f MB (%.1f MB for %d steps)" %
              (max(r[1] for r in runs) / 1024, small[1] / 1024, max(h // 10, 1)))
    finally:
        shutil.rmtree(cwd, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
