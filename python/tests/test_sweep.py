"""velmora-cli sweep and python3 -m velmora.sweep: one table, in grid order, whatever the
number of threads or the cluster; bad input is one line, exit status 2 and nothing written."""

import csv
import io
import os
import pty
import subprocess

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

    leader, follower = pty.openpty()
    command = ([cli_path(), "sweep"] if program == "velmora-cli"
               else [os.sys.executable, "-m", "velmora.sweep"])
    with subprocess.Popen([*command, *map(str, arguments)], stderr=follower,
                          stdout=subprocess.DEVNULL) as process:
        os.close(follower)
        seen = b""
        while True:
            try:
                chunk = os.read(leader, 4096)
            except OSError:  # the terminal closes with the program
                break
            if not chunk:
                break
            seen += chunk
    os.close(leader)
    assert process.returncode == 0
    assert b"sweep: 2 of 2 parameter sets" in seen, seen
