"""The module among other processes and threads: a fork while threads compute, Ctrl-C during a
sweep, and a long parameter record read in time linear in its size without holding the GIL.
Each subprocess has a generous timeout that only keeps a hang from stopping the suite."""

import json
import signal
import subprocess
import sys
import time

import velmora
from conftest import runs_beside_other_threads

# Threads compute on every model the pool may make, and one more waits for a model, while the
# main thread forks: each child computes at once and must get the numbers of a fresh process.
FORK_SCRIPT = """
import os, threading
import velmora

expected = (velmora.psth().tobytes(), velmora.experiment().tobytes(), velmora.metrics())
calls = [velmora.psth, velmora.experiment, velmora.metrics]
running = True
started = threading.Barrier((os.cpu_count() or 1) + 2)

def compute(call):
    call()
    started.wait()
    while running:
        call()

threads = [threading.Thread(target=compute, args=(calls[i % 3],))
           for i in range((os.cpu_count() or 1) + 1)]
for thread in threads:
    thread.start()
started.wait()
statuses = []
for _ in range(6):
    child = os.fork()
    if child == 0:
        got = (velmora.psth().tobytes(), velmora.experiment().tobytes(), velmora.metrics())
        os._exit(0 if got == expected else 3)
    statuses.append(os.waitstatus_to_exitcode(os.waitpid(child, 0)[1]))
running = False
for thread in threads:
    thread.join()
print(statuses)
"""


def test_a_process_forked_while_threads_compute_computes():
    result = subprocess.run([sys.executable, "-c", FORK_SCRIPT], capture_output=True, text=True,
                            timeout=600)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "[0, 0, 0, 0, 0, 0]\n", result.stderr


# A sweep far longer than it takes to deliver a signal. Its progress goes into a queue whose put()
# is of C and runs no Python code, so the signal is seen only where the sweep itself looks for
# it; another thread says when the first progress came (only the main thread runs handlers).
SWEEP_SCRIPT = """
import queue, sys, threading
import velmora

reports = queue.SimpleQueue()

def tell_started():
    reports.get()
    print("started", flush=True)

threading.Thread(target=tell_started, daemon=True).start()
try:
    velmora.sweep({"DistanceToSoma": "0:60:0.01", "Parameter1": "5:14:1"}, jobs=2,
                  progress=reports.put)
except KeyboardInterrupt:
    done = [0]
    while not reports.empty():
        done.append(reports.get())
    print(f"interrupted after {max(done)} of 60010 sets")
    sys.exit(130)
print("finished")
"""


def test_ctrl_c_stops_a_sweep_before_its_end():
    process = subprocess.Popen([sys.executable, "-c", SWEEP_SCRIPT], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    try:
        assert process.stdout.readline() == "started\n"
        process.send_signal(signal.SIGINT)
        out, err = process.communicate(timeout=600)
    finally:
        process.kill()
        process.wait()
    assert process.returncode == 130, err
    done = int(out.split()[2])
    assert out == f"interrupted after {done} of 60010 sets\n" and done < 60010


def _record(path, keys):
    """A record whose "program" object holds `keys` keys (not read, but checked for repeats)."""
    path.write_text(json.dumps({"program": {f"key{i}": i for i in range(keys)},
                                "parameters": {"DistanceToSoma": 12.5}}))
    return path


def _cpu_seconds(path):
    """The least CPU time of this thread that reading the record took, of three reads."""
    times = []
    for _ in range(3):
        start = time.thread_time()
        assert velmora.load_params(path)["DistanceToSoma"] == 12.5
        times.append(time.thread_time() - start)
    return min(times)


def test_a_long_record_reads_in_time_linear_in_its_size(tmp_path):
    """Four times the keys take about four times as long (a check of every key against every
    other would take sixteen times)."""
    small = _cpu_seconds(_record(tmp_path / "small.json", 20_000))
    large = _cpu_seconds(_record(tmp_path / "large.json", 80_000))
    assert large < 8 * small, (small, large)


def test_other_threads_run_while_a_file_is_read(tmp_path):
    record = _record(tmp_path / "record.json", 200_000)
    assert runs_beside_other_threads(lambda: velmora.load_params(record), attempts=5)
