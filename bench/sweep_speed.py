#!/usr/bin/env python3
"""How fast a sweep runs on every core: velmora-cli sweep with --jobs 1 and --jobs 2, and
python3 -m velmora.sweep on a LocalCluster, for the same grid of 40 parameter sets. Each is run
a few times and the best wall time counts; every run must write the same table.

usage: python3 bench/sweep_speed.py [BUILD_DIR] [--repeat N]

On a 2-core machine with nothing else running, --jobs 2 should be at least 1.7 times as fast
as --jobs 1, and the Dask sweep take at most 1.5 times as long as --jobs 2.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import time

GRID = ["--vary", "DistanceToSoma=10:50:10", "--vary", "Parameter1=9:12:1",
        "--vary", "TimeScale=0.3,0.4"]
SETS = 5 * 4 * 2


def best_time(command, repeat, environment):
    """The shortest wall time of `repeat` runs, and the table they all wrote."""
    best, table = None, None
    for _ in range(repeat):
        began = time.perf_counter()
        result = subprocess.run(command, capture_output=True, env=environment, check=True)
        took = time.perf_counter() - began
        if table is not None and result.stdout != table:
            sys.exit(f"{' '.join(command)} wrote a different table")
        table = result.stdout
        best = took if best is None else min(best, took)
    return best, table


def sweep_on_running_cluster(python_dir, repeat):
    """The sweep alone, on a LocalCluster of 2 worker threads started beforehand."""
    sys.path.insert(0, str(python_dir))
    from distributed import Client, LocalCluster
    from velmora.sweep import sweep_csv

    vary = GRID[1::2]
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=False,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        times = []
        for _ in range(repeat):
            began = time.perf_counter()
            table = sweep_csv(client, vary)
            times.append(time.perf_counter() - began)
    return min(times), table.encode()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build/dev")
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    cli = str(build / "cli" / "velmora-cli")
    python_dir = build / "python"
    environment = dict(os.environ, PYTHONPATH=str(python_dir))

    print(f"grid: {SETS} parameter sets; {os.cpu_count()} cores; load {os.getloadavg()[0]:.2f}")
    one, table = best_time([cli, "sweep", *GRID, "--jobs", "1"], args.repeat, environment)
    two, same = best_time([cli, "sweep", *GRID, "--jobs", "2"], args.repeat, environment)
    assert same == table
    dask, same = best_time([sys.executable, "-m", "velmora.sweep", *GRID, "--workers", "2"],
                           args.repeat, environment)
    assert same == table
    processes, same = best_time([sys.executable, "-m", "velmora.sweep", *GRID, "--workers", "2",
                                 "--processes"], args.repeat, environment)
    assert same == table
    running, same = sweep_on_running_cluster(python_dir, args.repeat)
    assert same == table

    speedup = one / two
    print(f"velmora-cli sweep --jobs 1        {one:7.2f} s")
    print(f"velmora-cli sweep --jobs 2        {two:7.2f} s   jobs 1 / jobs 2 = {speedup:.2f} "
          f"({'ok' if speedup >= 1.7 else 'below'} 1.7)")
    for name, took in [("velmora.sweep, 2 worker threads", dask),
                       ("velmora.sweep, 2 worker processes", processes),
                       ("the same, cluster already running", running)]:
        ratio = took / two
        print(f"{name:34s}{took:7.2f} s   / jobs 2 = {ratio:.2f} "
              f"({'ok' if ratio <= 1.5 else 'above'} 1.5)")
    return 0 if speedup >= 1.7 and dask / two <= 1.5 else 1


if __name__ == "__main__":
    sys.exit(main())
