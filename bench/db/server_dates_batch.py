#!/usr/bin/env python3
"""The import's question of a batch's date texts, asked of a PostgreSQL database of the program.

A 500-row batch of a workbook asks the dates of its distinct texts: 500 birth dates and an end date.
Asked as the import used to, one literal term of a compound statement for each text, and as it asks
now, the texts as one JSON parameter; each EXPLAIN ANALYZE'd, its planning and execution time
printed. Run against databases made with different versions of the date functions to compare them:

  bench/db/server_dates_batch.py "host=/tmp/socket port=5432 dbname=a" "host=... dbname=b" --runs 3
"""
import argparse
import json
import random
import subprocess


def batch_texts():
    rng = random.Random(3)
    texts = set()
    while len(texts) < 500:
        texts.add("%02d.%02d.%04d" % (rng.randint(1, 28), rng.randint(1, 12), rng.randint(1950, 2005)))
    return sorted(texts) + ["01.02.2025"]


def statements(texts):
    literals = " union all ".join(
        "select %d, isdate('%s'), convtodate('%s')" % (i, t, t) for i, t in enumerate(texts))
    parameter = ("select t.i - 1, isdate(t.s), convtodate(t.s) from json_array_elements_text(CAST('%s' AS json)) "
                 "with ordinality as t(s, i)" % json.dumps(texts))
    return {"literals": literals, "parameter": parameter}


def timing(conninfo, sql):
    out = subprocess.run(["psql", "-At", conninfo, "-c", "explain (analyze, summary on) " + sql],
                         check=True, capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        for key in ("Planning Time", "Execution Time"):
            if line.startswith(key):
                found[key] = float(line.split(":")[1].split()[0])
    return found["Planning Time"], found["Execution Time"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("databases", nargs="+", help="libpq connection strings")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    forms = statements(batch_texts())
    for run in range(args.runs):
        for conninfo in args.databases:
            for name, sql in forms.items():
                plan, execute = timing(conninfo, sql)
                print("run %d  %-40s %-9s planning %8.1f ms  execution %7.1f ms" % (run + 1, conninfo, name, plan, execute))


if __name__ == "__main__":
    main()
