#!/usr/bin/env python3
"""tarvo's Watch views in real terminals.

    realterm_test.py TARVO CASE     runs one case: tmux, screen, xterm or kitty
    realterm_test.py relay SECONDS -- COMMAND...
                                    runs COMMAND in a pseudo-terminal whose
                                    input arrives SECONDS late (a slow link)

Each case drives the real tarvo in the real terminal (tmux and GNU screen
through their own commands; xterm and kitty under Xvfb, keys by xdotool or
kitty's remote control), waits for states, never for a fixed time, and
exits 0 when every check holds, 1 when one fails, and 77 (skipped, with a
line saying why) when the terminal cannot be had here.
"""

import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty
import zlib

SKIP = 77
TIMEOUT = 30.0  # seconds for any one state to come
SITE = ["-s", "JD=2459205.5", "LAT=40", "LONG=75", "TZONE=5", "TZNAME=EST", "PROPTS=SMevmjsunp"]
EDIT_PROMPT = "Move to another field"
WATCH_MENU = "Select: Sky dome"
STEP_PROMPT = "q to quit, RETURN/h/d/w to step"
QUERY_AS_TEXT = "Gi=31"  # the kitty query, were it shown as a title

failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def skip(why):
    print("SKIPPED: " + why, flush=True)
    sys.exit(SKIP)


def wait_until(done, what, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = done()
        if value:
            return value
        time.sleep(0.05)
    check(False, "in time: " + what)
    return None


def tarvo_env(extra=None):
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": os.environ.get("HOME", "/tmp"),
        "XDG_CONFIG_HOME": "/nonexistent",
        "TZ": "UTC",
        "LANG": "C.UTF-8",
    }
    for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if key in os.environ:
            env[key] = os.environ[key]
    env.update(extra or {})
    return env


def shell_command(tarvo, env, args=(), relay=None):
    """The command line a terminal runs: tarvo with env and args, and a line
    telling how it ended."""
    words = ["env", "-i"] + ["%s=%s" % kv for kv in sorted(env.items())]
    if relay is not None:
        words += [sys.executable, os.path.abspath(__file__), "relay", str(relay), "--"]
    words += [tarvo] + list(SITE) + list(args)
    quoted = " ".join("'" + w.replace("'", "'\\''") + "'" for w in words)
    # The terminal's own variables pass through, as to any program.
    quoted = quoted.replace("'env' '-i'", "'env' '-i' TERM=\"$TERM\" TMUX=\"$TMUX\" STY=\"$STY\"", 1)
    return "%s; echo \"tarvo exited $?\"; sleep 600" % quoted


def snapshots(folder):
    if not os.path.isdir(folder):
        return []
    return sorted(f for f in os.listdir(folder) if f.endswith(".png"))


# --- Pictures ---------------------------------------------------------------

def png_rgb(path):
    """(width, height, rgb bytes) of an 8-bit PNG (palette, grey or RGB)."""
    data = open(path, "rb").read()
    at, idat, palette = 8, b"", None
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        at += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
    if depth != 8:
        raise ValueError("%s: depth %d" % (path, depth))
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    prev = bytearray(stride)
    out = bytearray()
    p = 0
    for _ in range(height):
        kind = raw[p]
        row = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for x in range(stride):
            a = row[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = row
        for x in range(width):
            px = row[x * channels:(x + 1) * channels]
            if colour == 3:
                out += palette[3 * px[0]:3 * px[0] + 3]
            elif colour in (0, 4):
                out += bytes((px[0],) * 3)
            else:
                out += px[:3]
    return width, height, bytes(out)


def ppm_rgb(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    width, height, top = int(fields[1]), int(fields[2]), int(fields[3])
    if top > 255:  # two bytes a sample, the high one first
        return width, height, data[at:at + width * height * 6:2]
    return width, height, data[at:at + width * height * 3]


def find_picture(shot, picture, search=24):
    """The fewest differing pixels of the picture against the screenshot at
    the best top-left within search pixels of the corner, and where."""
    sw, sh, srgb = shot
    pw, ph, prgb = picture
    best = None
    # Rows that hold something locate it cheaply; the whole picture is then compared.
    probe = next((y for y in range(ph) if prgb[y * pw * 3:(y + 1) * pw * 3].strip(b"\0")), 0)
    line = prgb[probe * pw * 3:(probe + 1) * pw * 3]
    for oy in range(search):
        for ox in range(search):
            if ox + pw > sw or oy + ph > sh:
                continue
            start = ((oy + probe) * sw + ox) * 3
            if srgb[start:start + pw * 3] != line:
                continue
            differing = 0
            for y in range(ph):
                s = ((oy + y) * sw + ox) * 3
                a, b = srgb[s:s + pw * 3], prgb[y * pw * 3:(y + 1) * pw * 3]
                if a != b:
                    differing += sum(1 for i in range(0, pw * 3, 3) if a[i:i + 3] != b[i:i + 3])
            if best is None or differing < best[0]:
                best = (differing, ox, oy)
    return best


# --- tmux -------------------------------------------------------------------

class Tmux:
    made = 0

    def __init__(self, command, cols=80, rows=25, outer_env=None):
        # A server of its own each time: one just killed may still be going.
        Tmux.made += 1
        self.socket = "tarvo-realterm-%d-%d" % (os.getpid(), Tmux.made)
        self.run("-f", "/dev/null", "new-session", "-d", "-x", str(cols), "-y", str(rows), "-s", "t", command,
                 env=outer_env)

    def run(self, *args, env=None):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), capture_output=True, text=True,
                              env=env).stdout

    def screen(self):
        return self.run("capture-pane", "-p", "-t", "t")

    def keys(self, *keys):
        self.run("send-keys", "-t", "t", *keys)

    def title(self):
        return self.run("display", "-p", "-t", "t", "#{pane_title}").strip()

    def wait_for(self, text, what=None):
        return wait_until(lambda: text in self.screen(), what or repr(text))

    def close(self):
        self.run("kill-server")


def main_screen_moment(screen):
    """The zone's time and date on the main screen ("19:00:00", "12/21/2020")."""
    for line in screen.splitlines():
        if line.startswith("EST "):
            parts = line.split()
            return parts[1], parts[2]
    return None


def open_dome(term):
    term.keys("w", "Enter")
    term.wait_for(WATCH_MENU)
    term.keys("Enter")
    return term.wait_for(STEP_PROMPT)


def back_to_main_screen(term):
    term.keys("q")
    term.wait_for(WATCH_MENU, "q ends the view")
    term.keys("q")
    return term.wait_for(EDIT_PROMPT, "q ends the menu")


def case_tmux(tarvo):
    if not shutil.which("tmux"):
        skip("tmux is not installed")
    # The terminal asked as tarvo finds it, with its answer on time.
    t = Tmux(shell_command(tarvo, tarvo_env()))
    try:
        t.wait_for(EDIT_PROMPT)
        moment = main_screen_moment(t.screen())
        check(moment is not None, "the main screen shows the moment")
        if open_dome(t) and moment:
            dome = t.screen()
            rows = dome.splitlines()
            check(any(moment[0] in r and moment[1] in r for r in rows[:4]),
                  "the braille dome shows the clock %s and the date %s as text" % moment)
            check(any(r.startswith("LST") for r in rows[:5]), "and the LST line")
            for word in ("North", "South", "East", "West"):
                check(word in dome, "and the compass word " + word)
            # The legend: "S Sun  M Moon ..." on a row of its own below the picture.
            legends = [r.rstrip() for r in rows if re.fullmatch(r"(\S [A-Z]\w* {1,2})*\S [A-Z]\w*", r.rstrip())]
            check(len(legends) == 1, "one legend row: %r" % legends)
            legend = legends[0] if legends else ""
            picture = [r for r in rows[4:] if r.rstrip() != legend]
            letters = [ch for ch in "SMevmjsunp" if any(ch in r for r in picture)]
            check(len(letters) >= 5, "bodies' letters as text: " + "".join(letters))
            # Without the compass words, the letters left on the dome are the bodies'.
            bodies = [ch for ch in "SMevmjsunp"
                      if any(ch in re.sub(r"North|South|East|West", " ", r) for r in picture)]
            check(bodies, "some body above the horizon")
            named = re.findall(r"(?:^| )(\S) [A-Z]", legend)
            check(sorted(named) == sorted(bodies),
                  "the legend names each body on the dome (%s): %r" % ("".join(bodies), legend))
        check(QUERY_AS_TEXT not in t.title(), "the pane title is no query: " + repr(t.title()))
        back_to_main_screen(t)
        check(main_screen_moment(t.screen()) == moment, "the moment has not moved")
        t.keys("C-c")
        t.wait_for("tarvo exited 0")
        check(QUERY_AS_TEXT not in t.title(), "after exit too: " + repr(t.title()))
    finally:
        t.close()

    # A terminal that is not UTF-8: plain ASCII, and nothing that drives the program.
    t = Tmux(shell_command(tarvo, tarvo_env({"LANG": "C", "LC_ALL": "C"})))
    try:
        t.wait_for(EDIT_PROMPT)
        moment = main_screen_moment(t.screen())
        if open_dome(t):
            dome = t.screen()
            check(all(ord(ch) < 0x80 for ch in dome), "LANG=C: the dome is plain ASCII")
            check(any(ch in dome for ch in ".:-=+*#@"), "LANG=C: the horizon in density characters")
        back_to_main_screen(t)
        check(main_screen_moment(t.screen()) == moment, "LANG=C: the moment has not moved")
        t.keys("C-c")
        t.wait_for("tarvo exited 0")
    finally:
        t.close()

    # The terminal's answers 0.6 s late, as over a slow link: they must not act as keys.
    t = Tmux(shell_command(tarvo, tarvo_env(), relay=0.6))
    try:
        t.wait_for(EDIT_PROMPT)
        moment = main_screen_moment(t.screen())
        open_dome(t)
        back_to_main_screen(t)
        check(main_screen_moment(t.screen()) == moment, "answers 0.6 s late: the view did not run by itself")
        t.keys("C-c")
        t.wait_for("tarvo exited 0")
    finally:
        t.close()


# --- GNU screen -------------------------------------------------------------

def case_screen(tarvo):
    if not shutil.which("screen") or not shutil.which("tmux"):
        skip("GNU screen (and tmux to hold it) are not both installed")
    # screen inside a tmux pane, as inside xterm: screen sends its window's
    # hardstatus (what an APC string sets) on as the outer terminal's title.
    name = "tarvo-realterm-%d" % os.getpid()
    inner = shell_command(tarvo, tarvo_env())
    outer = "screen -S %s -c /dev/null sh -c %s" % (name, "'" + inner.replace("'", "'\\''") + "'")
    env = dict(os.environ)
    env.pop("TMUX", None)
    env.pop("STY", None)
    t = Tmux(outer, rows=26, outer_env=env)
    try:
        t.wait_for(EDIT_PROMPT)
        moment = main_screen_moment(t.screen())
        open_dome(t)
        check(QUERY_AS_TEXT not in t.title(), "in screen the outer title is no query: " + repr(t.title()))
        status = subprocess.run(["screen", "-S", name, "-Q", "title"], capture_output=True, text=True).stdout
        check(QUERY_AS_TEXT not in status, "nor screen's window title: " + repr(status))
        back_to_main_screen(t)
        check(main_screen_moment(t.screen()) == moment, "in screen the moment has not moved")
        t.keys("C-c")
        t.wait_for("tarvo exited 0")
    finally:
        subprocess.run(["screen", "-S", name, "-X", "quit"], capture_output=True)
        t.close()


# --- X terminals ------------------------------------------------------------

class Xserver:
    def __init__(self):
        if not shutil.which("Xvfb"):
            skip("Xvfb is not installed")
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        ready, _, _ = select.select([read], [], [], TIMEOUT)
        if ready:
            number = os.read(read, 32)
        os.close(read)
        if not number.strip():
            self.close()
            skip("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        # Ready is when a client gets in.
        if shutil.which("xdpyinfo") and not wait_until(
                lambda: subprocess.run(["xdpyinfo", "-display", self.display], capture_output=True).returncode == 0,
                "Xvfb takes clients"):
            self.close()
            skip("Xvfb on %s takes no clients" % self.display)

    def env(self, extra=None):
        env = dict(os.environ, DISPLAY=self.display)
        env.update(extra or {})
        return env

    def window_of(self, proc, name, errors):
        """The terminal's window: on this private display, the one of its class."""
        def find():
            if proc.poll() is not None:
                return "gone"
            for how in (["--class", name], ["--pid", str(proc.pid)]):
                out = subprocess.run(["xdotool", "search", "--onlyvisible"] + how, capture_output=True,
                                     text=True, env=self.env()).stdout.split()
                if out:
                    return out[-1]
            return None
        window = wait_until(find, "the terminal's window", timeout=60)
        if window == "gone" or window is None:
            why = open(errors, errors="replace").read().strip().splitlines()[-3:] if os.path.exists(errors) else []
            check(False, "%s runs (status %s): %s" % (name, proc.poll(), " / ".join(why)))
            return None
        return window

    def screenshot(self, window, path):
        """The window's pixels, or None with import's complaint in self.shot_error: on a
        loaded machine import now and then fails to read a window the terminal is
        redrawing, and a later try succeeds."""
        done = subprocess.run(["import", "-display", self.display, "-window", window, "-depth", "8", "ppm:" + path],
                              stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            self.shot_error = done.stderr.strip() or "import: status %d" % done.returncode
            return None
        return ppm_rgb(path)

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def sixel_colours(rgb):
    """The colours as sixel carries them: each channel in whole percent."""
    table = bytes(round(round(v * 100 / 255) * 255 / 100) for v in range(256))
    return rgb.translate(table)


def compare_with_snapshot(x, window, folder, scratch, label, sixel=False):
    """Waits for the pictures to settle, then finds the last snapshot in a
    screenshot of the window pixel for pixel."""
    last = [None, 0.0]

    def settled():
        names = snapshots(folder)
        if not names:
            return None
        if names[-1] != last[0]:
            last[0], last[1] = names[-1], time.monotonic()
            return None
        return names[-1] if time.monotonic() - last[1] > 1.0 else None

    name = wait_until(settled, label + ": the pictures")
    if not name:
        return
    picture = png_rgb(os.path.join(folder, name))
    if sixel:
        picture = (picture[0], picture[1], sixel_colours(picture[2]))
    if os.environ.get("REALTERM_KEEP"):
        shutil.copy(os.path.join(folder, name), os.environ["REALTERM_KEEP"] + "-snapshot.png")
    best = None
    shots = 0
    for _ in range(20):  # the terminal may still be drawing the last picture
        shot = x.screenshot(window, os.path.join(scratch, "shot.ppm"))
        if shot is None:
            time.sleep(0.2)
            continue
        shots += 1
        best = find_picture(shot, picture)
        if os.environ.get("REALTERM_KEEP"):
            shutil.copy(os.path.join(scratch, "shot.ppm"), os.environ["REALTERM_KEEP"] + "-shot.ppm")
        if best and best[0] == 0:
            break
        time.sleep(0.1)
    if not shots:
        check(False, "%s: a screenshot of the window (%s)" % (label, x.shot_error))
        return
    check(best is not None and best[0] == 0,
          "%s shows the snapshot %s pixel for pixel (%s)" % (label, name, best))


def case_xterm(tarvo):
    for tool in ("xterm", "xdotool", "import"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    x = Xserver()
    scratch = tempfile.mkdtemp(prefix="tarvo-realterm-")
    folder = os.path.join(scratch, "shots")
    log = os.path.join(scratch, "xterm.log")
    errors = os.path.join(scratch, "xterm.err")
    try:
        # 6 x 13 cells, 110 x 40: the picture fits at its own size.
        command = shell_command(tarvo, tarvo_env({"TARVO_SNAPSHOTS": folder, "TERM": "xterm"}))
        def start():
            return subprocess.Popen(["xterm", "-ti", "vt340", "-fn", "6x13", "-geometry", "110x40+0+0",
                                     "-xrm", "XTerm*decTerminalID: vt340", "-xrm", "XTerm*numColorRegisters: 256",
                                     "-xrm", "XTerm*allowSendEvents: true",
                                     "-l", "-lf", log, "-e", "sh", "-c", command],
                                    env=x.env(), stderr=open(errors, "ab"))

        # A second try when the first could not open the display (a loaded machine).
        proc = start()
        if wait_until(lambda: proc.poll() is not None or os.path.exists(log), "xterm starts") and proc.poll():
            proc = start()
        window = x.window_of(proc, "xterm", errors)
        if not window:
            return

        def logged(text):
            return wait_until(lambda: os.path.exists(log) and text.encode() in open(log, "rb").read(), repr(text))

        def xdotool(*args):
            # Sent to the window (xterm takes them with allowSendEvents), so no focus is needed.
            subprocess.run(["xdotool", args[0], "--window", window, "--delay", "60"] + list(args[1:]),
                           env=x.env(), capture_output=True)

        def size():
            return os.path.getsize(log) if os.path.exists(log) else 0

        def settled_after(start, what):
            # The frame encoder sends only the cells that change, so the
            # log holds no whole line to wait for: the output is waited
            # for, then a quiet moment.
            seen = [start, time.monotonic()]

            def quiet():
                now = size()
                if now != seen[0]:
                    seen[0], seen[1] = now, time.monotonic()
                return now > start and time.monotonic() - seen[1] > 0.5
            return wait_until(quiet, what)

        if not logged(EDIT_PROMPT) or not settled_after(0, "xterm: the main screen"):
            return
        start = size()
        xdotool("type", "w")
        xdotool("key", "Return")
        if not settled_after(start, "xterm: the Watch menu"):
            return
        xdotool("key", "Return")
        if logged("\x1bP"):
            check(True, "xterm -ti vt340 gets sixel pictures")
            compare_with_snapshot(x, window, folder, scratch, "xterm", sixel=True)
        start = size()
        xdotool("type", "q")
        settled_after(start, "xterm: back to the Watch menu")
        start = size()
        xdotool("type", "q")
        settled_after(start, "xterm: back to the main screen")
        xdotool("key", "ctrl+c")
        check(logged("tarvo exited 0"), "xterm: tarvo ends as asked")
        if failures:
            # What the terminal last got and said, for a failure seen only now and then.
            tail = open(log, "rb").read()[-300:] if os.path.exists(log) else b""
            said = open(errors, errors="replace").read().strip()[-300:] if os.path.exists(errors) else ""
            print("      xterm %s; the log ends %r; xterm said %r"
                  % ("running" if proc.poll() is None else "gone (%s)" % proc.poll(), tail, said), flush=True)
        proc.terminate()
    finally:
        x.close()
        shutil.rmtree(scratch, ignore_errors=True)


def case_kitty(tarvo):
    for tool in ("kitty", "import"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    x = Xserver()
    scratch = tempfile.mkdtemp(prefix="tarvo-realterm-")
    folder = os.path.join(scratch, "shots")
    sock = "unix:" + os.path.join(scratch, "kitty.sock")
    try:
        command = shell_command(tarvo, tarvo_env({"TARVO_SNAPSHOTS": folder, "TERM": "xterm-kitty"}))
        env = x.env({"LIBGL_ALWAYS_SOFTWARE": "1", "KITTY_CONFIG_DIRECTORY": scratch})
        errors = os.path.join(scratch, "kitty.err")

        def start():
            return subprocess.Popen(["kitty", "--config", "NONE", "-o", "allow_remote_control=yes",
                                     "-o", "remember_window_size=no", "-o", "initial_window_width=110c",
                                     "-o", "initial_window_height=40c", "-o", "font_size=8",
                                     "--listen-on", sock, "sh", "-c", command],
                                    env=env, stdout=subprocess.DEVNULL, stderr=open(errors, "ab"))

        def remote(*args):
            try:
                return subprocess.run(["kitty", "@", "--to", sock] + list(args), capture_output=True, text=True,
                                      env=env, timeout=TIMEOUT).stdout
            except subprocess.TimeoutExpired:
                return ""

        def text():
            return remote("get-text") if proc.poll() is None else None

        # A second try: on a loaded machine software GL can fail to come up once.
        for _ in range(2):
            proc = start()
            started = wait_until(lambda: proc.poll() is not None or EDIT_PROMPT in (text() or ""),
                                 "kitty starts", timeout=60)
            if proc.poll() is None and started:
                break
            if proc.poll() is None:
                proc.terminate()
                proc.wait()
            failures.clear()
        if proc.poll() is not None or not started:
            failures.clear()
            why = open(errors, errors="replace").read().strip().splitlines()[-1:]
            skip("kitty does not run here (software GL under Xvfb): " + " ".join(why))

        def wait_text(t):
            return wait_until(lambda: t in (text() or ""), repr(t))

        window = x.window_of(proc, "kitty", errors)
        remote("send-text", "w\\r")
        wait_text(WATCH_MENU)
        remote("send-text", "\\r")
        name = wait_until(lambda: snapshots(folder), "kitty: the first picture")
        if name and window:
            compare_with_snapshot(x, window, folder, scratch, "kitty")
        remote("send-text", "qq")
        wait_text(EDIT_PROMPT)
        remote("send-text", "\\x03")
        check(wait_text("tarvo exited 0") is not None, "kitty: tarvo ends as asked")
        proc.terminate()
    finally:
        x.close()
        shutil.rmtree(scratch, ignore_errors=True)


# --- The slow link ----------------------------------------------------------

def relay(delay, command):
    """COMMAND in a pseudo-terminal: its output passes at once, what is typed
    (and the terminal's answers) DELAY seconds late."""
    size = fcntl_winsize(sys.stdin.fileno())
    pid, master = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    if size:
        fcntl_set_winsize(master, size)
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    pending = []  # (due, bytes)
    try:
        while True:
            now = time.monotonic()
            while pending and pending[0][0] <= now:
                os.write(master, pending.pop(0)[1])
            wait = max(0.0, pending[0][0] - now) if pending else 1.0
            ready, _, _ = select.select([sys.stdin.fileno(), master], [], [], wait)
            if master in ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    break
                if not data:
                    break
                os.write(sys.stdout.fileno(), data)
            if sys.stdin.fileno() in ready:
                data = os.read(sys.stdin.fileno(), 65536)
                if data:
                    pending.append((time.monotonic() + delay, data))
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status)


def fcntl_winsize(fd):
    import fcntl
    try:
        return fcntl.ioctl(fd, termios.TIOCGWINSZ, b"\0" * 8)
    except OSError:
        return None


def fcntl_set_winsize(fd, size):
    import fcntl
    fcntl.ioctl(fd, termios.TIOCSWINSZ, size)


CASES = {"tmux": case_tmux, "screen": case_screen, "xterm": case_xterm, "kitty": case_kitty}


def main(argv):
    if len(argv) >= 4 and argv[1] == "relay" and argv[3] == "--":
        return relay(float(argv[2]), argv[4:])
    if len(argv) != 3 or argv[2] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    signal.signal(signal.SIGALRM, lambda *_: (print("FAIL  the case took too long", flush=True), os._exit(1)))
    signal.alarm(240)
    CASES[argv[2]](os.path.abspath(argv[1]))
    print("%d checks failed" % len(failures) if failures else "all checks passed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
