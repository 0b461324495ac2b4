#!/usr/bin/env python3
"""How fast a parameter map is made, as a user makes it: velmora-cli map of the suppression
index over a 40 x 40 plane (1,600 parameter sets), the whole process on two cores (taskset 0,1
where the machine has it), the CSV table and the PNG heat map. Each is run a few times; the
median wall time and the median CPU time count, and every run must write the same table.

usage: python3 bench/map_speed.py [BUILD_DIR] [--repeat N]

On a quiet 2-core machine the map should take at most 3 s of wall time.
"""

import argparse
import os
import pathlib
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MAP = ["map", "--x", "DistanceToSoma=0:58.5:1.5", "--y", "Parameter1=2:21.5:0.5",
       "--metric", "SuppressionIndex"]
CELLS = 40 * 40


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed_runs(command, repeat, output):
    """The median wall and CPU seconds of `repeat` runs, and the bytes they all wrote."""
    walls, cpus, written = [], [], None
    for _ in range(repeat):
        cpu_before = children_cpu()
        began = time.perf_counter()
        subprocess.run(command + ["--output", output], check=True, capture_output=True)
        walls.append(time.perf_counter() - began)
        cpus.append(children_cpu() - cpu_before)
        data = pathlib.Path(output).read_bytes()
        if written is not None and data != written:
            sys.exit(f"{' '.join(command)} wrote a different {output}")
        written = data
    return statistics.median(walls), statistics.median(cpus)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build/dev")
    parser.add_argument("--repeat", type=int, default=5)
    arguments = parser.parse_args()
    cli = pathlib.Path(arguments.build) / "cli" / "velmora-cli"
    if not os.access(cli, os.X_OK):
        sys.exit(f"no velmora-cli in {arguments.build}/cli: build it first")
    pin = ["taskset", "-c", "0,1"] if shutil.which("taskset") and os.cpu_count() >= 2 else []
    with tempfile.TemporaryDirectory() as folder:
        for name in ("map.csv", "map.png"):
            wall, cpu = timed_runs(pin + [str(cli)] + MAP, arguments.repeat,
                                   os.path.join(folder, name))
            print(f"40 x 40 map of SuppressionIndex, {name[4:]}: {wall:.2f} s wall, "
                  f"{cpu:.2f} s CPU ({1000 * cpu / CELLS:.2f} ms CPU per cell), median of "
                  f"{arguments.repeat}")


if __name__ == "__main__":
    main()
