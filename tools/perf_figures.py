#!/usr/bin/env python3
"""Writes the figures of one benchmark run into docs/PERFORMANCE.md.

    tools/perf_figures.py RUN.json [docs/PERFORMANCE.md]

RUN.json is what the benchmarks write with --benchmark_out (the `bench`
target does that, then calls this). Between the lines
"<!-- figures of the last run -->" and "<!-- end of the figures -->" of the
page it puts one table a benchmark family: each case's time and every
counter it reports (the ratios to its yardstick among them), with the run's
date, machine and load above them. Nothing else of the page changes, so the
figures there are always those of the last run, never of several.
"""
import json
import os
import sys

BEGIN = "<!-- figures of the last run -->"
END = "<!-- end of the figures -->"
# What every run reports that is not a figure of its own.
NOT_COUNTERS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label"}


def number(v):
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        return str(v)
    if v == 0:
        return "0"
    a = abs(v)
    if a >= 1000:
        return f"{v:,.0f}"
    if a >= 10:
        return f"{v:.1f}"
    return f"{v:.3g}"


def tables(run):
    families = {}
    for b in run.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        family = b["name"].split("/")[0]
        families.setdefault(family, []).append(b)
    out = []
    for family, cases in families.items():
        counters = []
        for b in cases:
            for k in b:
                if k not in NOT_COUNTERS and k not in counters:
                    counters.append(k)
        out.append(f"### {family}\n")
        out.append("| case | time | " + " | ".join(counters) + " |" if counters else "| case | time |")
        out.append("|---|---|" + "---|" * len(counters))
        for b in cases:
            case = b["name"][len(family) + 1:] or "(one)"
            if b.get("error_occurred"):
                out.append(f"| {case} | skipped: {b.get('error_message', '')} |" + " |" * len(counters))
                continue
            time = f"{number(b['real_time'])} {b['time_unit']}"
            out.append(f"| {case} | {time} | " + " | ".join(number(b.get(k, "")) for k in counters) + " |"
                       if counters else f"| {case} | {time} |")
        out.append("")
    return out


def section(run):
    c = run.get("context", {})
    load = ", ".join(f"{x:.1f}" for x in c.get("load_avg", []))
    lines = [BEGIN, "",
             f"Run of {c.get('date', '?')} on {c.get('num_cpus', '?')} CPUs (load {load}), "
             f"{c.get('library_build_type', '?')} Google Benchmark library, the benchmarks a release build. "
             "Written by `tools/perf_figures.py` from the run's JSON: compare ratios, not times, "
             "across machines.", ""]
    return "\n".join(lines + tables(run) + [END])


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    page = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "docs",
                                                                "PERFORMANCE.md")
    with open(sys.argv[1]) as f:
        run = json.load(f)
    with open(page) as f:
        text = f.read()
    if BEGIN in text and END in text:
        text = text[:text.index(BEGIN)] + section(run) + text[text.index(END) + len(END):]
    else:
        text = text.rstrip() + "\n\n## Figures of the last run\n\n" + section(run) + "\n"
    with open(page, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
