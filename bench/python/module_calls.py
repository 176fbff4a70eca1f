"""The Python module's cost per call beside a C++ host's, in one run.

Runs pevo-host-calls (the lookups through the factory from C++), then the
same lookups through pevo_catalog, each the best of five rounds, and prints
the time per call on both sides and their ratio. The goal: a category
lookup from Python within 1.3 times the C++ host's. A benchmark, not a
test: the ratio is printed, never asserted.

Usage: module_calls.py HOST_CALLS CATALOG_DIR [ITERATIONS]
(scripts/bench-python.sh runs it on a Release build).
"""

import subprocess
import sys
import time

import pevo_catalog as pc

GOAL = 1.3


def best_per_call(lookup, iterations):
    best = float("inf")
    for _ in range(5):
        started = time.perf_counter_ns()
        for _ in range(iterations):
            if lookup() is None:
                raise SystemExit("a lookup found nothing")
        best = min(best, (time.perf_counter_ns() - started) / iterations)
    return best


def main():
    host, directory = sys.argv[1], sys.argv[2]
    iterations = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    done = subprocess.run([host, directory, str(iterations)], capture_output=True, text=True, check=True)
    cpp = {name: float(ns) for name, ns in (line.split() for line in done.stdout.splitlines())}

    catalog = pc.Catalog(directory)
    duct_id = catalog.category(standard_code="23-30 10 11 12").id
    lookups = {
        "category_by_standard_code": lambda: catalog.category(standard_code="23-30 10 11 12"),
        "category_by_id": lambda: catalog.category(duct_id),
        "property_by_standard_code": lambda: catalog.property("49-21 01"),
        "code_of_category": lambda: catalog.code(category=duct_id),
        "units": lambda: catalog.units(),
        "discipline": lambda: catalog.discipline("HVAC"),
        # A C++ host that reads every field of the answer, as the module
        # copies it out for Python: the fair peer of a large answer.
        "discipline_read_whole": lambda: catalog.discipline("HVAC"),
    }
    print(f"{'lookup':28} {'C++ host':>11} {'Python':>11} {'ratio':>6}   ({iterations} calls, best of 5 rounds)")
    ratios = {}
    for name, lookup in lookups.items():
        lookup()
        python = best_per_call(lookup, iterations)
        ratios[name] = python / cpp[name]
        print(f"{name:28} {cpp[name] / 1000:9.1f} µs {python / 1000:9.1f} µs {ratios[name]:6.2f}")
    ratio = ratios["category_by_standard_code"]
    verdict = "within" if ratio <= GOAL else "beyond"
    print(f"category lookup from Python: {ratio:.2f} x the C++ host's, {verdict} the goal of {GOAL} x")


if __name__ == "__main__":
    main()
