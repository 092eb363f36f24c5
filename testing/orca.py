# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""A private desktop with the real Orca screen reader, for tests that check
what a person who cannot see the screen hears.

    with OrcaDesktop() as desktop:
        subprocess.Popen([...], env=desktop.env)
        desktop.key("Tab")
        heard = desktop.utterances_until(lambda said: ..., "what was awaited")

The desktop is an Xvfb display of its own with openbox, or with
`OrcaDesktop("sway")` a headless sway of its own, whose Wayland clients
take their keys from wtype; and on either a private session bus that can
start no service (none of the desktop's, such as the document portal, whose
FUSE mount would outlive the test), the AT-SPI bus (which starts its
registry) and Orca, started with a folder of preferences of its own whose
customisations leave Orca without a speech server: nothing plays, and every
utterance is written to Orca's debug log as `SPEECH OUTPUT: '...'`, line by
line, which is where the test reads it.

Orca refuses to start while another Orca runs anywhere on the machine, so
every desktop first takes a lock that all of them share and waits, within a
deadline, until no other Orca runs. Every wait polls and, when it runs out,
says what never came up. Leaving the `with` takes every process down."""

import fcntl
import json
import os
import pwd
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

# What Tab reaches after "Jan", Tab, "Novak" are typed: the figures of
# "Jan Novak" in the order of the tab stops, by their names.
FIGURES = [
    ("Čísla písmen mena", "1,1,5,"),
    ("Čísla písmen priezviska", "5,6,4,1,2,"),
    ("Súčet mena", "7"),
    ("Súčet priezviska", "18"),
    ("Zložený súčet strán", "10"),
    ("Súčet prvých písmen", "6"),
    ("Zložený súčet mena", "7"),
    ("Zložený súčet priezviska", "9"),
    ("Číslo prvého písmena mena", "1"),
    ("Číslo prvého písmena priezviska", "5"),
    ("Súčet mena a priezviska", "25"),
    ("Súčet súčtov a prvých písmen", "31"),
    ("Strana mena", "13"),
    ("Strana priezviska", "24"),
    ("Súčet strán", "37"),
]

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


def check_announced_once(test, typed, announcement):
    """That `announcement` was said once, after the last key's echo, and no
    figure was said while the keys came."""
    test.assertEqual(typed.count(announcement), 1, typed)
    test.assertLess(typed.index("k "), typed.index(announcement), typed)
    test.assertFalse([said for said in typed if "strán" in said and said != announcement], typed)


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


# What xdotool calls a modifier, as wtype calls it.
WTYPE_MODIFIERS = {"shift": "shift", "ctrl": "ctrl", "alt": "alt", "super": "logo"}

# How long wtype waits, in milliseconds, before its first key: each run is
# a new virtual keyboard, and a key sent before the client holds its keymap
# is lost.
WTYPE_KEYMAP_WAIT = 300

# A session bus with dbus-daemon's own policy but no folder of services.
SESSION_BUS_CONFIG = """\
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class OrcaDesktop:
    def __init__(self, desktop="x11", size="1024x768x24"):
        if desktop not in ("x11", "sway"):
            raise ValueError(f"no Orca desktop called {desktop}: x11 or sway")
        self.desktop = desktop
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
            if self.desktop == "sway":
                self._start_sway()
            else:
                self._start_x()
            self._start_session_bus()
            self._start_accessibility_bus()
            if self.desktop == "x11":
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

    def _spawn(self, name, command, env=None, **kwargs):
        log = open(os.path.join(self.work, name + ".log"), "wb")  # noqa: SIM115
        process = subprocess.Popen(command, env=env or self.env, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True, **kwargs)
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

    def _start_sway(self):
        # sway refuses to run as root: as root it runs as nobody, in a
        # runtime folder of its own, which root's clients still reach.
        # Orca 43 keeps its modifier keys in the X keymap, so that it wants
        # an X display, as on every Wayland desktop: sway's Xwayland, which
        # lets this user in and then writes down its name.
        compositor = os.path.join(self.work, "compositor")
        os.makedirs(compositor, mode=0o700)
        config = os.path.join(self.work, "sway.conf")
        user = pwd.getpwuid(os.getuid()).pw_name
        display_file = os.path.join(compositor, "display")
        with open(config, "w") as out:
            out.write("xwayland enable\n"
                      "output HEADLESS-1 resolution 1024x768 position 0 0\n"
                      "for_window [app_id=\".*\"] floating enable\n"
                      f"exec xhost +si:localuser:{shlex.quote(user)} >/dev/null"
                      f" && echo \"$DISPLAY\" >{shlex.quote(display_file + '.new')}"
                      f" && mv {shlex.quote(display_file + '.new')} {shlex.quote(display_file)}\n")
        as_user = []
        if os.getuid() == 0:
            os.chmod(self.work, 0o711)
            os.chmod(config, 0o644)
            os.chown(compositor, 65534, 65534)
            as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        if not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": compositor,
               "XDG_RUNTIME_DIR": compositor, "WLR_BACKENDS": "headless",
               "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_HEADLESS_OUTPUTS": "1"}
        sway = self._spawn("sway", [*as_user, "sway", "-c", config], env=env)

        def sockets():
            self._alive(sway)
            names = os.listdir(compositor)
            wayland = [name for name in names if re.fullmatch(r"wayland-\d+", name)]
            ipc = [name for name in names if name.startswith("sway-ipc.")]
            return wayland and ipc and (wayland[0], ipc[0])

        wayland, ipc = poll(sockets, 20, f"sway's Wayland and IPC sockets in {compositor}")
        self.env["WAYLAND_DISPLAY"] = os.path.join(compositor, wayland)
        self.env["SWAYSOCK"] = os.path.join(compositor, ipc)
        self.env["XDG_SESSION_TYPE"] = "wayland"

        def display():
            self._alive(sway)
            try:
                with open(display_file) as written:
                    return written.read().strip()
            except OSError:
                return None

        self.env["DISPLAY"] = poll(display, 30, f"sway's Xwayland letting {user} in")
        poll(lambda: self._alive(sway) and subprocess.run(
            ["xdpyinfo"], env=self.env, capture_output=True).returncode == 0,
            20, f"sway's Xwayland accepting a client on {self.env['DISPLAY']}")
        # A keyboard that stays for the desktop's life: sway has none of its
        # own, and when the last of wtype's went, the seat would lose its
        # keyboard and every window its focus, which Orca would announce.
        keyboard = self._spawn("keyboard", ["wtype", *["-s", "1000000"] * 20])
        poll(lambda: self._alive(keyboard) and "keyboard" in subprocess.run(
            ["swaymsg", "-r", "-t", "get_inputs"], env=self.env,
            capture_output=True, text=True).stdout,
            20, "wtype's lasting keyboard among sway's inputs")

    def _start_session_bus(self):
        config = os.path.join(self.work, "session-bus.conf")
        with open(config, "w") as out:
            out.write(SESSION_BUS_CONFIG)
        read, write = os.pipe()
        bus = self._spawn("session-bus", ["dbus-daemon", f"--config-file={config}", "--nofork",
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

    def press(self, key, what, condition=None):
        """Presses `key` and returns what Orca says to it, once `condition`
        holds (by default, once it says anything) and Orca is quiet."""
        mark = self.mark()
        self.key(key)
        return self.until(mark, condition or (lambda said: len(said) > 0), what)

    def settle(self, quiet=0.6, seconds=30):
        """Waits until Orca has been quiet for `quiet` seconds."""
        poll(lambda: self.quiet_since(quiet), seconds, "Orca falling quiet")

    def _check_orca(self):
        if self.orca.poll() is not None:
            raise DesktopError(f"Orca ended with {self.orca.returncode}:\n" + self.log_of("orca"))

    # Doing what a person does.

    def key(self, *keys):
        """Presses each key, in xdotool's words ("Tab", "shift+Tab")."""
        if self.desktop == "x11":
            subprocess.run(["xdotool", "key", "--delay", "30", *keys], env=self.env, check=True)
            return
        command = ["wtype", "-s", str(WTYPE_KEYMAP_WAIT)]
        for key in keys:
            *modifiers, name = key.split("+")
            modifiers = [WTYPE_MODIFIERS[modifier.lower()] for modifier in modifiers]
            for modifier in modifiers:
                command += ["-M", modifier]
            command += ["-k", name]
            for modifier in reversed(modifiers):
                command += ["-m", modifier]
            command += ["-s", "30"]
        subprocess.run(command, env=self.env, check=True)

    def type(self, text):
        """Types the text, a tab in it as the Tab key."""
        if self.desktop == "x11":
            subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)
            return
        command = ["wtype", "-s", str(WTYPE_KEYMAP_WAIT), "-d", "60"]
        for number, part in enumerate(text.split("\t")):
            if number:
                command += ["-k", "Tab", "-s", "60"]
            if part:
                command.append(part)
        subprocess.run(command, env=self.env, check=True)

    def _sway_windows(self):
        """Every window in sway's tree, as sway describes it."""
        answer = subprocess.run(["swaymsg", "-r", "-t", "get_tree"], env=self.env,
                                capture_output=True, text=True)
        if answer.returncode != 0:
            return []
        found = []

        def walk(node):
            if node.get("app_id") is not None and node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(json.loads(answer.stdout))
        return found

    def window(self, title, seconds=20, pattern=None):
        """The id of the visible window with this title, or whose title
        matches the regular expression `pattern`."""
        if self.desktop == "sway":
            wanted = re.compile(pattern or f"^{re.escape(title)}$")

            def shown():
                return next((str(node["id"]) for node in self._sway_windows()
                             if node.get("visible") and wanted.search(node.get("name") or "")),
                            None)
            return poll(shown, seconds, f"a visible window titled '{title}' in sway's tree")

        def found():
            answer = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                     pattern or f"^{title}$"],
                                    env=self.env, capture_output=True, text=True)
            return answer.stdout.split()[0] if answer.stdout.split() else None
        return poll(found, seconds, f"a visible window titled '{title}'")

    def activate(self, window, seconds=10):
        if self.desktop == "sway":
            subprocess.run(["swaymsg", f"[con_id={window}]", "focus"], env=self.env,
                           capture_output=True)
            poll(lambda: any(str(node["id"]) == window and node.get("focused")
                             for node in self._sway_windows()),
                 seconds, f"window {window} taking sway's focus")
            return
        subprocess.run(["xdotool", "windowactivate", window], env=self.env, capture_output=True)
        poll(lambda: subprocess.run(["xdotool", "getactivewindow"], env=self.env,
                                    capture_output=True, text=True).stdout.strip() == window,
             seconds, f"window {window} becoming the active one")
