"""A parameter sweep on a Dask cluster: the sweep of ``velmora-cli sweep``, as tasks.

    python3 -m velmora.sweep --vary DistanceToSoma=10:50:10 --vary Parameter1=9,11 \\
        --output sweep.csv [--scheduler ADDRESS]

Without ``--scheduler`` a LocalCluster on this machine does the work: one worker per core, as
threads of this process (the model releases the GIL, so they compute side by side), or with
``--processes`` as worker processes that talk over the loopback address only. The table is the
one ``velmora-cli sweep`` writes for the same options, byte for byte: both expand the grid and
write the rows with the same code, and the rows are put back in grid order whatever order the
workers finish in.
"""

import argparse
import contextlib
import logging
import math
import os
import sys
import tempfile

from . import _velmora

PROGRAM = "velmora.sweep"


def _rows(vary, base, first, end):
    """The CSV rows of sets [first, end), computed on a worker."""
    return _velmora._sweep_rows(vary, base, first, end)


def _parts(count, threads):
    """[first, end) ranges over the sets: about four per worker thread, so that a slow part
    does not keep the others waiting, and at most 64 sets each, so that progress moves."""
    size = max(1, min(64, math.ceil(count / max(1, 4 * threads))))
    return [(first, min(first + size, count)) for first in range(0, count, size)]


def plan(vary, params_file="", settings=()):
    """(header, number of sets, base parameters) of a sweep; ValueError on bad input, with the
    message velmora-cli gives."""
    return _velmora._sweep_plan(list(vary), params_file or "", list(settings))


def sweep_csv(client, vary, params_file="", settings=(), progress=None, planned=None):
    """The whole CSV text of the sweep, computed on the cluster of ``client``.
    ``progress(done, total)`` is called as parts finish; ``planned``, what ``plan`` gave for the
    same arguments, saves reading the parameters again."""
    from distributed import as_completed

    header, count, base = planned or plan(vary, params_file, settings)
    vary = list(vary)
    parts = _parts(count, sum(client.nthreads().values()))
    futures = [client.submit(_rows, vary, base, first, end, pure=False) for first, end in parts]
    sizes = {future.key: end - first for future, (first, end) in zip(futures, parts)}
    done = 0
    for future in as_completed(futures):
        done += sizes[future.key]
        if progress:
            progress(done, count)
    return header + "".join(client.gather(futures))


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


def _check_output_folder(path):
    """A folder that cannot take the output would only show after the whole sweep."""
    if not path:
        return
    folder = os.path.dirname(os.path.abspath(path))
    if not os.path.isdir(folder) or not os.access(folder, os.W_OK):
        _fail(f'--output: cannot write into "{folder}"')
    if os.path.isdir(path):
        _fail(f'--output: "{path}" is a folder')


def _write(path, text):
    """Writes the whole file or nothing: a failed write leaves an existing file as it was."""
    if not path:
        sys.stdout.write(text)
        sys.stdout.flush()
        return
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".velmora-sweep-")
    try:
        with os.fdopen(handle, "w", encoding="utf-8", newline="") as file:
            file.write(text)
            file.flush()
            os.fsync(file.fileno())
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(temporary, 0o666 & ~umask)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def _progress_line():
    if not sys.stderr.isatty():
        return None

    def show(done, total):
        end = "\n" if done == total else ""
        print(f"\rsweep: {done} of {total} parameter sets", end=end, file=sys.stderr, flush=True)

    return show


@contextlib.contextmanager
def _client(args):
    """A client of the given scheduler, or of a LocalCluster that ends with it."""
    from distributed import Client, LocalCluster

    if args.scheduler:
        with Client(args.scheduler) as client:
            yield client
        return
    # Worker processes talk to the scheduler over the loopback address only. The scheduler's
    # HTTP server starts whatever the dashboard setting says: it listens on a free loopback
    # port, never on a fixed one that another cluster may hold.
    network = {"processes": True, "host": "127.0.0.1"} if args.processes else {"processes": False}
    with LocalCluster(n_workers=args.workers or os.cpu_count() or 1, threads_per_worker=1,
                      dashboard_address="127.0.0.1:0", silence_logs=logging.ERROR,
                      **network) as cluster, Client(cluster) as client:
        yield client


def main(argv=None):
    parser = _Parser(prog=f"python3 -m {PROGRAM}",
                     description="The size-tuning metrics of a grid of parameter sets, computed "
                                 "on a Dask cluster, as the CSV of velmora-cli sweep.")
    parser.add_argument("--vary", action="append", default=[], metavar="KEY=FROM:TO:STEP",
                        help="a varied key (repeatable): FROM:TO:STEP or V1,V2,...")
    parser.add_argument("--params", default="", metavar="FILE", help="start from a parameter file")
    parser.add_argument("--set", action="append", default=[], metavar="KEY=VALUE",
                        help="set a parameter by its settings-file key (repeatable)")
    parser.add_argument("--output", "-o", default="", metavar="FILE.csv",
                        help="write the table to FILE (default: standard output)")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="an existing Dask scheduler, e.g. tcp://10.0.0.5:8786")
    parser.add_argument("--workers", type=int, metavar="N",
                        help="workers of the local cluster (default: one per core)")
    parser.add_argument("--processes", action="store_true",
                        help="local workers as processes rather than threads of this program")
    args = parser.parse_args(argv)
    if args.workers is not None and args.workers < 1:
        _fail(f"--workers takes a whole number above 0, not {args.workers}")

    settings = [_setting(text) for text in args.set]
    try:
        planned = plan(args.vary, args.params, settings)
    except ValueError as error:
        _fail(str(error))
    _check_output_folder(args.output)

    with _client(args) as client:
        text = sweep_csv(client, args.vary, args.params, settings, _progress_line(), planned)
    _write(args.output, text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
