"""A parameter sweep: the sweep of ``velmora-cli sweep``, as tasks, here or on a Dask cluster.

    python3 -m velmora.sweep --vary DistanceToSoma=10:50:10 --vary Parameter1=9,11 \\
        --output sweep.csv [--scheduler ADDRESS [--timeout SECONDS]]

Without ``--scheduler`` the work stays on this machine and opens no network port: worker threads
of this process, one per core (the model releases the GIL, so they compute side by side), or
with ``--processes`` a Dask LocalCluster of worker processes that listen on the loopback address
only and serve no dashboard. The table is the one ``velmora-cli sweep`` writes for the same
options, byte for byte: both expand the grid and write the rows with the same code, the rows are
put back in grid order whatever order the workers finish in, and the file goes through the same
writer (the whole file or nothing; no device, pipe or read-only file is written into or
replaced; a symbolic link's target is replaced, not the link; an existing file keeps its mode).

A cluster that has no worker for ``--timeout`` seconds (none joined, or all were lost) ends the
sweep with a message. Exit status: 0 done, 1 the sweep or its output failed, 2 bad input,
130 interrupted; each failure is one line on standard error, and no file is written.
"""

import argparse
import asyncio
import concurrent.futures
import contextlib
import logging
import math
import os
import queue
import signal
import socket
import sys
import threading

from . import _velmora

PROGRAM = "velmora.sweep"

# How long a sweep on a cluster waits while the cluster has no worker, unless --timeout says
# otherwise.
DEFAULT_TIMEOUT = 60.0

# While no part finishes, the cluster is asked this often whether it still has a worker.
_WORKER_CHECK_SECONDS = 1.0


class SweepFailed(Exception):
    """The sweep could not be completed (a lost cluster, an output that could not be written);
    the message says why in one line."""


def _rows(vary, base, first, end):
    """The CSV rows of sets [first, end), computed on a worker."""
    return _velmora._sweep_rows(vary, base, first, end)


def _parts(count, threads):
    """[first, end) ranges over the sets: about four per worker thread, so that a slow part
    does not keep the others waiting, and at most 64 sets each, so that progress moves."""
    size = max(1, min(64, math.ceil(count / max(1, 4 * threads))))
    return [(first, min(first + size, count)) for first in range(0, count, size)]


# The inputs of a sweep as this program's options name them, as velmora-cli's do.
_OPTIONS = {"parameter file": "--params", "setting": "--set", "varied parameter": "--vary"}


def _tell_note(params_file):
    """A key of the parameter file that fell back or was not read, on standard error in the
    words velmora-cli uses."""
    return lambda note: print(f"velmora-cli: --params {params_file}: {note}", file=sys.stderr)


def plan(vary, params_file="", settings=()):
    """(header, number of sets, base parameters) of a sweep; velmora.VelmoraError (a ValueError)
    on bad input, with the message velmora-cli gives."""
    if not vary:
        raise _velmora.VelmoraError("sweep needs --vary KEY=FROM:TO:STEP or --vary KEY=V1,V2,...")
    return _velmora._sweep_plan(list(vary), params_file or "", list(settings), _OPTIONS,
                                _tell_note(params_file))


def _result(future, check_workers):
    """The rows of a finished part; a part that failed ends the sweep here. Its rows may still
    have to come from a worker (or be computed again when that worker was lost), so a cluster
    is watched meanwhile as it is while parts compute."""
    while True:
        try:
            return future.result(timeout=_WORKER_CHECK_SECONDS if check_workers else None)
        except (TimeoutError, asyncio.TimeoutError, concurrent.futures.TimeoutError):
            check_workers()


def _table(submit, threads, vary, planned, progress, check_workers=None):
    """The CSV text of the sweep, its parts given to ``submit``, which returns a future of
    concurrent.futures or of Dask. While no part finishes, ``check_workers()`` may end the wait
    by raising."""
    header, count, base = planned
    vary = list(vary)
    parts = _parts(count, threads)
    futures = [submit(_rows, vary, base, first, end) for first, end in parts]
    sizes = {future: end - first for future, (first, end) in zip(futures, parts)}
    finished = queue.SimpleQueue()
    for future in futures:
        future.add_done_callback(finished.put)
    rows, done = {}, 0
    try:
        while len(rows) < len(futures):
            try:
                future = finished.get(timeout=_WORKER_CHECK_SECONDS if check_workers else None)
            except queue.Empty:
                check_workers()
                continue
            if future in rows:
                continue
            rows[future] = _result(future, check_workers)
            done += sizes[future]
            if progress:
                progress(done, count)
    finally:
        for future in futures:
            if future not in rows:
                future.cancel()
    return header + "".join(rows[future] for future in futures)  # in grid order


def _wait_for_a_worker(client, timeout):
    """Returns once the cluster of ``client`` has a worker; SweepFailed after ``timeout``
    seconds without one, or when the scheduler is lost."""
    try:
        client.wait_for_workers(1, timeout=timeout)
    except (TimeoutError, asyncio.TimeoutError):
        raise SweepFailed(f"the cluster has had no worker for {timeout:g} s (--timeout)") from None
    except OSError as error:
        raise SweepFailed(f"lost the connection to the scheduler: {error}") from None


def sweep_csv(client, vary, params_file="", settings=(), progress=None, planned=None,
              timeout=DEFAULT_TIMEOUT):
    """The whole CSV text of the sweep, computed on the cluster of ``client``.
    ``progress(done, total)`` is called as parts finish; ``planned``, what ``plan`` gave for the
    same arguments, saves reading the parameters again. SweepFailed when the cluster has no
    worker for ``timeout`` seconds, or fails to compute a part."""
    planned = planned or plan(vary, params_file, settings)
    _wait_for_a_worker(client, timeout)
    try:
        return _table(lambda *task: client.submit(*task, pure=False),
                      sum(client.nthreads().values()), vary, planned, progress,
                      lambda: _wait_for_a_worker(client, timeout))
    except (SweepFailed, KeyboardInterrupt):
        raise
    except Exception as error:  # a worker died on a part too often, the scheduler went away
        raise SweepFailed(f"the cluster failed to compute the sweep: {error}") from None


def _local_table(workers, vary, planned, progress):
    """The CSV text of the sweep, on worker threads of this process: no cluster, no socket."""
    pool = concurrent.futures.ThreadPoolExecutor(workers, thread_name_prefix=PROGRAM)
    try:
        return _table(pool.submit, workers, vary, planned, progress)
    finally:
        # An interrupted sweep starts no part still waiting, nor waits for those running.
        pool.shutdown(wait=False, cancel_futures=True)


class _Parser(argparse.ArgumentParser):
    """Bad input is one line and exit status 2, as with velmora-cli."""

    def error(self, message):
        _fail(message)


def _fail(message):
    print(f"{PROGRAM}: {message}", file=sys.stderr)
    sys.exit(2)


def _setting(text):
    key, equals, value = text.partition("=")
    if not equals or not key:
        _fail(f'--set takes KEY=VALUE, not "{text}"')
    return key, value


def _seconds(text):
    try:
        seconds = float(text)
    except ValueError:
        seconds = math.nan
    if not (0 < seconds < math.inf):
        raise argparse.ArgumentTypeError(f'takes a number of seconds above 0, not "{text}"')
    return seconds


def _check_output(path):
    """An output that cannot be written would only show after the whole sweep, and every result
    would be lost: the target is checked before anything is computed, as velmora-cli does."""
    if not path:
        return
    try:
        _velmora._check_writable(path)
    except OSError as error:
        _fail(f"--output: {error}")


def _connect_timeout():
    """How long a connection to the scheduler may take: Dask's own setting (30 s unless
    configured otherwise)."""
    import dask
    from dask.utils import parse_timedelta

    return parse_timedelta(dask.config.get("distributed.comm.timeouts.connect"), "seconds")


# The kinds of address a sweep reaches a scheduler at. Each runs over TCP, so a refused
# connection is told at once; inproc:// names a scheduler inside this process, which a sweep
# never has, and ucx:// needs a network library Dask does not bring.
_SCHEMES = ("tcp", "tls", "ws", "wss")


def _connect_seconds(timeout):
    """How long a connection to the scheduler may take: Dask's own setting, and never longer
    than --timeout."""
    return min(_connect_timeout(), timeout)


def _check_scheduler(address, timeout):
    """A mistyped address is bad input; a scheduler that cannot be reached is a failed run, told
    at once when the connection is refused rather than after Dask's connect timeout."""
    from distributed.comm import parse_address, parse_host_port
    from distributed.comm.registry import get_backend

    if not address.strip():
        _fail("--scheduler takes the address of a Dask scheduler, such as tcp://10.0.0.5:8786")
    try:
        scheme, location = parse_address(address)
        if scheme not in _SCHEMES:
            kinds = ", ".join(f"{kind}://" for kind in _SCHEMES)
            raise ValueError(f"a sweep reaches a scheduler at {kinds} addresses only")
        get_backend(scheme)  # one that Dask has
        host, port = parse_host_port(location)
        if not 0 < port < 65536:
            raise ValueError(f"no port {port}")
    except Exception as error:  # a malformed address, or one whose kind Dask cannot speak
        _fail(f'--scheduler "{address}": {error}')
    try:
        socket.create_connection((host, port), timeout=_connect_seconds(timeout)).close()
    except OSError as error:
        reason = error.strerror or error
        raise SweepFailed(f'cannot reach the scheduler at "{address}": {reason}') from None


def _loopback_worker(scheduler_address, **options):
    """A worker process of the local cluster. The HTTP server that Dask starts with each worker
    listens on every interface whatever the cluster's host; here it takes the loopback address
    and serves no dashboard."""
    from distributed import Nanny

    return Nanny(scheduler_address,
                 **{**options, "dashboard": False, "dashboard_address": "127.0.0.1:0"})


@contextlib.contextmanager
def _interrupts_ignored():
    """Ctrl-C reaches every process of the terminal's group, worker processes too, each of which
    would print its own traceback; the sweep ends its workers itself. A process started in here
    inherits the ignored SIGINT (a Ctrl-C while the workers start is lost: the sweep can be
    interrupted once they run)."""
    if threading.current_thread() is not threading.main_thread():  # only it takes signals
        yield
        return
    handler = signal.signal(signal.SIGINT, signal.SIG_IGN)
    try:
        yield
    finally:
        signal.signal(signal.SIGINT, handler)


@contextlib.contextmanager
def _client(args):
    """A client of the given scheduler, or of a LocalCluster of worker processes that ends with
    it."""
    from distributed import Client, LocalCluster

    if args.scheduler is not None:
        try:
            client = Client(args.scheduler, timeout=_connect_seconds(args.timeout),
                            set_as_default=False)
        except ValueError as error:
            _fail(f'--scheduler "{args.scheduler}": {error}')
        except Exception as error:  # refused, timed out, a handshake that failed (tls://)
            reason = str(error).splitlines()[0] if str(error) else type(error).__name__
            raise SweepFailed(f'cannot reach the scheduler at "{args.scheduler}": '
                              f'{reason}') from None
        with client:
            yield client
        return
    # Every server of the cluster (the scheduler, each worker and its nanny) listens on the
    # loopback address; the HTTP servers, which cannot be left out, serve no dashboard and take
    # a free port.
    with _interrupts_ignored():
        cluster = LocalCluster(
            n_workers=args.workers or os.cpu_count() or 1, threads_per_worker=1, processes=True,
            host="127.0.0.1", worker_class=_loopback_worker, dashboard_address=None,
            scheduler_kwargs={"dashboard": False, "dashboard_address": "127.0.0.1:0"},
            silence_logs=logging.ERROR)
    with cluster, Client(cluster, set_as_default=False) as client:
        yield client


def _write(path, text):
    """The table to its file, written whole or not at all, or to standard output."""
    if path:
        _velmora._write_file(path, text)
        return
    try:
        sys.stdout.write(text)
        sys.stdout.flush()
    except OSError as error:
        raise SweepFailed(f'Cannot write "standard output": '
                          f'{error.strerror or error}') from None


class _ProgressLine:
    """The progress line, rewritten in place; only for a person watching a terminal."""

    def __init__(self):
        self.unfinished = False

    def __call__(self, done, total):
        self.unfinished = done != total
        print(f"\rsweep: {done} of {total} parameter sets", end="" if self.unfinished else "\n",
              file=sys.stderr, flush=True)

    def end(self):
        """A message after an unfinished progress line starts a line of its own."""
        if self.unfinished:
            print(file=sys.stderr)
            self.unfinished = False


_progress_line = _ProgressLine()


def _arguments(argv):
    parser = _Parser(prog=f"python3 -m {PROGRAM}",
                     description="The size-tuning metrics of a grid of parameter sets, computed "
                                 "here or on a Dask cluster, as the CSV of velmora-cli sweep.")
    parser.add_argument("--vary", action="append", default=[], metavar="KEY=FROM:TO:STEP",
                        help="a varied key (repeatable): FROM:TO:STEP or V1,V2,...")
    parser.add_argument("--params", default="", metavar="FILE", help="start from a parameter file")
    parser.add_argument("--set", action="append", default=[], metavar="KEY=VALUE",
                        help="set a parameter by its settings-file key (repeatable)")
    parser.add_argument("--output", "-o", default="", metavar="FILE.csv",
                        help="write the table to FILE (default: standard output)")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="an existing Dask scheduler, e.g. tcp://10.0.0.5:8786")
    parser.add_argument("--timeout", type=_seconds, default=DEFAULT_TIMEOUT, metavar="SECONDS",
                        help="how long to wait while the cluster has no worker, before the sweep "
                             f"ends with a message (default: {DEFAULT_TIMEOUT:g})")
    parser.add_argument("--workers", type=int, metavar="N",
                        help="local workers (default: one per core)")
    parser.add_argument("--processes", action="store_true",
                        help="local workers as processes of a Dask cluster on the loopback "
                             "address, rather than threads of this program")
    args = parser.parse_args(argv)
    if args.workers is not None and args.workers < 1:
        _fail(f"--workers takes a whole number above 0, not {args.workers}")
    return args


def _run(argv, progress):
    args = _arguments(argv)
    settings = [_setting(text) for text in args.set]
    try:
        planned = plan(args.vary, args.params, settings)
    except ValueError as error:
        _fail(str(error))
    _check_output(args.output)
    progress = progress or (_progress_line if sys.stderr.isatty() else None)

    if args.scheduler is None and not args.processes:
        text = _local_table(args.workers or os.cpu_count() or 1, args.vary, planned, progress)
    else:
        if args.scheduler is not None:
            _check_scheduler(args.scheduler, args.timeout)
        with _client(args) as client:
            text = sweep_csv(client, args.vary, progress=progress, planned=planned,
                             timeout=args.timeout)
    _write(args.output, text)


def main(argv=None, progress=None):
    """The program: the exit status, or SystemExit(2) for bad input. ``progress(done, total)``,
    when given, is called as parts finish in place of the progress line."""
    try:
        _run(argv, progress)
    except (SweepFailed, OSError) as error:
        _progress_line.end()
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        _progress_line.end()
        print(f"{PROGRAM}: interrupted; nothing was written", file=sys.stderr)
        return 130
    return 0


def _run_as_program():
    # Dask's own log lines (a worker lost, keys rescheduled) would come between the progress line
    # and the one line that says how the sweep ended; what matters to the user is in that line.
    logging.disable(logging.ERROR)
    try:
        status = main()
    except SystemExit as stop:  # bad input, said in one line already
        status = stop.code
    if status:
        # A failed run ends here, without Python's own shutdown: it would flush standard output
        # again (onto the full disk again) and finalise a client that never connected, each
        # with a traceback after the one line already given. Every cluster is closed by now.
        sys.stderr.flush()
        os._exit(status)
    return status


class _CallableModule(type(sys)):
    """``velmora.sweep(...)``: the module called computes the grid in this process (see
    ``velmora._grid.sweep``)."""

    def __call__(self, *args, **keywords):
        from ._grid import sweep

        return sweep(*args, **keywords)


def _as_the_function():
    """help(velmora.sweep) and inspect.signature(velmora.sweep) show the call that users make of
    the module: its signature and its documentation come first, the command's after them."""
    import inspect

    from . import _grid

    module = sys.modules[__name__]
    module.__class__ = _CallableModule
    signature = inspect.signature(_grid.sweep)
    module.__signature__ = signature
    plain = signature.replace(
        parameters=[parameter.replace(annotation=inspect.Parameter.empty)
                    for parameter in signature.parameters.values()],
        return_annotation=inspect.Signature.empty)
    module.__doc__ = (f"velmora.sweep{plain}\n\n{inspect.getdoc(_grid.sweep)}\n\n"
                      f"The command python3 -m velmora.sweep:\n\n{inspect.cleandoc(__doc__)}")


if __name__ == "__main__":
    sys.exit(_run_as_program())
else:
    _as_the_function()
