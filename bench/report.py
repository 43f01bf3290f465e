#!/usr/bin/env python3
"""Runs every benchmark program beside its peers, several times, and writes
docs/PERFORMANCE.md: the medians, the ratio to each peer, the machine, and plots.

usage: report.py BUILD_FOLDER REPETITIONS [--reuse]
  --reuse: write the report from the results the last run left in BUILD_FOLDER
"""
import json
import os
import platform
import subprocess
import sys
import zlib
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
DOCS = ROOT / "docs"
PROGRAMS = ["archive/archive_bench", "archive_reader/archive_reader_bench",
            "repository/repository_bench", "package/package_bench", "cli/cli_bench",
            "phone/phone_bench", "app/window_bench"]
SIZES_MIB = [64, 256, 1024]
ITEM_COUNTS = [10, 1000, 3000, 10000, 30000, 100000]


def run_all(build, repetitions, reuse):
    """Median real time in ms (and counters, cpu_ms among them) of every benchmark, by its run
    name."""
    medians = {}
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for program in PROGRAMS:
        binary = Path(build) / "bench" / program
        if not binary.exists():
            print(f"skipped {program}: not built", file=sys.stderr)
            continue
        out = Path(build) / (binary.name + ".json")
        if not (reuse and out.exists()):
            print(f"running {program} ({repetitions} repetitions)", file=sys.stderr)
            # Interleaved, so that ours and its peers meet the page cache in the same states.
            subprocess.run([str(binary), f"--benchmark_repetitions={repetitions}",
                            "--benchmark_enable_random_interleaving=true",
                            "--benchmark_report_aggregates_only=true",
                            f"--benchmark_out={out}", "--benchmark_out_format=json"],
                           check=True, env=env, stdout=subprocess.DEVNULL)
        for run in json.loads(out.read_text())["benchmarks"]:
            if run.get("aggregate_name") != "median":
                continue
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
            name = run["run_name"].split("/iterations:")[0].replace("/manual_time", "")
            name = name.replace("/real_time", "")
            medians[name] = dict(run, ms=run["real_time"] * scale)
    return medians


def ms(medians, name):
    return medians[name]["ms"] if name in medians else None


def cpu_ms(medians, name):
    """The CPU time (user + system) the benchmark recorded, ours or the peer command's."""
    return medians[name].get("cpu_ms") if name in medians else None


def text(value):
    if value is None:
        return "–"
    return f"{value:,.0f}" if value >= 100 else f"{value:.3g}"


def ratio(ours, peer):
    return "–" if ours is None or peer is None else f"{peer / ours:.2f}×"


def times(value, reference):
    """value as a multiple of reference, e.g. 1.18×."""
    return "–" if value is None or reference is None else f"{value / reference:.2f}×"


def verdict(value, limit, at_most):
    """Whether a measured ratio keeps to its target, and by how much it misses."""
    if value is None:
        return "not measured"
    if (value <= limit) if at_most else (value >= limit):
        return "met"
    return f"missed by {abs(value / limit - 1) * 100:.0f} %"


def machine():
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo")
                if line.startswith("model name")), platform.processor())
    memory = next(int(line.split()[1]) for line in open("/proc/meminfo")
                  if line.startswith("MemTotal")) / 1024 / 1024
    disk = subprocess.run(["df", "-T", "/tmp"], capture_output=True, text=True).stdout
    fs = disk.splitlines()[-1].split()[1]
    compiler = subprocess.run(["c++", "--version"], capture_output=True,
                              text=True).stdout.splitlines()[0]
    unzip = subprocess.run(["unzip", "-v"], capture_output=True,
                           text=True).stdout.splitlines()[0].rstrip(".")
    isal = subprocess.run(["igzip", "--version"], capture_output=True,
                          text=True).stdout.strip().splitlines()[0]
    libdeflate = subprocess.run(["libdeflate-gunzip", "-V"], capture_output=True,
                                text=True).stdout.strip().splitlines()[0]
    return (f"{cpu}, {os.cpu_count()} cores, {memory:.0f} GiB RAM; /tmp on {fs}; "
            f"Linux {platform.release()}; {compiler}; zlib {zlib.ZLIB_RUNTIME_VERSION}; "
            f"{isal}; {libdeflate}; {unzip}")


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


STORE_RUNS = [("ours: store a 1 GiB file", "BM_AddFiles/flush:0"),
              ("ours: … and fsync it", "BM_AddFiles/flush:1"),
              ("`dd bs=1M` (reads and writes every MiB in user space)", "BM_DdCopy"),
              ("`cp` (copies inside the kernel)", "BM_Cp")]
EXTRACT_RUNS = [("ours, to disk", "BM_ExtractFiles"),
                ("`igzip -dc` (ISA-L) to /dev/null", "BM_IgzipToNull"),
                ("`libdeflate-gunzip -c` to /dev/null", "BM_LibdeflateToNull"),
                ("zlib (C) in memory", "BM_ZlibInMemory"),
                ("Python's zlib in memory", "BM_PythonZlibInMemory"),
                ("`unzip -p` to /dev/null", "BM_UnzipToPipe"),
                ("`unzip`, to disk", "BM_UnzipToDisk")]


def store_table(m):
    dd = "BM_DdCopy"
    rows = [[label, text(ms(m, run)), text(cpu_ms(m, run)), times(ms(m, run), ms(m, dd)),
             times(cpu_ms(m, run), cpu_ms(m, dd))] for label, run in STORE_RUNS]
    return table(["1 GiB of random bytes", "wall (ms)", "CPU (ms)", "wall vs dd", "CPU vs dd"],
                 rows)


def crc_table(m):
    zl, isal = ms(m, "BM_Crc32/engine:0"), ms(m, "BM_Crc32/engine:1")
    speed = (lambda t: "–" if t is None else f"{256 / 1024 / (t / 1000):.1f}")
    return table(["CRC-32 of 256 MiB in memory", "ms", "GiB/s", "speed vs zlib"],
                 [["zlib `crc32`", text(zl), speed(zl), "1.00×" if zl else "–"],
                  ["ISA-L `crc32_gzip_refl` (ours)", text(isal), speed(isal), ratio(isal, zl)]])


def extract_table(m):
    header = ["deflated entry"] + [f"{s} MiB wall / CPU (ms)" for s in SIZES_MIB] + \
             [f"time vs ours, {SIZES_MIB[-1]} MiB"]
    rows = []
    largest = f"BM_ExtractFiles/{SIZES_MIB[-1]}"
    for label, run in EXTRACT_RUNS:
        cells = [f"{text(ms(m, f'{run}/{s}'))} / {text(cpu_ms(m, f'{run}/{s}'))}"
                 for s in SIZES_MIB]
        rows.append([label] + cells + [times(ms(m, f"{run}/{SIZES_MIB[-1]}"), ms(m, largest))])
    return table(header, rows)


# The recovery scan's inputs, 1 GiB each without a signature, by benchmark argument.
SCAN_INPUTS = [("text", 0), ("random bytes", 1)]


def other_table(m):
    rows = []
    for label, arg in SCAN_INPUTS:
        scan = f"BM_RecoveryScan/random:{arg}"
        for peer, run in [("`cat` to /dev/null", "BM_Cat"),
                          ("`dd bs=65535` to /dev/null", "BM_Dd65535")]:
            run = f"{run}/random:{arg}"
            rows.append([f"recovery scan of 1 GiB of {label}",
                         f"{text(ms(m, scan))} / {text(cpu_ms(m, scan))}", peer,
                         f"{text(ms(m, run))} / {text(cpu_ms(m, run))}",
                         ratio(ms(m, scan), ms(m, run))])
    directory, listing = ms(m, "BM_LoadDirectory65535"), ms(m, "BM_UnzipList65535")
    rows.append(["directory of 65,535 entries", text(directory), "`unzip -l`", text(listing),
                 ratio(directory, listing)])
    return table(["operation", "ours wall / CPU (ms)", "peer", "peer wall / CPU (ms)",
                  "speed vs peer"], rows)


def targets_table(m):
    rows = []
    for size in SIZES_MIB:
        value = None
        if ms(m, f"BM_ExtractFiles/{size}") and ms(m, f"BM_IgzipToNull/{size}"):
            value = ms(m, f"BM_ExtractFiles/{size}") / ms(m, f"BM_IgzipToNull/{size}")
        rows.append([f"extraction of {size} MiB to disk, time vs `igzip -dc`", "at most 1.30×",
                     "–" if value is None else f"{value:.2f}×", verdict(value, 1.3, True)])
    store, dd = cpu_ms(m, "BM_AddFiles/flush:0"), cpu_ms(m, "BM_DdCopy")
    value = store / dd if store and dd else None
    rows.append(["store of 1 GiB, CPU time vs `dd bs=1M`", "at most 1.20×",
                 "–" if value is None else f"{value:.2f}×", verdict(value, 1.2, True)])
    for label, arg in SCAN_INPUTS:
        scan, cat = ms(m, f"BM_RecoveryScan/random:{arg}"), ms(m, f"BM_Cat/random:{arg}")
        value = cat / scan if scan and cat else None
        rows.append([f"recovery scan of 1 GiB of {label}, speed vs `cat`", "at least 0.95×",
                     "–" if value is None else f"{value:.2f}×", verdict(value, 0.95, False)])
    return table(["target", "limit", "this run", "verdict"], rows)


PHONE_SETTINGS = [10000, 100000]


def phone_tables(m):
    """The repository text's conversions beside iconv, and their three targets."""
    rows = []
    for count in PHONE_SETTINGS:
        run = m.get(f"BM_TextToBinary/{count}", {})
        size = run.get("file_mib")
        rows.append([f"{count:,}", "–" if size is None else f"{size:.1f}",
                     text(ms(m, f"BM_TextToBinary/{count}")),
                     text(ms(m, f"BM_BinaryToText/{count}")),
                     text(ms(m, f"BM_ConvertProcess/{count}")), text(ms(m, f"BM_Iconv/{count}")),
                     times(ms(m, f"BM_TextToBinary/{count}"), ms(m, f"BM_Iconv/{count}"))])
    speeds = table(["settings", "text (MiB)", "text to binary (ms)", "binary to text (ms)",
                    "`plugwright-cli convert`, whole process (ms)",
                    "`iconv -f UTF-16LE -t UTF-8` (ms)", "text to binary vs iconv"], rows)
    small, large = (ms(m, f"BM_TextToBinary/{c}") for c in PHONE_SETTINGS)
    against = ms(m, f"BM_Iconv/{PHONE_SETTINGS[-1]}")
    value = large / against if large and against else None
    growth = large / small / 10 if large and small else None
    peak = m.get(f"BM_ConvertProcess/{PHONE_SETTINGS[-1]}", {}).get("peak_vs_file")
    targets = table(["target", "limit", "this run", "verdict"], [
        ["100,000 settings, text to binary, time vs iconv", "at most 3.00×",
         "–" if value is None else f"{value:.2f}×", verdict(value, 3.0, True)],
        ["10,000 → 100,000 settings, time per setting", "at most 1.50× (linear)",
         "–" if growth is None else f"{growth:.2f}×", verdict(growth, 1.5, True)],
        ["100,000 settings, `plugwright-cli convert`, peak memory vs the file", "at most 4.00×",
         "–" if peak is None else f"{peak:.2f}×", verdict(peak, 4.0, True)]])
    return dict(phone=speeds, phone_targets=targets)


def archive_tables(m):
    return dict(store=store_table(m), crc=crc_table(m), extract=extract_table(m),
                other=other_table(m), targets=targets_table(m))


def plugin_tables(m):
    rows = []
    for count in ITEM_COUNTS:
        rows.append([f"{count:,}", text(ms(m, f"BM_SavePlugin/{count}")),
                     text(ms(m, f"BM_OpenPlugin/{count}")),
                     text(ms(m, f"WriteItems/{count}")), text(ms(m, f"ReadItems/{count}"))])
    plugins = table(["items", "save (ms)", "open (ms)", "repository file write (ms)",
                     "repository file read (ms)"], rows)
    tool = table(["plugwright-cli, 10,000 items × 5 entries, whole process", "ms"],
                 [["build", text(ms(m, "BM_BuildProcess"))],
                  ["export", text(ms(m, "BM_ExportProcess"))]])
    window = table(["window, 10,000 items", "ms"],
                   [["add an item", text(ms(m, "BM_AddItem"))],
                    ["select an item", text(ms(m, "BM_SelectItem"))],
                    ["move an item", text(ms(m, "BM_MoveItem"))],
                    ["open the plugin until the list is painted",
                     text(ms(m, "BM_OpenLargePlugin"))]])
    return plugins, tool, window


def plot(m):
    DOCS.mkdir(exist_ok=True)
    fig, ax = plt.subplots(figsize=(7, 4.5))
    for bench, label in [("BM_ExtractFiles", "ours, to disk"),
                         ("BM_IgzipToNull", "igzip -dc"),
                         ("BM_LibdeflateToNull", "libdeflate-gunzip -c"),
                         ("BM_ZlibInMemory", "zlib in memory"),
                         ("BM_UnzipToPipe", "unzip -p"), ("BM_UnzipToDisk", "unzip to disk")]:
        points = [(s, ms(m, f"{bench}/{s}")) for s in SIZES_MIB if ms(m, f"{bench}/{s}")]
        if points:
            ax.plot([p[0] for p in points], [p[1] / 1000 for p in points], "o-", label=label)
    ax.set(xlabel="uncompressed size (MiB)", ylabel="time (s)",
           title="Extracting one deflated entry")
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(DOCS / "perf_extraction.png", dpi=100)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(7, 4.5))
    for bench, label in [("BM_SavePlugin", "save"), ("BM_OpenPlugin", "open")]:
        points = [(c, ms(m, f"{bench}/{c}")) for c in ITEM_COUNTS if ms(m, f"{bench}/{c}")]
        if points:
            ax.loglog([p[0] for p in points], [p[1] for p in points], "o-", label=label)
    reference = ms(m, "BM_SavePlugin/1000")
    if reference:
        ax.loglog(ITEM_COUNTS[1:], [reference * c / 1000 for c in ITEM_COUNTS[1:]], "k:",
                  label="linear from 1,000 items")
    ax.set(xlabel="items (5 selection entries each; 10: every third)", ylabel="time (ms)",
           title="Saving and opening a plugin, in process")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(DOCS / "perf_save_open.png", dpi=100)
    plt.close(fig)


def main(build, repetitions, reuse):
    m = run_all(build, repetitions, reuse)
    plot(m)
    plugins, tool, window = plugin_tables(m)
    template = (ROOT / "bench" / "PERFORMANCE.md.in").read_text()
    report = template.format(machine=machine(), repetitions=repetitions, plugins=plugins,
                             tool=tool, window=window, **archive_tables(m), **phone_tables(m))
    (DOCS / "PERFORMANCE.md").write_text(report)
    (DOCS / "perf_medians.json").write_text(json.dumps(
        {k: round(v["ms"], 4) for k, v in sorted(m.items())}, indent=1) + "\n")
    print(f"wrote {DOCS / 'PERFORMANCE.md'}", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), "--reuse" in sys.argv[3:])
