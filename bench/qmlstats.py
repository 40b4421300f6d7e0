#!/usr/bin/env python3
"""How much of the client's QML the build compiled to C++.

Runs qmlcachegen again on every QML file of the application, with the exact
command the build used (read from ninja), into a scratch folder, with the
compiler's own log on (qt.qml.compiler.aot). qmlcachegen compiles each
binding and function to C++ where Qt's compiler can; the others stay byte
code for the interpreter. Prints the counts, the reasons most often given
and the files with most fallbacks; --json writes them.

    python3 bench/qmlstats.py --build build-bench [--json out.json]
"""
import argparse
import collections
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

COMPILING = re.compile(r"qt\.qml\.compiler\.aot: Compiling (binding for property|function) \"?([^\"]*)\"?")
FAILED = re.compile(r"qt\.qml\.compiler\.aot: Compilation failed: \"(.*)\"$")
GENERATED = re.compile(r"qt\.qml\.compiler\.aot: Generated code")


def commands(build):
    out = subprocess.run(["ninja", "-C", build, "-t", "commands"], capture_output=True, text=True, check=True).stdout
    seen = set()
    for line in out.splitlines():
        if "qmlcachegen" not in line or "--resource-path" not in line or "_qmlcache_loader" in line:
            continue
        # "cd DIR && mkdir ... && qmlcachegen ARGS"
        parts = [p.strip() for p in line.split("&&")]
        cwd = parts[0][3:] if parts[0].startswith("cd ") else build
        cmd = shlex.split(parts[-1])
        if not cmd[0].endswith("qmlcachegen"):
            continue
        source = cmd[-1]
        if not source.endswith(".qml") or "/tests/" in source or "/bench/" in source or source in seen:
            continue
        seen.add(source)
        yield cwd, cmd, source


def run_one(job, scratch):
    cwd, cmd, source = job
    cmd = list(cmd)
    out = cmd.index("-o")
    cmd[out + 1] = os.path.join(scratch, "%d.cpp" % abs(hash(source)))
    env = dict(os.environ, QT_LOGGING_RULES="qt.qml.compiler.aot=true")
    proc = subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True, errors="replace")
    kinds = {"binding": [0, 0], "function": [0, 0]}
    reasons = []
    current = None
    for line in (proc.stdout + proc.stderr).splitlines():
        m = COMPILING.search(line)
        if m:
            current = "function" if m.group(1) == "function" else "binding"
            kinds[current][0] += 1
            continue
        m = FAILED.search(line)
        if m and current:
            kinds[current][1] += 1
            reason = re.sub(r"^.*?:\d+:\d+: (warning|error): ", "", m.group(1))
            reasons.append((current, reason))
            current = None
        elif GENERATED.search(line):
            current = None
    return source, kinds, reasons, proc.returncode


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--build", required=True)
    p.add_argument("--json")
    p.add_argument("--jobs", type=int, default=int(os.environ.get("VELK_JOBS", "2")))
    opts = p.parse_args()
    jobs = list(commands(opts.build))
    if not jobs:
        sys.exit("qmlstats: no qmlcachegen commands in %s" % opts.build)
    totals = {"binding": [0, 0], "function": [0, 0]}
    reasons = collections.Counter()
    per_file = {}
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(opts.jobs) as pool:
        for source, kinds, why, rc in pool.map(lambda j: run_one(j, scratch), jobs):
            for k in totals:
                totals[k][0] += kinds[k][0]
                totals[k][1] += kinds[k][1]
            # The reason without names, so that alike ones count together.
            for kind, r in why:
                reasons[(kind, re.sub(r"\b(of|for|on|type|property|member|Member|function)\s+\S+", r"\1 X", r)[:160])] += 1
            per_file[os.path.relpath(source)] = {k: {"compiled": v[0] - v[1], "interpreted": v[1]} for k, v in kinds.items()}
    result = {
        "files": len(jobs),
        "bindings": {"total": totals["binding"][0], "interpreted": totals["binding"][1]},
        "functions": {"total": totals["function"][0], "interpreted": totals["function"][1]},
        # The ten reasons given most often, for functions and for bindings.
        "reasons": [{"kind": k, "reason": r, "count": c}
                    for kind in ("function", "binding")
                    for (k, r), c in [item for item in reasons.most_common() if item[0][0] == kind][:10]],
        "per_file": per_file,
    }
    print("QML compiled ahead of time: %d files; functions %d, of which %d left to the interpreter; bindings %d, of which %d" % (
        len(jobs), totals["function"][0], totals["function"][1], totals["binding"][0], totals["binding"][1]))
    for item in result["reasons"]:
        print("  %4d %-8s %s" % (item["count"], item["kind"], item["reason"]))
    worst = sorted(per_file.items(), key=lambda kv: -(kv[1]["function"]["interpreted"] + kv[1]["binding"]["interpreted"]))[:8]
    print("  most left to the interpreter: " + ", ".join("%s %d" % (os.path.basename(f), v["function"]["interpreted"] + v["binding"]["interpreted"]) for f, v in worst))
    if opts.json:
        with open(opts.json, "w") as f:
            json.dump(result, f, indent=1)


if __name__ == "__main__":
    main()
