#!/usr/bin/env python3
"""Start-up and memory benchmark of the client against the baseline window.

Run by scripts/bench inside a virtual X display and a private D-Bus session
with its own keyring; it expects the programs already built in --build.
Prints the table and writes it as JSON under bench/results/.
"""
import argparse
import datetime
import json
import os
import queue
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME = re.compile(r"first frame: page=(\S+) monotonic_ms=([0-9.]+)")
KIB = 1024.0


class Run:
    """One started program: its stderr lines in a queue, its process group."""

    def __init__(self, cmd, env):
        self.lines = queue.Queue()
        self.log = []
        self.start_ms = time.monotonic_ns() / 1e6
        self.proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True, errors="replace", start_new_session=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def wait_for(self, pattern, timeout):
        """The first match of `pattern` in stderr within `timeout` s, else None."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                return None
            if line is None:
                return None
            self.log.append(line)
            match = re.search(pattern, line)
            if match:
                return match

    def frame_ms(self, page, timeout):
        """Milliseconds from the exec to the first frame of `page`."""
        match = self.wait_for(r"first frame: page=%s monotonic_ms=([0-9.]+)" % re.escape(page), timeout)
        return None if match is None else float(match.group(1)) - self.start_ms

    def stop(self):
        """Ends the program and the web engine's processes it started (its
        process group), and waits until all are gone, so that the next
        start does not share the machine with their exit."""
        try:
            os.killpg(self.proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            self.proc.poll()
            try:
                os.killpg(self.proc.pid, 0)
            except ProcessLookupError:
                break
            time.sleep(0.05)
        else:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.proc.wait()


def status_kib(pid, key):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def pss_kib(pid):
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


MAPPING = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$")
GL = re.compile(r"libLLVM|_dri\.so|libgallium|libGLX|libEGL|libGL\.|libOpenGL|libglapi")


def resident_mappings(pid):
    """(mapped file or "" for anonymous memory, resident KiB) of each
    mapping of the process."""
    out = []
    name = None
    try:
        with open("/proc/%d/smaps" % pid) as f:
            for line in f:
                m = MAPPING.match(line)
                if m:
                    name = m.group(1)
                elif line.startswith("Rss:"):
                    out.append((name, int(line.split()[1])))
    except OSError:
        pass
    return out


def library_kib(pid):
    """Resident KiB of the main process in the web engine's libraries and in
    the OpenGL stack (Mesa's software rasteriser here) that its shared
    context brings in."""
    web = gl = 0
    for name, kib in resident_mappings(pid):
        if "libQt6WebEngine" in name:
            web += kib
        elif GL.search(name):
            gl += kib
    return web, gl


def rss_by_mapping(pid, top=14):
    """The main process's resident KiB by what is mapped: each library or
    file by name, the heap and the other anonymous memory together."""
    kib = {}
    for name, k in resident_mappings(pid):
        name = os.path.basename(name) if name.startswith("/") else (name or "[anonymous]")
        kib[name] = kib.get(name, 0) + k
    return [[n, round(k / KIB, 1)] for n, k in sorted(kib.items(), key=lambda kv: -kv[1])[:top]]


def descendants(pid):
    found = []
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return found
    for tid in tasks:
        try:
            with open("/proc/%d/task/%s/children" % (pid, tid)) as f:
                for child in f.read().split():
                    found.append(int(child))
                    found.extend(descendants(int(child)))
        except OSError:
            pass
    return found


def process_kind(pid):
    # The engine's processes rewrite their command line into one string.
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            line = f.read().decode(errors="replace").replace("\0", " ").strip()
    except OSError:
        return "gone"
    kind = re.search(r"--type=(\S+)", line)
    if kind:
        return kind.group(1)
    return os.path.basename(line.split(" ")[0]) if line else "?"


def memory(pid):
    """The main process's peak and current resident size, and what its child
    processes (the web engine's) hold, in MiB."""
    children = descendants(pid)
    web, gl = library_kib(pid)
    return {
        "webengine_libs_rss_mib": web / KIB,
        "gl_rss_mib": gl / KIB,
        "peak_rss_mib": status_kib(pid, "VmHWM") / KIB,
        "rss_mib": status_kib(pid, "VmRSS") / KIB,
        "pss_mib": pss_kib(pid) / KIB,
        "children": sorted(process_kind(c) for c in children),
        "children_rss_mib": sum(status_kib(c, "VmRSS") for c in children) / KIB,
        "tree_pss_mib": (pss_kib(pid) + sum(pss_kib(c) for c in children)) / KIB,
        "threads": status_kib(pid, "Threads"),
        "rss_by_mapping_mib": rss_by_mapping(pid),
    }


def summary(values):
    values = [v for v in values if v is not None]
    if not values:
        return None
    return {"median": statistics.median(values), "min": min(values), "max": max(values), "n": len(values)}


def without_backend(env):
    """The environment with Qt Quick's default scene graph (OpenGL)."""
    env = dict(env)
    env.pop("QT_QUICK_BACKEND", None)
    return env


def loadavg():
    with open("/proc/loadavg") as f:
        return [float(x) for x in f.read().split()[:3]]


class Bench:
    def __init__(self, opts):
        self.opts = opts
        self.build = opts.build
        self.home = tempfile.mkdtemp(prefix="velk-bench-home-")
        self.failures = []
        # Kinds that failed once are not started again: the run stays bounded.
        self.broken = set()
        self.samples = {}
        env = dict(os.environ)
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_QUICK_BACKEND": "software",
            "QT_LOGGING_RULES": "velk.startup.frame.debug=true",
        })
        if os.geteuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        env.pop("VELK_SECURE_STORE", None)
        self.env = env

    def program(self, *parts):
        return os.path.join(self.build, *parts)

    def start_server(self):
        self.server = subprocess.Popen([self.program("tools", "school-server", "school-server"), "--scenario", "demo", "--port", "0"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.base = self.server.stdout.readline().strip()
        if not self.base.startswith("http://127.0.0.1:"):
            raise SystemExit("bench: the school server did not start")
        if not self.base.endswith("/"):
            self.base += "/"
        self.env["VELK_WEB_BASE"] = self.base

    def stop_server(self):
        if self.server.poll() is None:
            os.killpg(self.server.pid, signal.SIGTERM)
            self.server.wait(timeout=5)

    def sample(self, name, cmd, page, env, settle=0.0, after=None, timeout=40.0):
        """One start: time to the first frame of `page`, the memory `settle`
        seconds later and, with `after`, the memory once that line came."""
        if name in self.broken:
            return {}
        run = Run(cmd, env)
        result = {}
        try:
            result["first_frame_ms"] = run.frame_ms(page, timeout)
            if result["first_frame_ms"] is None:
                self.failures.append("%s: no first frame of %s within %.0f s; does the page raise its FirstFrameMark? (%s)" % (
                    name, page, timeout, " | ".join(run.log[-5:])))
                self.broken.add(name)
                return result
            time.sleep(settle)
            result["memory"] = memory(run.proc.pid)
            if after:
                if run.wait_for(after, timeout) is None:
                    self.failures.append("%s: no line %r within %.0f s (%s)" % (name, after, timeout, " | ".join(run.log[-5:])))
                    self.broken.add(name)
                    return result
                if run.log and "not loaded" in run.log[-1]:
                    self.failures.append("%s: %s" % (name, " | ".join(l for l in run.log if l.startswith("bench:"))))
                    self.broken.add(name)
                    return result
                time.sleep(settle)
                result["memory_after"] = memory(run.proc.pid)
                result["log"] = [l for l in run.log if l.startswith("bench:")]
        finally:
            run.stop()
        self.samples.setdefault(name, []).append(result)
        return result

    def sign_in_to_dashboard(self, cmd, env):
        """A password sign-in on the page: from the moment the account is
        sent to the dashboard's first frame with its data."""
        if "sign_in_to_dashboard" in self.broken:
            return
        run = Run(cmd, env)
        try:
            sent = run.wait_for(r"bench: sign-in sent monotonic_ms=([0-9.]+)", 40)
            frame = run.wait_for(r"first frame: page=dashboard monotonic_ms=([0-9.]+)", 40) if sent else None
            if frame is None:
                self.failures.append("sign-in to dashboard: %s (%s)" % ("no dashboard frame" if sent else "no sign-in sent", " | ".join(run.log[-5:])))
                self.broken.add("sign_in_to_dashboard")
                return
            self.samples.setdefault("sign_in_to_dashboard", []).append({"ms": float(frame.group(1)) - float(sent.group(1))})
        finally:
            run.stop()

    def trace(self, cmd, env):
        """Where the time to the sign-in page goes: exec to main(), to the
        application object, to the QML root, to the window's first frame
        (the splash) and to the sign-in page's first frame."""
        if "trace" in self.broken:
            return
        run = Run(cmd, env)
        try:
            stages = {}
            while "sign-in-frame" not in stages:
                match = run.wait_for(r"bench: (\S+) monotonic_ms=([0-9.]+)|first frame: page=sign-in monotonic_ms=([0-9.]+)", 40)
                if match is None:
                    self.failures.append("trace: no sign-in frame (%s)" % " | ".join(run.log[-5:]))
                    self.broken.add("trace")
                    return
                if match.group(3):
                    stages["sign-in-frame"] = float(match.group(3)) - run.start_ms
                else:
                    stages[match.group(1)] = float(match.group(2)) - run.start_ms
            if "window-frame" not in stages:
                # The sign-in page was in the window's first frame itself.
                match = run.wait_for(r"bench: window-frame monotonic_ms=([0-9.]+)", 2)
                if match:
                    stages["window-frame"] = float(match.group(1)) - run.start_ms
            self.samples.setdefault("trace", []).append(stages)
        finally:
            run.stop()

    def run(self):
        o = self.opts
        started = time.monotonic()
        load_before = loadavg()
        self.start_server()
        try:
            memory_store = dict(self.env, VELK_SECURE_STORE="memory")
            baseline = [self.program("velk_baseline")]
            baseline_web = [self.program("velk_baseline_web")]
            client = [self.program("host", "velk_app")]
            bench_client = [self.program("velk_bench_client")]

            saved = subprocess.run(bench_client + ["--save-account", o.user, o.password], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60)
            if saved.returncode != 0:
                raise SystemExit("bench: the account could not be saved: " + saved.stderr[-500:])
            keyring_env = self.env

            kinds = [
                ("baseline", baseline, "baseline", memory_store, 1.0),
                ("baseline_web_linked", baseline_web + ["--no-engine"], "baseline", memory_store, 1.0),
                ("baseline_web", baseline_web, "baseline", memory_store, 1.0),
                ("baseline_web_view", baseline_web + ["--view", self.base + "index.php"], "baseline", memory_store, 2.0),
                ("client_sign_in", client, "sign-in", memory_store, 1.0),
                ("client_dashboard", client, "dashboard", keyring_env, 2.0),
            ]
            if "opengl" in o.renderers:
                # The default renderer (OpenGL through Mesa on Xvfb), as a
                # desktop user runs it: the same three starts beside it.
                kinds += [
                    ("gl_baseline", baseline, "baseline", without_backend(memory_store), 1.0),
                    ("gl_client_sign_in", client, "sign-in", without_backend(memory_store), 1.0),
                    ("gl_client_dashboard", client, "dashboard", without_backend(keyring_env), 2.0),
                ]
            # One start of each first warms the disk cache, the font cache
            # and the web engine's profile folders; then the kinds take
            # turns, so that a busy moment of the machine hits them alike.
            for name, cmd, page, env, settle in kinds:
                self.sample(name, cmd, page, env, settle=0)
            self.samples.clear()
            for i in range(o.runs):
                for name, cmd, page, env, settle in kinds:
                    self.sample(name, cmd, page, env, settle=settle)
                if i < o.tab_runs:
                    self.trace(bench_client + ["--trace"], memory_store)
                    self.sign_in_to_dashboard(bench_client + ["--sign-in", o.user, o.password], memory_store)
            for i in range(o.tab_runs):
                self.sample("client_web_tabs", bench_client + ["--show-web-tabs"], "dashboard", keyring_env, settle=2.0,
                            after=r"bench: web tabs (shown|not loaded)", timeout=60)
            reply = subprocess.run([self.program("velk_bench_reply"), "--runs", str(o.reply_runs), "--seconds", "30"],
                                   env=self.env, capture_output=True, text=True, timeout=120)
            self.reply = json.loads(reply.stdout) if reply.returncode == 0 else {"error": reply.stderr[-500:]}
        finally:
            self.stop_server()
            shutil.rmtree(self.home, ignore_errors=True)
        self.elapsed = time.monotonic() - started
        self.load = {"before": load_before, "after": loadavg()}

    def qmlstats(self):
        path = self.opts.qmlstats
        if not path or not os.path.exists(path):
            return None
        with open(path) as f:
            stats = json.load(f)
        stats.pop("per_file", None)
        return stats

    def stat(self, name, path):
        values = []
        for s in self.samples.get(name, []):
            v = s
            for key in path:
                v = v.get(key) if isinstance(v, dict) else None
            values.append(v)
        return summary(values)

    def report(self):
        rows = []

        def row(label, client, base, target, unit):
            ratio = client["median"] / base["median"] if client and base and base["median"] else None
            rows.append({"measure": label, "unit": unit, "client": client, "baseline": base, "ratio": ratio, "target": target,
                         "met": None if ratio is None or target is None else ratio <= target})

        row("exec to first frame of the sign-in page", self.stat("client_sign_in", ["first_frame_ms"]), self.stat("baseline", ["first_frame_ms"]), 2.0, "ms")
        row("exec to first frame of the dashboard (saved account)", self.stat("client_dashboard", ["first_frame_ms"]),
            self.stat("baseline", ["first_frame_ms"]), 2.8, "ms")
        row("sign-in page to the dashboard: account sent to the filled frame", self.stat("sign_in_to_dashboard", ["ms"]), None, None, "ms")
        row("peak RSS at the dashboard, main process", self.stat("client_dashboard", ["memory", "peak_rss_mib"]),
            self.stat("baseline", ["memory", "peak_rss_mib"]), 1.7, "MiB")
        row("OpenGL: exec to first frame of the sign-in page", self.stat("gl_client_sign_in", ["first_frame_ms"]),
            self.stat("gl_baseline", ["first_frame_ms"]), None, "ms")
        row("OpenGL: exec to first frame of the dashboard (saved account)", self.stat("gl_client_dashboard", ["first_frame_ms"]),
            self.stat("gl_baseline", ["first_frame_ms"]), None, "ms")
        row("OpenGL: peak RSS at the dashboard, main process", self.stat("gl_client_dashboard", ["memory", "peak_rss_mib"]),
            self.stat("gl_baseline", ["memory", "peak_rss_mib"]), None, "MiB")
        row("OpenGL:   of it in the OpenGL stack", self.stat("gl_client_dashboard", ["memory", "gl_rss_mib"]),
            self.stat("gl_baseline", ["memory", "gl_rss_mib"]), None, "MiB")
        row("  of it in web engine libraries", self.stat("client_dashboard", ["memory", "webengine_libs_rss_mib"]), None, None, "MiB")
        row("  of it in the OpenGL stack", self.stat("client_dashboard", ["memory", "gl_rss_mib"]), None, None, "MiB")
        row("PSS at the dashboard, with web engine processes", self.stat("client_dashboard", ["memory", "tree_pss_mib"]),
            self.stat("baseline", ["memory", "tree_pss_mib"]), None, "MiB")
        row("peak RSS after both web tabs, main process", self.stat("client_web_tabs", ["memory_after", "peak_rss_mib"]),
            self.stat("baseline", ["memory", "peak_rss_mib"]), None, "MiB")
        row("PSS after both web tabs, with web engine processes", self.stat("client_web_tabs", ["memory_after", "tree_pss_mib"]),
            self.stat("baseline", ["memory", "tree_pss_mib"]), None, "MiB")
        # What the web engine costs before any web tab is shown.
        row("baseline + web engine linked, not started: first frame", self.stat("baseline_web_linked", ["first_frame_ms"]),
            self.stat("baseline", ["first_frame_ms"]), None, "ms")
        row("baseline + web engine linked, not started: peak RSS", self.stat("baseline_web_linked", ["memory", "peak_rss_mib"]),
            self.stat("baseline", ["memory", "peak_rss_mib"]), None, "MiB")
        row("baseline + web engine started: first frame", self.stat("baseline_web", ["first_frame_ms"]), self.stat("baseline", ["first_frame_ms"]), None, "ms")
        row("baseline + web engine started: peak RSS", self.stat("baseline_web", ["memory", "peak_rss_mib"]), self.stat("baseline", ["memory", "peak_rss_mib"]), None, "MiB")
        row("baseline + hidden web view: peak RSS", self.stat("baseline_web_view", ["memory", "peak_rss_mib"]),
            self.stat("baseline", ["memory", "peak_rss_mib"]), None, "MiB")
        row("baseline + hidden web view: PSS with engine processes", self.stat("baseline_web_view", ["memory", "tree_pss_mib"]),
            self.stat("baseline", ["memory", "tree_pss_mib"]), None, "MiB")

        def children(name, key):
            lists = [s.get(key, {}).get("children") for s in self.samples.get(name, []) if s.get(key)]
            return lists[0] if lists else None

        trace = {k: summary([t.get(k) for t in self.samples.get("trace", [])]) for k in ("main", "application", "root", "window-frame", "sign-in-frame")}
        engine = {
            "processes_at_sign_in": children("client_sign_in", "memory"),
            "processes_at_dashboard": children("client_dashboard", "memory"),
            "processes_after_web_tabs": children("client_web_tabs", "memory_after"),
            "processes_baseline_web": children("baseline_web", "memory"),
            "processes_baseline_web_view": children("baseline_web_view", "memory"),
        }
        result = {
            "when": datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="seconds"),
            "machine": {"cores": os.cpu_count(), "loadavg": self.load, "renderers": o_renderers(self.opts)},
            "runs": self.opts.runs, "tab_runs": self.opts.tab_runs, "seconds": round(self.elapsed, 1),
            "rows": rows, "qml_compiled": self.qmlstats(), "sign_in_stages_ms": trace, "web_engine": engine, "reply_1mb": self.reply, "failures": self.failures, "samples": self.samples,
        }

        def cell(s, unit):
            if not s:
                return "-"
            f = "%.0f" if unit == "ms" else "%.1f"
            return (f + " (" + f + "-" + f + ")") % (s["median"], s["min"], s["max"])

        print()
        print("%-56s %-22s %-22s %6s %7s" % ("median (min-max) over %d starts" % self.opts.runs, "client", "baseline", "ratio", "target"))
        for r in rows:
            print("%-56s %-22s %-22s %6s %7s" % (r["measure"] + " [" + r["unit"] + "]", cell(r["client"], r["unit"]), cell(r["baseline"], r["unit"]),
                                               "-" if r["ratio"] is None else "%.2f" % r["ratio"],
                                               "" if r["target"] is None else ("<=%.1f %s" % (r["target"], "ok" if r["met"] else "NO"))))
        rp = self.reply
        if "total_ms" in rp:
            print("%-56s %s ms per reply (%d bytes, %d items; ApiClient call %.1f ms of which JSON decoding %.1f ms, readers %.1f ms; %d replies)" % (
                "1 MB dashboard reply: ApiClient, readers, records", cell(rp["total_ms"], "ms"), rp["reply_bytes"], rp["items"],
                rp["api_call_ms"]["median"], rp["json_decode_ms"]["median"], rp["readers_ms"]["median"], rp["runs"]))
        else:
            print("1 MB reply: failed: %s" % rp.get("error"))
        print()
        if trace.get("sign-in-frame"):
            print("where the sign-in start goes (medians from exec, ms): " + ", ".join(
                "%s %.0f" % (k, v["median"]) for k, v in trace.items() if v))
        q = result["qml_compiled"]
        if q:
            print("QML compiled to C++ by qmlcachegen: %d files; functions %d, of which %d interpreted; bindings %d, of which %d interpreted" % (
                q["files"], q["functions"]["total"], q["functions"]["interpreted"], q["bindings"]["total"], q["bindings"]["interpreted"]))
        print("web engine processes at the sign-in page: %s" % (engine["processes_at_sign_in"] or "none"))
        print("web engine processes at the dashboard, no web tab shown yet: %s" % (engine["processes_at_dashboard"] or "none"))
        print("web engine processes after both web tabs: %s" % (engine["processes_after_web_tabs"] or "none"))
        for name in ("client_dashboard", "baseline"):
            runs = [s.get("memory", {}).get("rss_by_mapping_mib") for s in self.samples.get(name, []) if s.get("memory")]
            if runs and runs[-1]:
                print("resident at the %s, largest parts (MiB): %s" % (
                    "dashboard" if name == "client_dashboard" else "baseline", ", ".join("%s %.1f" % (n, k) for n, k in runs[-1][:10])))
        print("load average before/after: %s / %s; %.0f s in all" % (self.load["before"], self.load["after"], self.elapsed))
        for f in self.failures:
            print("failed: " + f)

        os.makedirs(self.opts.out, exist_ok=True)
        path = os.path.join(self.opts.out, "bench-%s.json" % datetime.datetime.now().strftime("%Y%m%d-%H%M%S"))
        with open(path, "w") as f:
            json.dump(result, f, indent=1, ensure_ascii=False)
        shutil.copyfile(path, os.path.join(self.opts.out, "latest.json"))
        print("written: %s" % os.path.relpath(path))
        return 1 if self.failures or "total_ms" not in rp else 0


def o_renderers(opts):
    names = {"software": "QT_QUICK_BACKEND=software on Xvfb", "opengl": "default (OpenGL, Mesa) on Xvfb"}
    return [names[r] for r in opts.renderers]


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--build", required=True)
    p.add_argument("--runs", type=int, default=10)
    p.add_argument("--tab-runs", type=int, default=5)
    p.add_argument("--reply-runs", type=int, default=30)
    p.add_argument("--user", default="1001")
    p.add_argument("--password", default="1234")
    p.add_argument("--out", default=os.path.join(HERE, "results"))
    p.add_argument("--qmlstats", help="the JSON of bench/qmlstats.py for this build, reported beside the figures")
    p.add_argument("--renderers", default="software,opengl",
                   help="comma-separated: software (the targets) and opengl (the default renderer)")
    opts = p.parse_args()
    opts.renderers = [r for r in opts.renderers.split(",") if r]
    if "software" not in opts.renderers or any(r not in ("software", "opengl") for r in opts.renderers):
        p.error("--renderers: software, optionally with opengl")
    bench = Bench(opts)
    bench.run()
    sys.exit(bench.report())


if __name__ == "__main__":
    main()
