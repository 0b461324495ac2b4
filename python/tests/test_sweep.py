"""velmora-cli sweep and python3 -m velmora.sweep: one table, in grid order, whatever the
number of threads or the cluster; bad input is one line, exit status 2 and nothing written."""

import contextlib
import csv
import io
import ipaddress
import os
import pty
import re
import resource
import signal
import socket
import stat
import subprocess
import sys

import pytest
import velmora
from conftest import EXAMPLES, cli_path, run_cli, run_dask_sweep

# Six sets of which three are refused by the model (speed 0): the rows must say so and keep
# their place.
GRID = ["--vary", "DistanceToSoma=10:30:10", "--vary", "Parameter1=0,11",
        "--params", EXAMPLES / "area-summation.txt", "--set", "TimeScale=0.4"]


@pytest.fixture(scope="module")
def cli_table(tmp_path_factory):
    output = tmp_path_factory.mktemp("sweep") / "jobs1.csv"
    run_cli("sweep", *GRID, "--jobs", 1, "--output", output)
    return output.read_bytes()


def test_the_table_does_not_depend_on_jobs(cli_table, tmp_path):
    output = tmp_path / "jobs2.csv"
    run_cli("sweep", *GRID, "--jobs", 2, "--output", output)
    assert output.read_bytes() == cli_table


def test_rows_in_grid_order_with_the_metrics_of_each_set(cli_table):
    rows = list(csv.DictReader(io.StringIO(cli_table.decode())))
    assert [(row["DistanceToSoma"], row["Parameter1"]) for row in rows] == [
        ("10", "0"), ("10", "11"), ("20", "0"), ("20", "11"), ("30", "0"), ("30", "11")]
    base = velmora.load_params(str(EXAMPLES / "area-summation.txt"))
    base["TimeScale"] = 0.4
    for row in rows:
        params = dict(base, DistanceToSoma=float(row["DistanceToSoma"]),
                      Parameter1=float(row["Parameter1"]))
        if params["Parameter1"] == 0:
            assert row["PreferredRadius"] == "" and "Parameter #1" in row["message"]
            continue
        metrics = velmora.metrics(params)
        assert {name: float(row[name]) for name in metrics} == metrics  # to the last bit
        assert row["message"] == ""


def test_standard_output_without_output_option(cli_table):
    assert run_cli("sweep", *GRID).stdout.encode() == cli_table


def test_dask_threads_give_the_same_table(cli_table, tmp_path):
    output = tmp_path / "dask.csv"
    result = run_dask_sweep(*GRID, "--workers", 2, "--output", output)
    assert result.returncode == 0, result.stderr
    assert output.read_bytes() == cli_table


def test_dask_worker_processes_give_the_same_table(tmp_path):
    grid = ["--vary", "RadiusOfStimulus=1,2", "--vary", "ExponentialDecay=0.05,1000",
            "--vary", "Parameter2=0,13"]
    output = tmp_path / "dask.csv"
    result = run_dask_sweep(*grid, "--workers", 2, "--processes", "--output", output)
    assert result.returncode == 0, result.stderr
    table = output.read_bytes()
    assert table == run_cli("sweep", *grid).stdout.encode()
    assert b"No tuning metrics" in table and b"Parameter #2" in table


def test_an_existing_scheduler(cli_table, tmp_path):
    from distributed import LocalCluster

    with LocalCluster(n_workers=2, threads_per_worker=1, processes=False, protocol="tcp",
                      host="127.0.0.1", dashboard_address="127.0.0.1:0") as cluster:
        assert cluster.scheduler_address.startswith("tcp://127.0.0.1:")
        output = tmp_path / "scheduler.csv"
        result = run_dask_sweep(*GRID, "--scheduler", cluster.scheduler_address,
                                "--output", output)
    assert result.returncode == 0, result.stderr
    assert output.read_bytes() == cli_table


BAD_INPUT = {
    "zero step": (["--vary", "DistanceToSoma=1:5:0"], "must be above 0"),
    "negative step": (["--vary", "DistanceToSoma=5:1:-1"], "must be above 0"),
    "end before start": (["--vary", "DistanceToSoma=5:1:1"], "below its start"),
    "unknown key": (["--vary", "Speed=1,2"], 'unknown key "Speed"'),
    "over a million sets": (["--vary", "DistanceToSoma=0:100:1", "--vary", "Parameter1=0:100:1",
                             "--vary", "Parameter2=0:100:1"], "more than 1,000,000"),
    "no --vary": ([], "sweep needs --vary"),
    "a key twice": (["--vary", "TimeScale=1", "--vary", "timescale=2"], "given twice"),
    "bad --set": (["--vary", "TimeScale=1", "--set", "Speed=2"], 'unknown key "Speed"'),
    "missing lesson": (["--vary", "TimeScale=1", "--params", "/nonexistent/lesson.txt"],
                       "lesson.txt"),
    "no output folder": (["--vary", "TimeScale=1", "--output", "/nonexistent/sweep.csv"],
                         '"/nonexistent"'),
}
PROGRAMS = {
    "velmora-cli": lambda args: subprocess.run([cli_path(), "sweep", *map(str, args)],
                                               capture_output=True, text=True, timeout=600),
    "velmora.sweep": lambda args: run_dask_sweep(*args),
}


@pytest.mark.parametrize("program", PROGRAMS)
@pytest.mark.parametrize("case", BAD_INPUT)
def test_bad_input(program, case, tmp_path):
    arguments, message = BAD_INPUT[case]
    output = tmp_path / "sweep.csv"
    if "--output" not in arguments:
        arguments = [*arguments, "--output", output]
    result = PROGRAMS[program](arguments)
    assert result.returncode == 2, result.stderr
    assert len(result.stderr.splitlines()) == 1 and message in result.stderr, result.stderr
    assert not output.exists() and result.stdout == ""


def test_bad_jobs_and_options_of_other_commands():
    for arguments, message in [(["sweep", "--vary", "TimeScale=1", "--jobs", "0"], "--jobs"),
                               (["sweep", "--vary", "TimeScale=1", "--jobs", "x"], "--jobs"),
                               (["info", "--vary", "TimeScale=1"], "belong to the sweep")]:
        result = run_cli(*arguments, check=False)
        assert result.returncode == 2 and message in result.stderr, arguments


@pytest.mark.parametrize("program", PROGRAMS)
def test_progress_only_on_a_terminal(program, tmp_path):
    arguments = ["--vary", "TimeScale=0.3,0.4", "--vary", "Parameter1=0", "--output",
                 tmp_path / "sweep.csv"]
    if program == "velmora.sweep":
        arguments += ["--workers", 1]
    assert PROGRAMS[program](arguments).stderr == ""

    command = ([cli_path(), "sweep"] if program == "velmora-cli"
               else [os.sys.executable, "-m", "velmora.sweep"])
    returncode, seen = _run_on_a_terminal(arguments, command=command)
    assert returncode == 0
    assert b"sweep: 2 of 2 parameter sets" in seen, seen


# A sweep too long to wait for: a check of the output that came after it would not end.
ENDLESS_GRID = ["--vary", "DistanceToSoma=1:1000:1", "--vary", "Parameter1=1:1000:1"]
SMALL_GRID = ["--vary", "TimeScale=0.3,0.4", "--vary", "Parameter1=0,11"]
# A long sweep whose first half the model refuses at once: its progress shows at once, and it is
# far from its end then.
LONG_GRID = ["--vary", "Parameter1=0,11", "--vary", "DistanceToSoma=1:100:1",
             "--vary", "Parameter2=1:50:1"]


def _refused_targets():
    targets = {
        "the null device": ("/dev/null", "not a regular file"),
        "a link to a device": ("link-to-null", "not a regular file"),
        "a pipe": ("pipe", "not a regular file"),
        "a folder": (".", "this is a folder"),
    }
    if os.geteuid() != 0:  # the superuser may write any file
        targets["a read-only file"] = ("read-only.csv", "read-only")
    return targets


@pytest.mark.parametrize("program", PROGRAMS)
@pytest.mark.parametrize("case", _refused_targets())
def test_an_output_that_cannot_be_written_is_refused_first(program, case, tmp_path):
    target, message = _refused_targets()[case]
    (tmp_path / "link-to-null").symlink_to("/dev/null")
    os.mkfifo(tmp_path / "pipe")
    read_only = tmp_path / "read-only.csv"
    read_only.write_bytes(b"old")
    read_only.chmod(0o444)
    output = target if target.startswith("/") else tmp_path / target
    result = PROGRAMS[program]([*ENDLESS_GRID, "--output", output])
    assert result.returncode == 2, result.stderr
    assert len(result.stderr.splitlines()) == 1, result.stderr
    assert "--output: Cannot write" in result.stderr and message in result.stderr, result.stderr
    assert read_only.read_bytes() == b"old" and (tmp_path / "link-to-null").is_symlink()
    assert stat.S_ISFIFO((tmp_path / "pipe").stat().st_mode)


@pytest.mark.parametrize("program", PROGRAMS)
def test_the_output_replaces_a_links_target_and_keeps_its_mode(program, tmp_path):
    table = tmp_path / "table.csv"
    table.write_bytes(b"old")
    table.chmod(0o640)
    link = tmp_path / "link.csv"
    link.symlink_to(table.name)
    result = PROGRAMS[program]([*SMALL_GRID, "--output", link])
    assert result.returncode == 0, result.stderr
    assert link.is_symlink() and os.readlink(link) == table.name
    assert table.read_bytes() == run_cli("sweep", *SMALL_GRID).stdout.encode()
    assert stat.S_IMODE(table.stat().st_mode) == 0o640
    assert sorted(path.name for path in tmp_path.iterdir()) == ["link.csv", "table.csv"]


def _process_tree(pid):
    """The process and every process it started, from the parent ids in /proc."""
    parents = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as file:
                fields = file.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):  # not a process, or one that has ended
            continue
        parents[int(entry)] = int(fields[1])
    tree = {pid}
    while True:
        more = {child for child, parent in parents.items() if parent in tree} - tree
        if not more:
            return tree
        tree |= more


def _address(hexadecimal):
    """An address of /proc/net/tcp{,6}: the bytes of each 32-bit word in host order."""
    raw = bytes.fromhex(hexadecimal)
    raw = b"".join(raw[i:i + 4][::-1] for i in range(0, len(raw), 4))
    return ipaddress.ip_address(raw)


def listening_sockets(pid):
    """(address, port) of each TCP socket that the process or one it started listens on."""
    inodes = set()
    for member in _process_tree(pid):
        with contextlib.suppress(OSError):
            for descriptor in os.listdir(f"/proc/{member}/fd"):
                with contextlib.suppress(OSError):
                    link = os.readlink(f"/proc/{member}/fd/{descriptor}")
                    if link.startswith("socket:["):
                        inodes.add(link[len("socket:["):-1])
    listening = set()
    for table in ("tcp", "tcp6"):
        with open(f"/proc/{pid}/net/{table}") as file:
            for line in list(file)[1:]:
                fields = line.split()
                local, state, inode = fields[1], fields[3], fields[9]
                if state == "0A" and inode in inodes:  # 0A: LISTEN
                    address, port = local.split(":")
                    listening.add((_address(address), int(port, 16)))
    return listening


def _is_loopback(address):
    return address.is_loopback or (address.version == 6 and address.ipv4_mapped is not None
                                   and address.ipv4_mapped.is_loopback)


@pytest.mark.parametrize("processes", [False, True], ids=["threads", "processes"])
def test_a_local_sweep_listens_on_no_network(processes, tmp_path, capsys):
    from velmora import sweep

    before = listening_sockets(os.getpid())
    during = []

    def look(done, total):
        during.append(listening_sockets(os.getpid()) - before)

    arguments = [*SMALL_GRID, "--workers", 2, "--output", tmp_path / "sweep.csv"]
    if processes:
        arguments.append("--processes")
    assert sweep.main(list(map(str, arguments)), progress=look) == 0, capsys.readouterr().err
    assert during
    for sockets in during:
        if processes:  # the scheduler, workers and nannies talk over the loopback address
            assert sockets and all(_is_loopback(address) for address, _ in sockets), sockets
        else:  # worker threads need no socket at all
            assert sockets == set()
    assert (tmp_path / "sweep.csv").read_bytes() == run_cli("sweep", *SMALL_GRID).stdout.encode()


@pytest.fixture
def refused_address():
    """A loopback port that is taken but does not listen: a connection to it is refused."""
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        yield f"tcp://127.0.0.1:{taken.getsockname()[1]}"


@pytest.fixture
def scheduler_without_workers():
    from distributed import LocalCluster

    with LocalCluster(n_workers=0, processes=False, protocol="tcp", host="127.0.0.1",
                      dashboard_address=None) as cluster:
        yield cluster.scheduler_address


def _file_size_limit(size):
    """In the child: writes beyond `size` bytes fail as on a full disk (EFBIG, not a signal)."""
    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return limit


@pytest.fixture
def full_disk(tmp_path):
    """(folder, what to do in the child, the reason it is told) of a full disk holding an old
    sweep.csv: a small tmpfs of its own, filled, where the test may mount one (as root); else a
    file-size limit that refuses a file longer than the old one, as a full disk does."""
    folder = tmp_path / "disk"
    folder.mkdir()
    mounted = os.geteuid() == 0 and subprocess.run(
        ["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", folder],
        capture_output=True).returncode == 0
    try:
        (folder / "sweep.csv").write_bytes(b"old")
        if not mounted:
            yield folder, _file_size_limit(100), "File too large"
            return
        with open(folder / "filler", "wb", buffering=0) as filler, \
                contextlib.suppress(OSError):
            while True:
                filler.write(bytes(4096))
        yield folder, None, "No space left on device"
    finally:
        if mounted:
            subprocess.run(["umount", "-l", folder], check=True)


# (arguments, exit status, words of the one line); "{refused}" and "{no workers}" are addresses
# from the fixtures, "stdout" where standard output goes, "full disk" an output on a full disk.
FAILURES = {
    "empty scheduler address": (["--scheduler", ""], 2, "--scheduler takes the address"),
    "address without a port": (["--scheduler", "nonsense"], 2, "missing port"),
    "unknown protocol": (["--scheduler", "carrier-pigeon://loft:1"], 2, "carrier-pigeon"),
    "port beyond the range": (["--scheduler", "tcp://127.0.0.1:70000"], 2, "70000"),
    "timeout of 0": (["--timeout", "0"], 2, "--timeout"),
    "timeout that is not a number": (["--timeout", "nan"], 2, "--timeout"),
    "refused connection": (["--scheduler", "{refused}"], 1, "Connection refused"),
    "refused tls:// connection": (["--scheduler", "{refused tls}"], 1, "Connection refused"),
    "refused ws:// connection": (["--scheduler", "{refused ws}"], 1, "Connection refused"),
    "a scheduler inside the process": (["--scheduler", "inproc://x"], 2, "inproc://x"),
    "a network library Dask lacks": (["--scheduler", "ucx://127.0.0.1:1"], 2, "ucx://"),
    "scheduler without workers": (["--scheduler", "{no workers}", "--timeout", "0.5"], 1,
                                  "no worker for 0.5 s"),
    "standard output on a full device": ({"stdout": "/dev/full"}, 1,
                                          "No space left on device"),
    "a full disk": ({"full disk": True}, 1, None),
}


@pytest.mark.parametrize("case", FAILURES)
def test_failures_are_one_line(case, tmp_path, request):
    arguments, status, words = FAILURES[case]
    extra = arguments if isinstance(arguments, dict) else {}
    addresses = {"{refused}": "refused_address", "{no workers}": "scheduler_without_workers"}
    schemes = {"{refused tls}": "tls", "{refused ws}": "ws"}
    arguments = [request.getfixturevalue(addresses[argument]) if argument in addresses
                 else request.getfixturevalue("refused_address").replace("tcp", schemes[argument])
                 if argument in schemes else argument
                 for argument in ([] if extra else arguments)]
    folder, in_child = tmp_path, None
    if "full disk" in extra:
        folder, in_child, words = request.getfixturevalue("full_disk")
    output = folder / "sweep.csv"
    if not output.exists():
        output.write_bytes(b"old")
    files = sorted(os.listdir(folder))
    if "stdout" not in extra:
        arguments += ["--output", output]
    with open(extra.get("stdout", os.devnull), "w") as stdout:
        result = subprocess.run([sys.executable, "-m", "velmora.sweep", *SMALL_GRID,
                                 *map(str, arguments)], stdout=stdout, stderr=subprocess.PIPE,
                                text=True, timeout=600, preexec_fn=in_child)
    assert result.returncode == status, result.stderr
    assert result.stderr.startswith("velmora.sweep: ") and words in result.stderr, result.stderr
    assert len(result.stderr.splitlines()) == 1, result.stderr
    assert output.read_bytes() == b"old" and sorted(os.listdir(folder)) == files


def _run_on_a_terminal(arguments, under_way=None, command=None):
    """A sweep (velmora.sweep unless ``command`` says otherwise) with standard error on a
    terminal, so that it shows its progress; ``under_way(process)`` is called once, when the first
    progress line shows that the sweep is computing. It runs in a process group of its own, as a
    command of a terminal does. Returns the exit status and all that the terminal showed."""
    command = command or [sys.executable, "-m", "velmora.sweep"]
    leader, follower = pty.openpty()
    with subprocess.Popen([*command, *map(str, arguments)],
                          stderr=follower, stdout=subprocess.DEVNULL,
                          start_new_session=True) as process:
        os.close(follower)
        seen = b""
        while True:
            try:
                chunk = os.read(leader, 4096)
            except OSError:  # the terminal closes with the program
                break
            if not chunk:
                break
            if under_way and b"sweep: " not in seen and b"sweep: " in seen + chunk:
                under_way(process)
            seen += chunk
    os.close(leader)
    return process.returncode, seen


def _said(seen):
    """The lines a terminal showed besides the progress line."""
    lines = seen.decode().replace("\r", "\n").splitlines()
    return [line for line in lines if line and not re.fullmatch(r"sweep: \d+ of \d+ parameter sets",
                                                                line)]


@pytest.mark.parametrize("processes", [[], ["--processes"]], ids=["threads", "processes"])
def test_ctrl_c_ends_the_sweep_with_130_and_writes_nothing(processes, tmp_path):
    # Ctrl-C on a terminal reaches every process of its group: worker processes too.
    status, seen = _run_on_a_terminal(
        [*LONG_GRID, *processes, "--workers", 2, "--output", tmp_path / "sweep.csv"],
        lambda process: os.killpg(process.pid, signal.SIGINT))
    assert status == 130, seen
    assert _said(seen) == ["velmora.sweep: interrupted; nothing was written"], seen
    assert os.listdir(tmp_path) == []


def test_a_cluster_that_loses_its_last_worker_ends_the_sweep(scheduler_without_workers,
                                                             tmp_path):
    from distributed import Client

    # A worker of its own, without a nanny that would start it again once it is killed.
    worker = subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_worker",
                               scheduler_without_workers, "--nthreads", "1", "--no-nanny",
                               "--no-dashboard", "--host", "127.0.0.1"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        with Client(scheduler_without_workers, set_as_default=False) as client:
            client.wait_for_workers(1)
        status, seen = _run_on_a_terminal(
            [*LONG_GRID, "--scheduler", scheduler_without_workers, "--timeout", 0.5,
             "--output", tmp_path / "sweep.csv"],
            lambda process: worker.kill())
    finally:
        worker.kill()
        worker.wait()
    assert status == 1, seen
    assert _said(seen) == [
        "velmora.sweep: the cluster has had no worker for 0.5 s (--timeout)"], seen
    assert os.listdir(tmp_path) == []
