#!/usr/bin/env python3
"""Plays the real program in a real X window, as a person at a desktop would.

desktop_test.py CASE SUDOKU_EXE

Each case starts an X server of its own (Xvfb on a free display), runs the game with a fresh home
folder in a scratch folder and drives it from outside with xdotool: pointer moves and clicks, keys,
focus given to another X client (xlogo), the window hidden, moved and resized. What happened is read
from what the game shows of itself: the window's geometry, its saved game (`sudoku prefs get`),
and in the cases that run a `--script FILE --window`, the script's reports on standard output
("found PATH X Y W H", "text PATH TEXT", "paused", ...), which also say when the window is ready for
the next real event. Every wait is bounded in time; only processes started here are stopped.

Exit 0 when the case passed, 1 when it failed, 77 (skipped) only when Xvfb, xdotool or xlogo (and
for the case "wm", the window manager openbox) is missing on this machine.
"""

import ctypes
import ctypes.util
import json
import os
import queue
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
APP_ID = "com.calmgrid.sudoku"
# Generous limits: an address-sanitised build on a loaded machine starts in seconds, not tenths.
START_SECONDS = 120
STEP_SECONDS = 60
# The part of the focus case in the game's own main loop: long enough for its steps on a loaded machine.
IDLE_SECONDS = 60


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class XServer:
    """An Xvfb of our own on the first free display; Xvfb picks it and tells us through a pipe."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-noreset",
             "-displayfd", str(write_end)],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 60
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(0.0, left))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                os.close(read_end)
                self.stop()
                raise Failure(f"Xvfb {width}x{height} did not start: {self.process.stderr.read().decode()[-2000:]}")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=30)


class Desktop:
    """One case's X server, scratch folder and the processes started on it."""

    def __init__(self, scratch, width, height):
        self.scratch = scratch
        self.server = XServer(width, height)
        self.display = self.server.display
        self.processes = []

    def env(self, home):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "LC_ALL", "LANGUAGE", "XDG_RUNTIME_DIR"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display,
            "HOME": home,
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
            # No session bus: nothing answers (the portal, the keyring) and nothing is autolaunched.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(home, "no-bus"),
            "LANG": "C.UTF-8",
            # The X and GL drivers SDL loads leave allocations LeakSanitizer cannot name.
            "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1",
        })
        return env

    def xdotool(self, *args, timeout=STEP_SECONDS):
        result = subprocess.run(["xdotool", *map(str, args)], env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, text=True, timeout=timeout)
        check(result.returncode == 0, f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self, *search):
        result = subprocess.run(["xdotool", "search", *map(str, search)], env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, text=True, timeout=STEP_SECONDS)
        return [int(w) for w in result.stdout.split()]

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            name, _, value = line.partition("=")
            values[name] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def wait_window(self, process, *search):
        """The one mapped window that `search` finds (and the process, still running, owns)."""
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            check(process.poll() is None, f"the program ended (exit {process.returncode}) before its window showed")
            found = self.windows("--onlyvisible", *search)
            if len(found) == 1:
                return found[0]
            time.sleep(0.2)
        raise Failure(f"no window for {' '.join(search)} after {START_SECONDS} s")

    def start_other_client(self):
        """xlogo: a second X client to take the focus, as another program's window would."""
        process = subprocess.Popen(["xlogo", "-geometry", "120x120+0+0"], env={**os.environ, "DISPLAY": self.display},
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return self.wait_window(process, "--classname", "xlogo")

    def start_window_manager(self):
        """openbox, with its own empty configuration; ready once it owns the screen."""
        home = os.path.join(self.scratch, "wm-home")
        os.makedirs(home, exist_ok=True)
        env = {**os.environ, "DISPLAY": self.display, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}
        process = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            check(process.poll() is None, "openbox ended at its start")
            probe = subprocess.run(["xdotool", "getactivewindow"], env=env, capture_output=True, text=True,
                                   timeout=STEP_SECONDS)
            # Without a manager xdotool says it has no _NET_ACTIVE_WINDOW; with one, that there is none yet.
            if "claims not to support" not in probe.stderr:
                return process
            time.sleep(0.1)
        raise Failure(f"openbox did not take the screen within {START_SECONDS} s")

    def screenshot(self, file):
        subprocess.run(["import", "-display", self.display, "-window", "root", file], timeout=STEP_SECONDS,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        for process in self.processes:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=30)
        self.server.stop()


def xlib():
    library = ctypes.util.find_library("X11")
    check(library is not None, "no libX11")
    x11 = ctypes.CDLL(library)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                       ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    return x11


class Panel:
    """A desktop panel along the top of the screen: a dock window that reserves its strip (a strut), so
    the window manager takes it off the usable area (_NET_WORKAREA)."""

    def __init__(self, display, width, height):
        self.x11 = xlib()
        self.connection = self.x11.XOpenDisplay(display.encode())
        check(self.connection, f"cannot open the display {display}")
        x11, connection = self.x11, self.connection
        self.root = x11.XDefaultRootWindow(connection)
        window = x11.XCreateSimpleWindow(connection, self.root, 0, 0, width, height, 0, 0, 0)

        def atom(name):
            return x11.XInternAtom(connection, name.encode(), 0)

        cardinal, atom_type = atom("CARDINAL"), atom("ATOM")
        strut = (ctypes.c_long * 12)(0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0)
        x11.XChangeProperty(connection, window, atom("_NET_WM_STRUT_PARTIAL"), cardinal, 32, 0, strut, 12)
        x11.XChangeProperty(connection, window, atom("_NET_WM_STRUT"), cardinal, 32, 0, strut, 4)
        dock = (ctypes.c_long * 1)(atom("_NET_WM_WINDOW_TYPE_DOCK"))
        x11.XChangeProperty(connection, window, atom("_NET_WM_WINDOW_TYPE"), atom_type, 32, 0, dock, 1)
        x11.XMapWindow(connection, window)
        x11.XSync(connection, 0)

    def work_area(self):
        """The first desktop's usable area (x, y, w, h) as the window manager says, or nothing."""
        x11, connection = self.x11, self.connection
        kind, form = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        name = x11.XInternAtom(connection, b"_NET_WORKAREA", 0)
        if x11.XGetWindowProperty(connection, self.root, name, 0, 4, 0, 0, ctypes.byref(kind), ctypes.byref(form),
                                  ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return None
        try:
            return tuple(ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[i] for i in range(4)) if count.value >= 4 else None
        finally:
            x11.XFree(data)

    def close(self):
        self.x11.XCloseDisplay(self.connection)


class WindowEvent(ctypes.Structure):
    """The fields that CreateNotify, DestroyNotify, UnmapNotify and MapNotify share."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong)]


class AnyEvent(ctypes.Union):
    _fields_ = [("window", WindowEvent), ("pad", ctypes.c_long * 24)]


class WindowWatch:
    """Every top-level window created, mapped, unmapped or destroyed on the display, in order."""

    NAMES = {16: "created", 17: "destroyed", 18: "unmapped", 19: "mapped"}

    def __init__(self, display):
        self.events = []
        self.ready = threading.Event()
        self.stopping = threading.Event()
        self.error = None
        self.thread = threading.Thread(target=self._watch, args=(display,), daemon=True)
        self.thread.start()
        check(self.ready.wait(STEP_SECONDS) and self.error is None, f"cannot watch the windows: {self.error}")

    def _watch(self, display):
        # One connection, used by this thread alone (Xlib is not thread-safe by default).
        try:
            x11 = xlib()
            connection = x11.XOpenDisplay(display.encode())
            check(connection, f"cannot open the display {display}")
        except Failure as failure:
            self.error = str(failure)
            self.ready.set()
            return
        try:
            x11.XSelectInput(connection, x11.XDefaultRootWindow(connection), 1 << 19)  # SubstructureNotifyMask
            x11.XSync(connection, 0)
            self.ready.set()
            event = AnyEvent()
            while not self.stopping.is_set():
                while x11.XPending(connection) > 0:
                    x11.XNextEvent(connection, ctypes.byref(event))
                    name = self.NAMES.get(event.window.type)
                    if name:
                        self.events.append((name, event.window.window))
                time.sleep(0.02)
        finally:
            x11.XCloseDisplay(connection)

    def stop(self):
        self.stopping.set()
        self.thread.join(STEP_SECONDS)
        return list(self.events)


def send_client_message(display, window, message, words, to_root=False):
    """A ClientMessage of 32-bit words (atom names or numbers) about `window`: to the window itself, or
    to the root window where a window manager hears it."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    x11 = xlib()
    connection = x11.XOpenDisplay(display.encode())
    check(connection, f"cannot open the display {display}")
    try:
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(connection, message.encode(), 0)
        event.xclient.format = 32
        for i, word in enumerate(words):
            event.xclient.data[i] = x11.XInternAtom(connection, word.encode(), 0) if isinstance(word, str) else word
        target = x11.XDefaultRootWindow(connection) if to_root else window
        mask = (1 << 20) | (1 << 19) if to_root else 0  # SubstructureRedirect and SubstructureNotify
        check(x11.XSendEvent(connection, target, 0, mask, ctypes.byref(event)) != 0, f"{message} was not sent")
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


def close_window(display, window):
    """Asks the window to close as a window manager's close button does."""
    send_client_message(display, window, "WM_PROTOCOLS", ["WM_DELETE_WINDOW", 0])


def maximise(display, window, on):
    """Asks the window manager to maximise the window (or to give it back its normal size)."""
    send_client_message(display, window, "_NET_WM_STATE",
                        [1 if on else 0, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", 1], True)


class Game:
    """The real program, started with a home folder of its own; its standard output read line by line."""

    def __init__(self, desktop, exe, home, args):
        self.desktop, self.exe, self.home = desktop, exe, home
        os.makedirs(home, exist_ok=True)
        self.env = desktop.env(home)
        self.data = os.path.join(self.env["XDG_DATA_HOME"], APP_ID)
        self.log_file = os.path.join(home, "game.log")
        self.log = open(self.log_file, "w")
        self.process = subprocess.Popen([exe, *args], env=self.env, cwd=home, stdout=subprocess.PIPE,
                                        stderr=self.log, text=True)
        desktop.processes.append(self.process)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()
        self.window = None

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def wait_log(self, text, timeout=START_SECONDS):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.log.flush()
            with open(self.log_file, errors="replace") as f:
                if text in f.read():
                    return
            check(self.process.poll() is None, f"the program ended before its log said \"{text}\"")
            time.sleep(0.1)
        raise Failure(f"the log never said \"{text}\" within {timeout} s")

    def find_window(self):
        self.window = self.desktop.wait_window(self.process, "--pid", self.process.pid)
        return self.window

    def expect(self, prefix, timeout=STEP_SECONDS):
        """The next report of the script that starts with `prefix` (words of it, split)."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            check(left > 0, f"the script did not report \"{prefix}\" within {timeout} s")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                raise Failure(f"the program ended (exit {self.process.wait(timeout=60)}) before \"{prefix}\"")
            self.seen.append(line)
            if line == prefix or line.startswith(prefix + " "):
                return line[len(prefix):].split()

    def found(self, path, timeout=STEP_SECONDS):
        """The rectangle of a "found PATH X Y W H" report, as (x, y, w, h) in window pixels."""
        x, y, w, h = map(int, self.expect("found " + path, timeout))
        return x, y, w, h

    def text(self, path, timeout=STEP_SECONDS):
        return " ".join(self.expect("text " + path, timeout))

    def click(self, rect, button=1):
        x, y, w, h = rect
        self.desktop.xdotool("mousemove", "--window", self.window, x + w // 2, y + h // 2, "click", button)

    def key(self, name):
        self.desktop.xdotool("key", name)

    def saved_game(self):
        result = subprocess.run([self.exe, "prefs", "get", "--data", self.data, "SavedRandomGame"], env=self.env,
                                capture_output=True, text=True, timeout=STEP_SECONDS)
        return json.loads(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def wait_saved_game(self, condition, what, timeout=STEP_SECONDS):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            game = self.saved_game()
            if game is not None and condition(game):
                return game
            time.sleep(0.1)
        raise Failure(f"the saved game never showed {what} within {timeout} s")

    def finish(self, timeout=START_SECONDS):
        """The exit code, once the program has ended by itself."""
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s")
        self.log.close()
        return code

    def close_window(self, timeout=START_SECONDS):
        """Closes the window as its close button does, and the exit code."""
        close_window(self.desktop.display, self.window)
        return self.finish(timeout)

    def close(self, timeout=START_SECONDS):
        """Ends the run as the desktop's session does (SIGTERM), and its exit code."""
        self.process.send_signal(signal.SIGTERM)
        return self.finish(timeout)

    def describe(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_file, errors="replace") as f:
            log = f.read()[-4000:]
        return "script reports:\n  " + "\n  ".join(self.seen[-30:]) + "\ngame log (end):\n" + log


def script_game(desktop, exe, home, lines):
    script = os.path.join(home, "play.script")
    os.makedirs(home, exist_ok=True)
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    game = Game(desktop, exe, home, ["--script", script, "--window"])
    game.find_window()
    # Without a window manager SDL gives its new window the input focus itself; a
    # focus given once more here makes the start the same with or without one.
    desktop.xdotool("windowfocus", "--sync", game.window)
    return game


def cell_path(index):
    box = (index // 27) * 3 + (index % 9) // 3
    return f"*/Board/Box{box}/{index:02d}"


START_EASY = [
    f"wait-for */Home/Column/NewGameBtn {START_SECONDS}",
    "click */Home/Column/NewGameBtn",
    "wait-for */Card/EasyBtn",
    "click */Card/EasyBtn",
    "wait-for */Column/Info/Clock",
]

CLOCK = "*/Column/Info/Clock"


def seconds_of(clock):
    minutes, _, seconds = clock.partition(":")
    return int(minutes) * 60 + int(seconds)


def check_window_shows(desktop, game, drawn):
    """The window, as the X server holds it, is pixel for pixel the picture the game drew (`drawn`)."""
    shown = os.path.join(game.home, "shown.png")
    subprocess.run(["import", "-display", desktop.display, "-window", str(game.window), shown], timeout=STEP_SECONDS,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result = subprocess.run(["compare", "-metric", "AE", drawn, shown, "null:"], capture_output=True, text=True,
                            timeout=STEP_SECONDS)
    check(result.returncode in (0, 1), f"cannot compare the window with the game's picture: {result.stderr.strip()}")
    differing = int(float(result.stderr.split()[0]))
    check(differing == 0, f"the window shows {differing} pixels other than the game drew")


def case_focus(desktop, exe):
    """Another window holds the focus for 10 s: the game's clock does not move; it runs again after."""
    other = desktop.start_other_client()
    home = os.path.join(desktop.scratch, "home")
    drawn = os.path.join(home, "drawn.png")
    game = script_game(desktop, exe, home, START_EASY + [
        "wait 2.5",
        f"print-text {CLOCK}",
        "echo focus-away",
        "wait-paused",
        f"print-text {CLOCK}",
        f"screenshot {drawn}",
        "echo drawn",
        f"wait-resumed {START_SECONDS}",
        f"print-text {CLOCK}",
        "wait 2.5",
        f"print-text {CLOCK}",
        "echo hide",
        "wait-paused",
        f"print-text {CLOCK}",
        f"wait-resumed {START_SECONDS}",
        f"print-text {CLOCK}",
        "echo idle",
        f"idle {IDLE_SECONDS}",
        f"print-text {CLOCK}",
    ])
    try:
        running = seconds_of(game.text(CLOCK, START_SECONDS))
        check(running >= 1, f"the clock shows {running} s after 2.5 s of play")
        game.expect("focus-away")
        desktop.xdotool("windowfocus", "--sync", other)
        game.expect("paused")
        away_from = time.monotonic()
        before = seconds_of(game.text(CLOCK))
        # Nothing moves while paused: the landscape window shows exactly what the game drew.
        game.expect("drawn")
        check_window_shows(desktop, game, drawn)
        saved_before = float(game.wait_saved_game(lambda g: True, "a game")["timeSpend"])
        time.sleep(10)  # the time the other window keeps the focus
        saved_after = float(game.wait_saved_game(lambda g: True, "a game")["timeSpend"])
        check(saved_after == saved_before,
              f"the saved clock moved from {saved_before} to {saved_after} s while another window had the focus")
        check(abs(saved_before - before) < 1.01, f"the saved clock {saved_before} s is not the shown {before} s")
        desktop.xdotool("windowfocus", "--sync", game.window)
        game.expect("resumed")
        after = seconds_of(game.text(CLOCK))
        check(time.monotonic() - away_from >= 10, "the focus came back too early")
        check(after == before, f"the clock moved from {before} to {after} s while another window had the focus")
        later = seconds_of(game.text(CLOCK))
        check(later >= after + 1, f"the clock stands at {later} s 2.5 s after the focus came back (was {after} s)")

        # Hidden (unmapped, as a minimised window is without a window manager): paused as well.
        game.expect("hide")
        desktop.xdotool("windowunmap", "--sync", game.window)
        game.expect("paused")
        hidden = seconds_of(game.text(CLOCK))
        time.sleep(3)
        desktop.xdotool("windowmap", "--sync", game.window)
        desktop.xdotool("windowfocus", "--sync", game.window)
        game.expect("resumed")
        shown = seconds_of(game.text(CLOCK))
        check(shown == hidden, f"the clock moved from {hidden} to {shown} s while the window was hidden")

        # Again in the game's own main loop, as a player's run has it: it sleeps while nothing
        # changes and measures its frames by the wall clock, so the time away must not come
        # back as one long frame either. The saved game shows the clock (saved each second).
        game.expect("idle")
        time.sleep(2)
        desktop.xdotool("windowfocus", "--sync", other)
        time.sleep(1)
        away = float(game.wait_saved_game(lambda g: True, "a game")["timeSpend"])
        time.sleep(10)
        still = float(game.wait_saved_game(lambda g: True, "a game")["timeSpend"])
        check(still == away, f"in the main loop the saved clock moved from {away} to {still} s "
              "while another window had the focus")
        desktop.xdotool("windowfocus", "--sync", game.window)
        back = time.monotonic()
        time.sleep(3)
        running = float(game.wait_saved_game(lambda g: True, "a game")["timeSpend"])
        ran = time.monotonic() - back
        check(1 <= running - still <= ran + 1.5, f"in the main loop the clock went from {still} to {running} s "
              f"in the {ran:.1f} s after the focus came back")
        end = seconds_of(game.text(CLOCK, IDLE_SECONDS + STEP_SECONDS))
        check(end >= int(running), f"the clock shows {end} s after the main loop, the saved game had {running} s")
        check(game.finish() == 0, "the script run failed")
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")


def case_escape(desktop, exe):
    """Escape (and the mouse's back button) closes each dialog, Enter takes a dialog's main button; the
    game over is reached with the mouse."""
    home = os.path.join(desktop.scratch, "home")
    drawn = os.path.join(home, "drawn.png")
    hall = "*/Home/Column/NewGameBtn"
    picker = "*/Card/EasyBtn"
    pause = "*/PauseGameDialog/Content/ContinueBtn"
    settings = "*/SettingsBoard/Column/Top/Back"
    confirm = "*/CommonDialog/Card/Buttons/Cancel/Btn"
    over = "*/GameOverDialog/Content/Layout/NewGameBtn"
    game = script_game(desktop, exe, home, [
        f"wait-for {hall} {START_SECONDS}",
        f"wait-for {picker}", f"wait-gone {picker}",           # picker: Escape
        f"wait-for {picker}", f"wait-gone {picker}",           # picker: the mouse's back button
        f"wait-for {picker}",
        f"wait-for {CLOCK}",
        f"wait-for {pause}", "wait 1", f"screenshot {drawn}", "echo drawn",
        f"wait-gone {pause}",                                   # pause: Escape
        "wait-for */GameBoard/Column/Top/Settings",
        f"wait-for {settings}", f"wait-gone {settings}",       # settings: Escape goes back to the game
        "wait-for */GameBoard/Column/Top/Back",
        f"wait-for {hall}",
        f"wait-for {confirm}", f"wait-gone {confirm}",         # new game over a saved one: Escape cancels
        "expect-exists */Home/Column/ContinueBtn",
        f"wait-for {confirm}", f"wait-for {picker}",           # Enter confirms: the picker opens
        f"wait-gone {picker}",
        "wait-for */Home/Column/ContinueBtn",                  # the saved game is still there
        f"wait-for {CLOCK}",
        f"wait-for {pause}", f"wait-gone {pause}",             # pause: Enter continues
        "echo board",
        *[f"wait-for {cell_path(i)}" for i in range(81)],
        *[f"wait-for */Column/Pad/{d}" for d in range(1, 10)],
        f"wait-for {over}", f"wait-gone {over}",               # game over: Escape leaves for the hall
        f"wait-for {hall}",
        "expect-missing */GameOverDialog",
    ])
    try:
        new_game = game.found(hall, START_SECONDS)
        game.click(new_game)
        game.found(picker)
        game.key("Escape")
        game.expect("gone " + picker)
        game.click(new_game)
        game.found(picker)
        game.click((0, 0, 1, 1), button=8)  # the mouse's back button, anywhere in the window
        game.expect("gone " + picker)
        game.click(new_game)
        game.click(game.found(picker))
        game.found(CLOCK)
        game.key("Escape")
        game.found(pause)
        # The dialog settled: the portrait window shows exactly what the game drew, backdrop and all.
        game.expect("drawn")
        check_window_shows(desktop, game, drawn)
        game.key("Escape")
        game.expect("gone " + pause)
        game.click(game.found("*/GameBoard/Column/Top/Settings"))
        game.found(settings)
        game.key("Escape")
        game.expect("gone " + settings)
        game.click(game.found("*/GameBoard/Column/Top/Back"))
        new_game = game.found(hall)
        game.click(new_game)
        game.found(confirm)
        game.key("Escape")
        game.expect("gone " + confirm)
        game.click(new_game)
        game.found(confirm)
        game.key("Return")
        game.found(picker)
        game.key("Escape")
        game.expect("gone " + picker)
        game.click(game.found("*/Home/Column/ContinueBtn"))
        game.found(CLOCK)
        game.key("Escape")
        game.found(pause)
        game.key("Return")
        game.expect("gone " + pause)
        game.expect("board")
        cells = [game.found(cell_path(i)) for i in range(81)]
        pad = {d: game.found(f"*/Column/Pad/{d}") for d in range(1, 10)}
        saved = game.wait_saved_game(lambda g: True, "the game")
        blanks = [i for i, b in enumerate(saved["blocks"]) if b["trap"] and b["userAnswer"] == 0]
        check(len(blanks) >= 3, "fewer than three blanks in an easy game")
        for mistakes, index in enumerate(blanks[:3], start=1):
            wrong = saved["blocks"][index]["answer"] % 9 + 1
            game.click(cells[index])
            game.click(pad[wrong])
            if mistakes < 3:
                game.wait_saved_game(lambda g, m=mistakes: g["mistakeSpend"] == m, f"{mistakes} mistakes")
        game.found(over)
        game.key("Escape")
        game.expect("gone " + over)
        game.found(hall)
        check(game.finish() == 0, "the script run failed")
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")


def case_mouse(desktop, exe):
    """A whole game won with the mouse in a landscape window: clicks on cells and on the pad enter digits."""
    game = script_game(desktop, exe, os.path.join(desktop.scratch, "home"), START_EASY + [
        *[f"wait-for {cell_path(i)}" for i in range(81)],
        *[f"wait-for */Column/Pad/{d}" for d in range(1, 10)],
        f"wait-for */SettlementBoard {START_SECONDS}",
    ])
    try:
        x, y, width, height = desktop.geometry(game.window)
        check(width > height, f"the first window on a landscape screen is {width}x{height}")
        cells = [game.found(cell_path(i), START_SECONDS) for i in range(81)]
        pad = {d: game.found(f"*/Column/Pad/{d}") for d in range(1, 10)}
        board_right = max(cx + cw for cx, _, cw, _ in cells)
        board_bottom = max(cy + ch for _, cy, _, ch in cells)
        board_top = min(cy for _, cy, _, _ in cells)
        check(board_right <= min(px for px, _, _, _ in pad.values()),
              "the landscape game screen does not keep the pad right of the board")
        check(board_bottom - board_top >= 0.7 * height, "the board does not use the landscape window's height")
        saved = game.wait_saved_game(lambda g: True, "the new game")
        blanks = [i for i, b in enumerate(saved["blocks"]) if b["trap"] and b["userAnswer"] == 0]
        check(len(blanks) > 0, "no blanks in the new game")
        for n, index in enumerate(blanks):
            digit = saved["blocks"][index]["answer"]
            game.click(cells[index])
            game.click(pad[digit])
            if n + 1 < len(blanks):  # the last digit wins the game, and the saved game goes with it
                game.wait_saved_game(lambda g, i=index, d=digit: g["blocks"][i]["userAnswer"] == d,
                                     f"{digit} in cell {index}")
        game.expect("found */SettlementBoard", START_SECONDS)
        check(game.finish() == 0, "the script run failed")
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")


def case_window_manager(desktop, exe):
    """Under a window manager: minimising stops the clock and restoring runs it again; a window closed
    maximised opens maximised, and gives back its normal place when it is no longer maximised; the
    first window takes 90 % of the usable height, less a panel."""
    desktop.start_window_manager()
    game = script_game(desktop, exe, os.path.join(desktop.scratch, "minimised"), START_EASY + [
        "wait 1.5",
        "echo minimise",
        "wait-paused",
        f"print-text {CLOCK}",
        f"wait-resumed {START_SECONDS}",
        f"print-text {CLOCK}",
        "wait 2.5",
        f"print-text {CLOCK}",
    ])
    try:
        game.expect("minimise")
        desktop.xdotool("windowminimize", "--sync", game.window)
        game.expect("paused")
        before = seconds_of(game.text(CLOCK))
        time.sleep(3)
        desktop.xdotool("windowactivate", "--sync", game.window)
        game.expect("resumed")
        after = seconds_of(game.text(CLOCK))
        check(after == before, f"the clock moved from {before} to {after} s while the window was minimised")
        later = seconds_of(game.text(CLOCK))
        check(later >= after + 1, f"the clock stands at {later} s 2.5 s after the window came back (was {after} s)")
        check(game.finish() == 0, "the script run failed")
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")

    home = os.path.join(desktop.scratch, "maximised")
    game, normal = first_window(desktop, exe, home)
    try:
        maximise(desktop.display, game.window, True)
        wait_geometry(desktop, game.window, lambda g: g[2] >= 1900 and g[3] >= 1000, "maximised")
        code = game.close_window()
        check(code == 0, f"the program ended with {code} when its maximised window was closed")
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")
    game, kept = first_window(desktop, exe, home)
    try:
        kept = wait_geometry(desktop, game.window, lambda g: g[2] >= 1900 and g[3] >= 1000,
                             "maximised again at the next start")
        maximise(desktop.display, game.window, False)
        back = wait_geometry(desktop, game.window, lambda g: g[2] < 1900, "its normal size again")
        check(back[2:] == normal[2:], f"the window came back from maximised at {back}, its normal place was {normal}")
        code = game.close()
        check(code == 0, f"the program ended with {code} on SIGTERM")
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")

    # A panel takes 60 pixels of the screen's top: the first window is 90 % of what is left.
    panel = Panel(desktop.display, 1920, 60)
    try:
        deadline = time.monotonic() + STEP_SECONDS
        while panel.work_area() != (0, 60, 1920, 1020):
            check(time.monotonic() < deadline, f"the usable area stays {panel.work_area()} under a 60 px panel")
            time.sleep(0.1)
        game, geometry = first_window(desktop, exe, os.path.join(desktop.scratch, "panel"))
        try:
            x, y, width, height = geometry
            check(abs(height - 0.9 * 1020) <= 2 and abs(width / height - 4 / 3) <= 0.01,
                  f"under a 60 px panel the first window is {width}x{height}, not 90 % of the 1020 usable")
            check(y >= 60, f"the first window {geometry} reaches under the panel")
            game.close()
        except Failure as failure:
            raise Failure(f"{failure}\n{game.describe()}")
    finally:
        panel.close()


def wait_geometry(desktop, window, condition, what):
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline:
        geometry = desktop.geometry(window)
        if condition(geometry):
            return geometry
        time.sleep(0.1)
    raise Failure(f"the window did not become {what} within {STEP_SECONDS} s (it is {geometry})")


def first_window(desktop, exe, home):
    """Starts the plain program (no script), and the window's geometry once it shows."""
    game = Game(desktop, exe, home, [])
    game.find_window()
    return game, desktop.geometry(game.window)


def check_fitted(geometry, screen_width, screen_height, shape, where):
    x, y, width, height = geometry
    check(abs(height - 0.9 * screen_height) <= 2, f"{where}: the first window is {height} high, "
          f"not 90 % of the screen's {screen_height}")
    check(abs(width / height - shape) <= 0.01, f"{where}: the first window is {width}x{height}, not {shape:.3f}:1")
    check(0 <= x and 0 <= y and x + width <= screen_width and y + height <= screen_height,
          f"{where}: the first window {geometry} leaves the screen")
    check(abs(x - (screen_width - width) / 2) <= 1 and abs(y - (screen_height - height) / 2) <= 1,
          f"{where}: the first window {geometry} is not centred")


def case_size(desktop, exe):
    """The first window on a landscape and a portrait screen; the place kept, and clamped on a smaller screen."""
    home = os.path.join(desktop.scratch, "landscape")
    watch = WindowWatch(desktop.display)
    game, geometry = first_window(desktop, exe, home)
    try:
        check_fitted(geometry, 1920, 1080, 4 / 3, "1920x1080")
        # One window shows at the start, the one that stays: no first window flashes and goes.
        game.wait_log("客户端初始化结束")
        events = watch.stop()
        mapped = [window for name, window in events if name == "mapped"]
        gone = [window for name, window in events if name in ("unmapped", "destroyed")]
        check(mapped == [game.window] and game.window not in gone,
              f"the start showed the windows {list(map(hex, mapped))} and took {list(map(hex, gone))} away; "
              f"only {hex(game.window)} should show")
        desktop.xdotool("windowmove", "--sync", game.window, 100, 40)
        desktop.xdotool("windowsize", "--sync", game.window, 1000, 800)
        moved = desktop.geometry(game.window)
        check(moved == (100, 40, 1000, 800), f"the window did not take the place given: {moved}")
        code = game.close_window()
        check(code == 0, f"the program ended with {code} when its window was closed")
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")
    game, kept = first_window(desktop, exe, home)
    try:
        check(kept == (100, 40, 1000, 800), f"the place the window had was not kept: it opened at {kept}")
        code = game.close()
        check(code == 0, f"the program ended with {code} on SIGTERM")
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")

    # A kept place past a screen that is gone: the window comes back fitted to the screen there is.
    game, _ = first_window(desktop, exe, os.path.join(desktop.scratch, "gone"))
    desktop.xdotool("windowmove", "--sync", game.window, 3000, 2000)
    game.close()
    return home, os.path.join(desktop.scratch, "gone")


def case_size_portrait(desktop, exe):
    game, geometry = first_window(desktop, exe, os.path.join(desktop.scratch, "portrait"))
    try:
        check_fitted(geometry, 1080, 1920, 9 / 16, "1080x1920")
        game.close()
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")


def case_size_smaller(desktop, exe, kept_home, gone_home):
    """The places kept on 1920x1080 opened on a 1280x720 screen."""
    game, geometry = first_window(desktop, exe, kept_home)
    try:
        x, y, width, height = geometry
        check(0 <= x and 0 <= y and x + width <= 1280 and y + height <= 720,
              f"the kept window {geometry} was not moved onto the smaller screen")
        check((width, height) == (1000, 720), f"the kept 1000x800 window became {width}x{height} on a 1280x720 screen")
        game.close()
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")
    game, geometry = first_window(desktop, exe, gone_home)
    try:
        check_fitted(geometry, 1280, 720, 4 / 3, "1280x720 after the kept place's screen went")
        game.close()
    except Failure as failure:
        raise Failure(f"{failure}\n{game.describe()}")


def run(case, exe, scratch):
    screens = {"focus": (1920, 1080), "escape": (1080, 1920), "mouse": (1920, 1080), "wm": (1920, 1080)}
    if case in screens:
        desktop = Desktop(scratch, *screens[case])
        try:
            try:
                {"focus": case_focus, "escape": case_escape, "mouse": case_mouse,
                 "wm": case_window_manager}[case](desktop, exe)
            except Failure:
                desktop.screenshot(os.path.join(os.getcwd(), f"desktop-{case}-failure.png"))
                raise
        finally:
            desktop.stop()
        return
    check(case == "size", f"unknown case {case}")
    places = None
    for width, height, step in ((1920, 1080, "landscape"), (1080, 1920, "portrait"), (1280, 720, "smaller")):
        desktop = Desktop(scratch, width, height)
        try:
            if step == "landscape":
                places = case_size(desktop, exe)
            elif step == "portrait":
                case_size_portrait(desktop, exe)
            else:
                case_size_smaller(desktop, exe, *places)
        finally:
            desktop.stop()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    case, exe = sys.argv[1], os.path.abspath(sys.argv[2])
    tools = ("Xvfb", "xdotool", "xlogo") + (("openbox",) if case == "wm" else ())
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print(f"SKIP: {' and '.join(missing)} not installed (scripts/setup installs them)")
        return SKIP
    scratch = tempfile.mkdtemp(prefix=f"sudoku-desktop-{case}-")
    try:
        run(case, exe, scratch)
    except Failure as failure:
        print(f"FAIL ({case}): {failure}", file=sys.stderr)
        return 1
    except subprocess.TimeoutExpired as timeout:
        print(f"FAIL ({case}): {timeout}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"PASS ({case})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
