#!/usr/bin/env python3
"""The program's own start as a user pays it, beside the SQLite shell's scan of the list's columns.

Starts `./trenvik` in an installation folder (the program, its resources, `edu.db` and the
data-link file, e.g. made by `trenvik-demo-db --install <folder> 1000000`) on a virtual X server of
its own, with TRENVIK_START_TIMES set; presses Enter in the login dialog through the X server's test
extension once the program says the dialog is asked; reads the CPU time from the login's Enter to
the painted count from the program's stderr; ends the program with SIGTERM. Then runs the SQLite
shell over the same database and columns and reads its CPU time.

    bench/app/program_start.py <installation folder> [--runs 3] [--glibc-tunables <value>]

By default the environment carries no heap setting: the program applies its own, as when a user
starts ./trenvik. --glibc-tunables starts it with GLIBC_TUNABLES set to the value given
(glibc.malloc.hugetlb=0: the heap without huge pages; glibc.malloc.hugetlb=1: as the launcher gave
it before the program applied it itself).
"""
import argparse
import ctypes
import os
import re
import resource
import signal
import subprocess
import sys
import threading
import time

LIST_COLUMNS = "O_PEOPLEID, FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID, M_RECORDSTATUSID, BIRTHDATE"


class VirtualScreen:
    """An Xvfb of its own and the test extension's key presses on it."""

    def __init__(self, number):
        self.name = f":{number}"
        self.server = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = None
        for _ in range(100):
            self.display = self.x11.XOpenDisplay(self.name.encode())
            if self.display:
                break
            time.sleep(0.1)
        if not self.display:
            raise RuntimeError(f"the virtual X server {self.name} did not start")

    def press_key(self, keysym):
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        for down in (1, 0):
            self.xtst.XTestFakeKeyEvent(self.display, code, down, 0)
        self.x11.XFlush(self.display)

    def press_enter(self):
        self.press_key(0xFF0D)

    def press_tab(self):
        self.press_key(0xFF09)

    def type_text(self, text):
        """Types ASCII letters, digits and dots, a key each."""
        for ch in text:
            self.press_key(ord(ch))
            time.sleep(0.05)

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.1)
        for down in (1, 0):
            self.xtst.XTestFakeButtonEvent(self.display, 1, down, 0)
            self.x11.XFlush(self.display)
            time.sleep(0.05)

    def close(self):
        self.x11.XCloseDisplay(self.display)
        self.server.terminate()
        self.server.wait()


def start_program(folder, screen, tunables):
    env = {k: v for k, v in os.environ.items() if k not in ("GLIBC_TUNABLES", "TRENVIK_HEADLESS", "WAYLAND_DISPLAY")}
    env.update(DISPLAY=screen.name, TRENVIK_START_TIMES="1")
    if tunables is not None:
        env["GLIBC_TUNABLES"] = tunables
    return subprocess.Popen(["./trenvik"], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)


def one_start(folder, screen, tunables):
    program = start_program(folder, screen, tunables)
    lines = []
    seen = threading.Condition()

    def read():
        for line in program.stderr:
            with seen:
                lines.append(line.rstrip("\n"))
                seen.notify_all()
        with seen:
            lines.append(None)
            seen.notify_all()

    threading.Thread(target=read, daemon=True).start()

    def wait_for(text, seconds):
        deadline = time.monotonic() + seconds
        with seen:
            while True:
                for line in lines:
                    if line is None:
                        raise RuntimeError("the program ended: " + " | ".join(l for l in lines if l))
                    if text in line:
                        return line
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                seen.wait(left)

    try:
        if not wait_for("the login asked", 60):
            raise RuntimeError("no login dialog")
        answered = None
        while not answered:
            time.sleep(1.0)  # the dialog mapped and focused
            screen.press_enter()
            answered = wait_for("the login answered", 5)
        painted = wait_for("the list painted", 600)
        if not painted:
            raise RuntimeError("the list was not painted")
        with open(f"/proc/{program.pid}/status") as status:
            peak = re.search(r"VmHWM:\s+(\d+)", status.read()).group(1)
        after_login = float(re.search(r"([\d.]+) ms CPU after the login", painted).group(1))
        count = re.search(r'\("([^"]*)"\)', painted).group(1)
        return after_login, count, int(peak) // 1024
    finally:
        stop_program(program)


def stop_program(program):
    """Ends the program as a desktop's log-out does, killing it when it does not end."""
    program.send_signal(signal.SIGTERM)
    try:
        program.wait(60)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()


def shell_scan_cpu_ms(folder):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(["sqlite3", "-readonly", os.path.join(folder, "edu.db"), f"SELECT {LIST_COLUMNS} FROM O_PEOPLE"],
                   stdout=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--display", type=int, default=97)
    parser.add_argument("--glibc-tunables", default=None)
    args = parser.parse_args()
    screen = VirtualScreen(args.display)
    try:
        for run in range(args.runs):
            scan = shell_scan_cpu_ms(args.folder)
            after_login, count, peak = one_start(args.folder, screen, args.glibc_tunables)
            load = os.getloadavg()[0]
            print(f"run {run + 1}: login to painted \"{count}\" {after_login:.0f} ms CPU ({after_login / scan:.2f} times "
                  f"the scan), peak {peak} MB; SQLite shell's scan {scan:.0f} ms CPU; load {load:.1f}", flush=True)
    finally:
        screen.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
