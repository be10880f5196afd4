#!/usr/bin/python3
"""A day of plates through kalvora-calc-cli beside scipy on the same plates (run by hand).

    bench/plates_vs_scipy.py [--build build] [--plates 1000] [--rounds 3]

Writes the generated plates of the plate benchmarks into a temporary folder
(build/bench/kalvora-plate-day), then, in interleaved rounds:
  - kalvora-calc-cli --plate ... --curve 4pl --weight 1/y2 --csv, with --threads 1 and 2:
    plates per second (wall clock) and CPU time per plate of the whole process (start-up,
    reading, fitting, assay evaluation, QCs, CSV);
  - scipy: each plate read, blank-corrected, a 4PL fitted to its standards by curve_fit with
    weights 1/Y^2 (sigma = Y), and every sample's and QC's mean response inverted through the
    curve, all in this one Python process; CPU time of that loop only (imports not counted).
Prints the medians, the CPU ratio and the speed-up with two threads, and the largest resident
memory of the command-line runs. Needs python3-numpy and python3-scipy.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
import warnings

import numpy as np
from scipy.optimize import OptimizeWarning, curve_fit


def read_cells(path):
    """The cells of a TAB grid with column numbers and row letters, row by row."""
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\r\n") for line in f if line.strip()]
    return [line.split("\t")[1:] for line in lines[1:]]


def read_table(path):
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) == 2:
                try:
                    table[fields[0]] = float(fields[1])
                except ValueError:
                    pass  # the header
    return table


def four_pl(x, a, b, c, d):
    return d + (a - d) / (1 + (x / c) ** b)


def four_pl_jacobian(x, a, b, c, d):
    """The analytic derivatives, as our fit has them (curve_fit's differences cost more)."""
    power = (x / c) ** b
    share = 1 / (1 + power)
    slope = (d - a) * share * share * power
    return np.column_stack((share, slope * np.log(x / c), -slope * b / c, 1 - share))


def inverse(y, a, b, c, d):
    return c * ((a - d) / (y - d) - 1) ** (1 / b)


def scipy_day(folder, plate_files):
    """CPU seconds of the whole day in this process, and the number of plates fitted."""
    layout = read_cells(os.path.join(folder, "layout.txt"))
    standards = read_table(os.path.join(folder, "standards.txt"))
    dilutions = read_table(os.path.join(folder, "dilutions.txt"))
    started = time.process_time()
    rows = []
    fitted = 0
    for path in plate_files:
        cells = read_cells(path)
        groups = {}
        try:
            for r, labels in enumerate(layout):
                for c, label in enumerate(labels):
                    if label:
                        groups.setdefault(label, []).append(float(cells[r][c]))
        except ValueError:
            rows.append((path, "error"))  # a reader's overflow in a used well
            continue
        blank = np.mean(groups.pop("B"))
        x, y = [], []
        for level in range(1, 9):
            values = groups.pop("S%d" % level)
            x += [standards["S%d" % level]] * len(values)
            y += [v - blank for v in values]
        x, y = np.array(x), np.array(y)
        # The curve rises with the dose: a is its low end, d its high one, as our estimate starts.
        start = (y.min(), 1.0, float(np.median(x)), y.max())
        try:
            params, _ = curve_fit(four_pl, x, y, p0=start, sigma=y, jac=four_pl_jacobian,
                                  maxfev=4000)
        except (RuntimeError, ValueError):
            rows.append((path, "no fit"))
            continue
        fitted += 1
        for name, values in groups.items():
            mean = np.mean(values) - blank
            rows.append((path, name, mean, inverse(mean, *params) * dilutions.get(name, 1)))
    with open(os.path.join(folder, "scipy.csv"), "w", encoding="utf-8") as out:
        for row in rows:
            out.write(",".join(str(cell) for cell in row) + "\n")
    return time.process_time() - started, fitted


def peak_memory(pid):
    """The child's largest resident memory so far (KiB), from /proc: the rusage of a child forked
    from this Python process would count this process's own memory too."""
    try:
        with open("/proc/%d/status" % pid, encoding="ascii") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def ours(cli, folder, threads):
    """Wall seconds, CPU seconds and the largest resident memory (KiB) of one run."""
    args = [cli, "--plate", os.path.join(folder, "plates"),
            "--layout", os.path.join(folder, "layout.txt"),
            "--standards", os.path.join(folder, "standards.txt"),
            "--qcs", os.path.join(folder, "qcs.txt"),
            "--dilutions", os.path.join(folder, "dilutions.txt"),
            "--curve", "4pl", "--weight", "1/y2",
            "--csv", os.path.join(folder, "ours.csv"), "--threads", str(threads)]
    started = time.perf_counter()
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = 0
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid != 0:
            break
        peak = max(peak, peak_memory(process.pid))
        time.sleep(0.002)
    wall = time.perf_counter() - started
    if os.waitstatus_to_exitcode(status) not in (0, 1):  # 1: a plate that failed
        sys.exit("kalvora-calc-cli failed: %s" % " ".join(args))
    return wall, usage.ru_utime + usage.ru_stime, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--plates", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=3)
    options = parser.parse_args()
    cli = os.path.join(options.build, "bin", "kalvora-calc-cli")
    writer = os.path.join(options.build, "bench", "kalvora-plate-day")
    warnings.simplefilter("ignore", OptimizeWarning)
    np.seterr(all="ignore")  # a trial step of the fit or a sample beyond the asymptotes
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([writer, folder, str(options.plates)], check=True)
        plates = sorted(os.path.join(folder, "plates", name)
                        for name in os.listdir(os.path.join(folder, "plates")))
        runs = {1: [], 2: []}
        peer = []
        for _ in range(options.rounds):
            for threads in runs:
                runs[threads].append(ours(cli, folder, threads))
            peer.append(scipy_day(folder, plates)[0])
        n = len(plates)
        print("%d plates, %d rounds, medians" % (n, options.rounds))
        for threads, measured in runs.items():
            wall = statistics.median(m[0] for m in measured)
            cpu = statistics.median(m[1] for m in measured)
            rss = max(m[2] for m in measured)
            print("kalvora-calc-cli, %d thread%s: %8.0f plates/s  %.3f ms CPU per plate"
                  "  (max RSS %.0f MiB)" % (threads, "" if threads == 1 else "s", n / wall,
                                           1000 * cpu / n, rss / 1024))
        peer_cpu = statistics.median(peer)
        ours_cpu = statistics.median(m[1] for m in runs[1])
        speedup = statistics.median(m[0] for m in runs[1]) / statistics.median(
            m[0] for m in runs[2])
        print("scipy curve_fit 4PL 1/Y^2 + inverse:      %.3f ms CPU per plate"
              % (1000 * peer_cpu / n))
        print("CPU per plate, ours / scipy: %.2f    plates/s, 2 threads / 1 thread: %.2f"
              % (ours_cpu / peer_cpu, speedup))


if __name__ == "__main__":
    main()
