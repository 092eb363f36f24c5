# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""A private desktop with the real Orca screen reader, for tests that check
what a person who cannot see the screen hears.

    with OrcaDesktop() as desktop:
        subprocess.Popen([...], env=desktop.env)
        desktop.key("Tab")
        heard = desktop.utterances_until(lambda said: ..., "what was awaited")

The desktop is an Xvfb display of its own, a private session bus, the AT-SPI
bus (which starts its registry), openbox and Orca, started with a folder of
preferences of its own whose customisations leave Orca without a speech
server: nothing plays, and every utterance is written to Orca's debug log as
`SPEECH OUTPUT: '...'`, line by line, which is where the test reads it.

Orca refuses to start while another Orca runs anywhere on the machine, so
every desktop first takes a lock that all of them share and waits, within a
deadline, until no other Orca runs. Every wait polls and, when it runs out,
says what never came up. Leaving the `with` takes every process down."""

import fcntl
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

# Where at-spi2-core keeps its bus launcher.
BUS_LAUNCHERS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]
# The lock that every Orca desktop on this machine takes.
LOCK_FILE = os.path.join(tempfile.gettempdir(), "sarvelo-orca.lock")
# How long a desktop waits for another Orca (another test's) to end.
OTHER_ORCA_WAIT = 600

# An utterance, and after it the voice Orca would say it in.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\[?\{'.*)?$")

# What Orca does with it: no speech server, the debug log written line by
# line, so that a test reads each utterance as soon as it is said.
CUSTOMISATIONS = """\
import orca.debug
import orca.settings

orca.settings.speechServerFactory = None
orca.settings.enableSpeech = True
# No braille display is there; looking for one at every event slows Orca.
orca.settings.enableBraille = False
orca.settings.enableBrailleMonitor = False
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
# What Orca says, and why, without the finer detail, whose writing would
# slow Orca down behind the events it is to follow.
orca.debug.debugLevel = orca.debug.LEVEL_INFO
"""


class DesktopError(RuntimeError):
    """A part of the desktop never came up."""


def poll(condition, seconds, what, interval=0.02):
    """Calls condition until it gives something true and returns that; after
    `seconds`, fails saying `what` never happened."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise DesktopError(f"{what} never came within {seconds} s")
        time.sleep(interval)


def other_orcas():
    """The process ids of the Orcas running on this machine."""
    found = subprocess.run(["pgrep", "-x", "orca"], capture_output=True, text=True)
    return found.stdout.split()


class OrcaDesktop:
    def __init__(self, size="1024x768x24"):
        self.size = size
        self.processes = []
        self.work = None
        self.lock = None
        self.env = None
        self.log_path = None
        self.read_at = 0
        self.heard = []

    # Taking the desktop up and down.

    def __enter__(self):
        try:
            self._take_lock()
            self.work = tempfile.mkdtemp(prefix="sarvelo-orca-")
            self.env = self._environment()
            self._start_x()
            self._start_session_bus()
            self._start_accessibility_bus()
            self._start_window_manager()
            self._start_orca()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            self._stop(process)
        self.processes = []
        # SARVELO_ORCA_LOGS=FOLDER keeps Orca's debug log, to read why.
        keep = os.environ.get("SARVELO_ORCA_LOGS")
        if keep and self.log_path and os.path.exists(self.log_path):
            os.makedirs(keep, exist_ok=True)
            shutil.copy(self.log_path, os.path.join(keep, f"orca-debug-{os.getpid()}.log"))
        if self.work:
            shutil.rmtree(self.work, ignore_errors=True)
            self.work = None
        if self.lock:
            self.lock.close()
            self.lock = None
        return False

    def _take_lock(self):
        self.lock = open(LOCK_FILE, "a")  # noqa: SIM115 (held for the desktop's life)

        def locked():
            try:
                fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return True
            except BlockingIOError:
                return False

        poll(locked, OTHER_ORCA_WAIT, f"the lock that Orca desktops share ({LOCK_FILE})", 0.2)
        poll(lambda: not other_orcas(), OTHER_ORCA_WAIT,
             "the end of the Orca that another program runs on this machine (pgrep -x orca)", 0.2)

    def _environment(self):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "XDG_SESSION_TYPE", "SESSION_MANAGER"):
            env.pop(name, None)
        runtime = os.path.join(self.work, "runtime")
        home = os.path.join(self.work, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(home)
        env.update({
            "XDG_RUNTIME_DIR": runtime,
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "GSETTINGS_BACKEND": "memory",
            "NO_AT_BRIDGE": "0",
            "GTK_MODULES": "gail:atk-bridge",
            "GNOME_ACCESSIBILITY": "1",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": env.get("LANG", "C.UTF-8"),
        })
        return env

    def _spawn(self, name, command, **kwargs):
        log = open(os.path.join(self.work, name + ".log"), "wb")  # noqa: SIM115
        process = subprocess.Popen(command, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, **kwargs)
        process.name = name
        process.log_file = log
        self.processes.append(process)
        return process

    def _stop(self, process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait(5)
        else:
            # What it left in its group (a bus launcher's buses).
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        process.log_file.close()

    def log_of(self, name):
        try:
            with open(os.path.join(self.work, name + ".log"), errors="replace") as log:
                return log.read()[-3000:]
        except OSError:
            return ""

    def _alive(self, process):
        if process.poll() is not None:
            raise DesktopError(f"{process.name} ended with {process.returncode}:\n"
                               + self.log_of(process.name))
        return True

    def _start_x(self):
        read, write = os.pipe()
        xvfb = self._spawn("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", self.size,
                                    "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        with os.fdopen(read, "rb") as pipe:
            os.set_blocking(pipe.fileno(), False)
            while not number.endswith(b"\n"):
                self._alive(xvfb)
                if time.monotonic() > deadline:
                    raise DesktopError("Xvfb's display number never came within 20 s")
                chunk = pipe.read()
                if chunk:
                    number += chunk
                else:
                    time.sleep(0.02)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        poll(lambda: self._alive(xvfb) and subprocess.run(
            ["xdpyinfo"], env=self.env, capture_output=True).returncode == 0,
            20, f"Xvfb accepting a client on {self.env['DISPLAY']}")

    def _start_session_bus(self):
        read, write = os.pipe()
        bus = self._spawn("session-bus", ["dbus-daemon", "--session", "--nofork",
                                          f"--print-address={write}"], pass_fds=(write,))
        os.close(write)
        address = b""
        with os.fdopen(read, "rb") as pipe:
            os.set_blocking(pipe.fileno(), False)
            deadline = time.monotonic() + 20
            while not address.endswith(b"\n"):
                self._alive(bus)
                if time.monotonic() > deadline:
                    raise DesktopError("the session bus's address never came within 20 s")
                chunk = pipe.read()
                if chunk:
                    address += chunk
                else:
                    time.sleep(0.02)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address.decode().strip()

    def _has_name(self, name):
        answer = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
            env=self.env, capture_output=True, text=True)
        return "true" in answer.stdout

    def _start_accessibility_bus(self):
        launcher = next((path for path in BUS_LAUNCHERS if os.access(path, os.X_OK)), None)
        if launcher is None:
            raise DesktopError("at-spi2-core's bus launcher is not installed: "
                               + ", ".join(BUS_LAUNCHERS))
        process = self._spawn("at-spi-bus", [launcher, "--launch-immediately"])
        poll(lambda: self._alive(process) and self._has_name("org.a11y.Bus"), 20,
             "the AT-SPI bus (org.a11y.Bus on the session bus)")

    def _start_window_manager(self):
        wm = self._spawn("openbox", ["openbox", "--sm-disable"])
        poll(lambda: self._alive(wm) and "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
            capture_output=True, text=True).stdout,
            20, f"openbox managing {self.env['DISPLAY']}")

    def _start_orca(self):
        prefs = os.path.join(self.work, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as out:
            out.write(CUSTOMISATIONS)
        self.log_path = os.path.join(self.work, "orca-debug.log")
        orca = self._spawn("orca", ["orca", "-u", prefs, "--debug-file", self.log_path])
        # Orca is ready once it has loaded its customisations and said that
        # its screen reader has started ("Screen reader on." on the first run).
        poll(lambda: self._alive(orca) and self.utterances(), 60,
             "Orca's first utterance in its debug log " + self.log_path)
        self.orca = orca

    # What Orca says.

    def _read(self):
        try:
            with open(self.log_path, "rb") as log:
                log.seek(self.read_at)
                data = log.read()
        except OSError:
            return
        # Only whole lines; the rest is read once it is complete.
        end = data.rfind(b"\n") + 1
        self.read_at += end
        for line in data[:end].decode(errors="replace").splitlines():
            said = SPOKEN.search(line)
            if said:
                self.heard.append((time.monotonic(), said.group(1)))

    def utterances(self):
        """Everything Orca said so far, in order."""
        self._read()
        return [text for _, text in self.heard]

    def mark(self):
        """A place in what Orca said, to read what it says from there on."""
        self._read()
        return len(self.heard)

    def since(self, mark):
        self._read()
        return [text for _, text in self.heard[mark:]]

    def quiet_since(self, seconds):
        """Whether Orca has said nothing for the last `seconds`."""
        self._read()
        last = self.heard[-1][0] if self.heard else 0
        return time.monotonic() - last >= seconds

    def until(self, mark, condition, what, seconds=15, quiet=0.4):
        """What Orca says from `mark` on, once `condition` holds for it and
        Orca has then been quiet for `quiet` seconds."""
        self._check_orca()
        try:
            poll(lambda: condition(self.since(mark)), seconds, what)
        except DesktopError as never:
            raise DesktopError(f"{never}; Orca said {self.since(mark)}") from None
        poll(lambda: self.quiet_since(quiet), seconds + 10, f"Orca falling quiet after {what}")
        return self.since(mark)

    def settle(self, quiet=0.6, seconds=30):
        """Waits until Orca has been quiet for `quiet` seconds."""
        poll(lambda: self.quiet_since(quiet), seconds, "Orca falling quiet")

    def _check_orca(self):
        if self.orca.poll() is not None:
            raise DesktopError(f"Orca ended with {self.orca.returncode}:\n" + self.log_of("orca"))

    # Doing what a person does.

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)

    def window(self, title, seconds=20, pattern=None):
        """The id of the visible window with this title, or whose title
        matches the regular expression `pattern`."""
        def found():
            answer = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                     pattern or f"^{title}$"],
                                    env=self.env, capture_output=True, text=True)
            return answer.stdout.split()[0] if answer.stdout.split() else None
        return poll(found, seconds, f"a visible window titled '{title}'")

    def activate(self, window, seconds=10):
        subprocess.run(["xdotool", "windowactivate", window], env=self.env, capture_output=True)
        poll(lambda: subprocess.run(["xdotool", "getactivewindow"], env=self.env,
                                    capture_output=True, text=True).stdout.strip() == window,
             seconds, f"window {window} becoming the active one")
