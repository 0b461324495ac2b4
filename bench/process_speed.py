#!/usr/bin/env python3
"""What whole processes and Python threads cost, in CPU time (user + system, which other work on
a shared machine disturbs far less than wall time): each figure is the median of several runs.

  start-up     velmora-cli info against velmora-cli --help (goal: at most 2 x)
  sweep        a 64-set sweep with --jobs 1 in chains per set, start-up included, a chain being
               bench_chain's (goal: at most 3)
  jobs         a 256-set sweep with --jobs 2 against --jobs 1: CPU time (goal: within 5 %) and
               wall time (goal: 1.8 x as fast on a quiet 2-core machine)
  threads      velmora.psth() in 8 threads against 1 thread: CPU time per call, and the wall
               time each call took

usage: python3 bench/process_speed.py [BUILD_DIR] [--repeat N]
"""

import argparse
import json
import os
import pathlib
import resource
import statistics
import subprocess
import sys
import threading
import time

GRID_64 = ["--vary", "DistanceToSoma=10:45:5", "--vary", "Parameter1=9:12.5:0.5"]
GRID_256 = GRID_64 + ["--vary", "TimeScale=0.3,0.35,0.4,0.45"]


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def process_cost(command, repeat):
    """Median CPU seconds and median wall seconds of `repeat` runs of `command`."""
    cpu, wall = [], []
    for _ in range(repeat):
        before, began = children_cpu(), time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        wall.append(time.perf_counter() - began)
        cpu.append(children_cpu() - before)
    return statistics.median(cpu), statistics.median(wall)


def chain_cpu(build):
    """One chain's CPU time from bench_chain, in seconds."""
    result = subprocess.run([str(build / "bench" / "bench_chain"), "--benchmark_filter=^chain$",
                             "--benchmark_format=json", "--benchmark_repetitions=5"],
                            capture_output=True, text=True, check=True)
    runs = json.loads(result.stdout)["benchmarks"]
    median = [run for run in runs if run.get("aggregate_name") == "median"][0]
    return median["cpu_time"] / 1000.0  # reported in milliseconds


def thread_cost(python_dir, threads, calls):
    """CPU seconds per velmora.psth() call with `threads` threads each making `calls` calls, and
    the wall seconds each call took."""
    sys.path.insert(0, str(python_dir))
    import velmora

    velmora.psth()  # the calling thread's model, and numpy, ready
    began, wall = time.process_time(), time.perf_counter()
    workers = [threading.Thread(target=lambda: [velmora.psth() for _ in range(calls)])
               for _ in range(threads)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    return ((time.process_time() - began) / (threads * calls),
            (time.perf_counter() - wall) / calls)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build/dev")
    parser.add_argument("--repeat", type=int, default=7)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    cli = str(build / "cli" / "velmora-cli")
    print(f"{os.cpu_count()} cores; load {os.getloadavg()[0]:.2f}; medians of {args.repeat} runs")

    help_cpu, _ = process_cost([cli, "--help"], args.repeat)
    info_cpu, _ = process_cost([cli, "info"], args.repeat)
    print(f"start-up   info {info_cpu * 1e3:6.1f} ms CPU, --help {help_cpu * 1e3:6.1f} ms: "
          f"{info_cpu / help_cpu:.2f} x (goal 2)")

    chain = chain_cpu(build)
    sweep_cpu, _ = process_cost([cli, "sweep", *GRID_64, "--jobs", "1"], args.repeat)
    per_set = sweep_cpu / 64 / chain
    print(f"sweep      64 sets, --jobs 1: {sweep_cpu * 1e3:6.1f} ms CPU; a chain "
          f"{chain * 1e3:.2f} ms: {per_set:.2f} chains per set (goal 3)")

    one_cpu, one_wall = process_cost([cli, "sweep", *GRID_256, "--jobs", "1"], args.repeat)
    two_cpu, two_wall = process_cost([cli, "sweep", *GRID_256, "--jobs", "2"], args.repeat)
    print(f"jobs       256 sets: --jobs 1 {one_cpu:.3f} s CPU {one_wall:.3f} s wall; --jobs 2 "
          f"{two_cpu:.3f} s CPU {two_wall:.3f} s wall: CPU {100 * (two_cpu / one_cpu - 1):+.1f} % "
          f"(goal 5), {one_wall / two_wall:.2f} x as fast (goal 1.8)")

    python_dir = build / "python"
    single, single_wall = thread_cost(python_dir, 1, 40)
    eight, eight_wall = thread_cost(python_dir, 8, 10)
    print(f"threads    velmora.psth(): {single * 1e3:.1f} ms CPU per call in 1 thread "
          f"({single_wall * 1e3:.1f} ms wall each), {eight * 1e3:.1f} ms in 8 threads "
          f"({eight_wall * 1e3:.1f} ms wall each)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
