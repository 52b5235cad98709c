#!/usr/bin/env python3
""""Импортировать" through the program's own windows, beside the same store without them.

First runs `bench_app` (the Release benchmarks) in the installation folder for
BM_ImportKnownRowsMatchedAndStored/<rows>: the floor, the import without windows. It makes there, on
its first run, the SQLite demo database of a million people, the data-link file naming it and the
workbook of the database's first <rows> people with known names (`bench-import-known-<rows>.xls`).
Then, per run, starts `./trenvik` there on a virtual X server of its own, logs in with Enter,
opens "Прием данных", reads that workbook from the `Transfer` folder through the file dialog and
clicks "Импортировать". Each time runs to the program's last repaint, as the user meets it: the read
from the file's Enter to the staged rows shown, the import from the click to its report shown. Once
the database holds every row staged (or every row marked "OK"; polled every 100 ms), the end is when
the program last used the processor before it stayed idle for 0.3 s (its CPU time read from /proc
every 10 ms). The program's CPU time is read over the same spans. The training records a run stored
are taken out after it.

Where the folder's `Trenvik.udl` names a PostgreSQL server, `--bench` is `bench_app_server` and the
floor its BM_ServerImportKnownRowsMatchedAndStored/<rows> (the same store without windows on the
tests' own server of a million, whose people are the demo people the server tool makes, so that the
workbook it writes names the installation's people too); the program logs in as `--login`, with the
password in TRENVIK_BENCH_PASSWORD, and the script reads and cleans the rows through psql as the
same clerk, who sees only their own staging rows.

The places clicked are those of the 1280x1024 screen the script starts: the windows open at the
same places every time.

    bench/app/program_import.py <installation folder> --bench <bench_app> [--rows 10000] [--runs 3]
    TRENVIK_BENCH_PASSWORD=... bench/app/program_import.py <folder> --bench <bench_app_server> --login <clerk>

--rows is one of the floor's sizes (KnownRowsBookSizes in bench/app/ImportBook.h: 10,000, 20,000 and
60,000).
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_start import VirtualScreen, start_program, stop_program  # noqa: E402

# Where the windows are on the 1280x1024 screen.
IMPORT_MENU = (310, 157)
OPEN_BUTTON = (266, 264)
FILE_NAME_BOX = (635, 602)
IMPORT_BUTTON = (406, 264)
# A sheet's 65,536 rows from the first person's, the fourth (kMostKnownRows in ImportBook.h).
MOST_KNOWN_ROWS = 65536 - 4 + 1


# The floor's rows a second by the wall clock, and its CPU time a run, in seconds.
def floor_rows_per_s(folder, bench, case, rows):
    # The benchmark writes the data-link file of its own database into the folder; a server
    # installation's is put back after it.
    link = os.path.join(folder, "Trenvik.udl")
    kept = open(link, "rb").read() if on_server(folder) else None
    try:
        out = subprocess.run([os.path.abspath(bench), f"--benchmark_filter={case}/{rows}/",
                              "--benchmark_format=json"], cwd=folder, env={**os.environ, "TRENVIK_HEADLESS": "1"},
                             check=True, capture_output=True, text=True).stdout
    finally:
        if kept is not None:
            with open(link, "wb") as file:
                file.write(kept)
    runs = json.loads(out)["benchmarks"] if out.strip() else []
    if not runs:
        raise SystemExit(f"{bench} has no {case}/{rows}: its sizes are those of KnownRowsBookSizes "
                         "(bench/app/ImportBook.h)")
    run = runs[0]
    if run.get("error_occurred"):
        raise SystemExit(f"{case}/{rows} stopped: {run.get('error_message')}")
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return rows / (run["real_time"] * scale), run["cpu_time"] * scale


def connection_fields(folder):
    """The data-link file's connection string as fields; none before the floor's first run made it."""
    path = os.path.join(folder, "Trenvik.udl")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-16") as udl:
        text = udl.read()
    string = [line for line in text.splitlines() if "=" in line and not line.startswith(";")][-1]
    return {key.strip(): value.strip() for key, _, value in (part.partition("=") for part in string.split(";") if part)}


class SqliteRows:
    """The staging rows and training records of the folder's SQLite file."""

    def __init__(self, folder, fields):
        self.db = sqlite3.connect(os.path.join(folder, fields["Data Source"]), timeout=30)
        # The names' collation of the program's schema; counting needs no order.
        self.db.create_collation("NOCASE_RU", lambda a, b: (a > b) - (a < b))

    def value(self, sql):
        return self.db.execute(sql).fetchone()[0]

    def execute(self, sql):
        self.db.execute(sql)
        self.db.commit()

    def close(self):
        self.db.close()


class ServerRows:
    """The same on the PostgreSQL server, through one psql session as the clerk the program logs in as."""

    def __init__(self, fields, login, password):
        host, _, port = fields["Data Source"].partition(":")
        port = port or fields.get("Port", "5432")
        self.psql = subprocess.Popen(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1",
                                      f"host={host} port={port} dbname={fields['Initial Catalog']} user={login}"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     env={**os.environ, "PGPASSWORD": password})

    def value(self, sql):
        self.psql.stdin.write(sql + ";\n")
        self.psql.stdin.flush()
        line = self.psql.stdout.readline()
        if not line:
            raise RuntimeError("psql ended at: " + sql)
        return int(line)

    def execute(self, sql):
        # A statement that fails ends psql (ON_ERROR_STOP), which the next read reports.
        self.psql.stdin.write(sql + ";\n")
        self.psql.stdin.flush()

    def close(self):
        self.psql.stdin.close()
        if self.psql.wait(60) != 0:
            raise RuntimeError("psql failed")


def on_server(folder):
    return connection_fields(folder).get("Provider") == "PostgreSQL"


def staged_rows(folder, login, password):
    fields = connection_fields(folder)
    return ServerRows(fields, login, password) if on_server(folder) else SqliteRows(folder, fields)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError("timed out waiting for " + what)
        time.sleep(0.1)


def last_busy(pid, quiet=0.3):
    """When the program last used the processor, once it has stayed idle for `quiet` seconds: its last repaint."""
    cpu, changed = cpu_seconds(pid), time.monotonic()
    while time.monotonic() - changed < quiet:
        time.sleep(0.01)
        now = cpu_seconds(pid)
        if now != cpu:
            cpu, changed = now, time.monotonic()
    return changed


def one_import(folder, screen, book, rows, login, password):
    db = staged_rows(folder, login, password)
    last_record = db.value("select coalesce(max(O_EDUID), 0) from O_EDU")
    program = start_program(folder, screen, None)
    try:
        time.sleep(8)  # the login dialog mapped and focused
        if login:
            screen.type_text(login)
            screen.press_tab()
            screen.type_text(password)
        screen.press_enter()
        time.sleep(8)  # the list painted
        screen.click(*IMPORT_MENU)
        time.sleep(3)
        screen.click(*OPEN_BUTTON)
        time.sleep(2)
        screen.click(*FILE_NAME_BOX)
        screen.type_text(book)
        read_cpu = cpu_seconds(program.pid)
        read_started = time.monotonic()
        screen.press_enter()
        staged = "select count(*) from BUFFER where NOTE is null"
        wait_until(lambda: db.value(staged) == rows, 120, "the workbook's rows staged")
        read_wall = last_busy(program.pid) - read_started
        read_cpu = cpu_seconds(program.pid) - read_cpu
        time.sleep(1)
        cpu_before = cpu_seconds(program.pid)
        started = time.monotonic()
        screen.click(*IMPORT_BUTTON)
        wait_until(lambda: db.value("select count(*) from BUFFER where NOTE = 'OK'") == rows, 600, "the rows stored")
        wall = last_busy(program.pid) - started
        cpu = cpu_seconds(program.pid) - cpu_before
        return wall, cpu, read_wall, read_cpu
    finally:
        stop_program(program)
        db.execute(f"delete from O_EDU where O_EDUID > {last_record}")
        db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--bench", required=True,
                        help="the bench_app binary of a Release build (bench_app_server for a server)")
    parser.add_argument("--login", default="", help="the clerk's login on a server (password: TRENVIK_BENCH_PASSWORD)")
    parser.add_argument("--rows", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--display", type=int, default=96)
    args = parser.parse_args()
    if not 1 <= args.rows <= MOST_KNOWN_ROWS:
        parser.error(f"--rows: a workbook's sheet holds 1 to {MOST_KNOWN_ROWS:,} people")
    password = os.environ.get("TRENVIK_BENCH_PASSWORD", "")
    floor_case = "BM_ServerImportKnownRowsMatchedAndStored" if on_server(args.folder) else \
        "BM_ImportKnownRowsMatchedAndStored"
    floor, floor_cpu = floor_rows_per_s(args.folder, args.bench, floor_case, args.rows)
    print(f"floor ({floor_case}, no windows): {args.rows / floor:.2f} s wall, {floor_cpu:.2f} s CPU: {floor:.0f} rows/s; "
          f"load {os.getloadavg()[0]:.1f}", flush=True)
    book = f"bench-import-known-{args.rows}.xls"
    os.makedirs(os.path.join(args.folder, "Transfer"), exist_ok=True)
    shutil.copy(os.path.join(args.folder, book), os.path.join(args.folder, "Transfer", book))
    screen = VirtualScreen(args.display)
    try:
        for n in range(args.runs):
            wall, cpu, read_wall, read_cpu = one_import(args.folder, screen, book, args.rows, args.login, password)
            print(f"run {n + 1}: the workbook's {args.rows} rows read and shown in {read_wall:.2f} s wall, "
                  f"{read_cpu:.2f} s CPU: {args.rows / read_wall:.0f} rows/s", flush=True)
            print(f"run {n + 1}: {args.rows} rows stored through the windows in {wall:.2f} s wall, {cpu:.2f} s CPU: "
                  f"{args.rows / wall:.0f} rows/s ({args.rows / wall / floor:.2f} times the floor); load "
                  f"{os.getloadavg()[0]:.1f}", flush=True)
    finally:
        screen.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
