#!/usr/bin/env python3
"""A first-time player's way from the start to the first card drawn, as the player sees it.

    firstrun.py BUILD_DIR [--before-window SECONDS] [--guest] [--keep]

Starts the development server and the client together, as `./corvanta play` does, each with a
fresh data folder: the client headless with the headless player (`--autoplay 1`), which answers
the consent form, presses "Play as Guest" on the sign-in screen (skipped with --guest, which
signs in as a guest at once), answers the daily bonus, presses the dashboard's table slot and
plays its turn. The
client samples what it shows every 100 ms of real time (`--frame-dump`) and names each step of
the way on standard error. Reported: the time of every step from the start, and the longest
stretch in which the picture did not change at all, and the longest in which it was blank
(near-uniform), with where they were. A still stretch longer than a second fails the bench: a
screen that tells the player what is happening has to move (a spinner, a countdown, dots).
The time before the first frame counts as still. Exits 0 when no stretch fails; the folder with
the frames and the logs is named at the end (and kept with --keep or on a failure).
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

SAMPLE_SECONDS = 0.1
STILL_LIMIT = 1.0
# A sample is taken at the first frame after its time, so a stretch is measured up to this late.
TOLERANCE = SAMPLE_SECONDS
BLANK_SPREAD = 3.0  # luminance standard deviation under which a frame is blank
RUN_LIMIT = 120
AFTER_DRAW = 2.0  # seconds to watch the drawn card land before stopping


def say(text):
    print(f"[firstrun] {text}", flush=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def write_cipher(path):
    key = os.urandom(16).hex()
    iv = os.urandom(8).hex()
    with open(path, "w") as f:
        f.write(f'{{"EncKeyString":"{key}","EncIvString":"{iv}"}}\n')


class Frame:
    def __init__(self, wall, file, changed, box, spread):
        self.wall, self.file, self.changed, self.box, self.spread = wall, file, changed, box, spread


def read_dump(path):
    marks, frames = [], []
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if parts[0] == "mark" and len(parts) >= 3:
                marks.append((float(parts[1]), parts[2]))
            elif parts[0] == "frame" and len(parts) >= 7:
                frames.append(Frame(float(parts[1]), parts[3], int(parts[4]), parts[5],
                                    float(parts[6])))
    return marks, frames


def stretches(frames, start, end, still):
    """(from, to, file) of the runs of samples for which still(previous, frame) holds, from the
    first sample of the run's picture to the first sample that breaks it; the time before the
    first frame is a run of its own (file None)."""
    runs = []
    if frames:
        runs.append((start, frames[0].wall, None))
    run_from = None
    for i, frame in enumerate(frames):
        if i > 0 and still(frames[i - 1], frame):
            if run_from is None:
                run_from = frames[i - 1].wall
            continue
        if run_from is not None:
            runs.append((run_from, frame.wall, frames[i - 1].file))
            run_from = None
    if run_from is not None:
        runs.append((run_from, end, frames[-1].file))
    return runs


def blank_runs(frames, end):
    runs, run_from, run_file = [], None, None
    for frame in frames:
        if frame.spread < BLANK_SPREAD:
            if run_from is None:
                run_from, run_file = frame.wall, frame.file
            continue
        if run_from is not None:
            runs.append((run_from, frame.wall, run_file))
            run_from = None
    if run_from is not None:
        runs.append((run_from, end, run_file))
    return runs


def step_at(steps, t):
    """The last step reached at or before t."""
    name = "start"
    for when, step in steps:
        if when <= t:
            name = step
    return name


class Run:
    def __init__(self, build, work, guest):
        self.guest = guest
        self.server_binary = os.path.join(build, "server", "corvanta-server")
        self.client_binary = os.path.join(build, "client", "app", "corvanta")
        for binary in (self.server_binary, self.client_binary):
            if not os.access(binary, os.X_OK):
                raise SystemExit(f"[firstrun] not built: {binary}")
        self.work = work
        self.frames = os.path.join(work, "frames")
        self.steps = []  # (wall, name)
        self.drawn = threading.Event()
        self.client_log = []

    def watch(self, stream, log):
        with open(log, "w") as out:
            for line in stream:
                now = time.time()
                out.write(f"{now:.4f} {line}")
                out.flush()
                text = line.strip()
                if text.startswith("autoplay: pressed "):
                    self.steps.append((now, "pressed " + text[len("autoplay: pressed "):]))
                if text.startswith("autoplay: step "):
                    step = text[len("autoplay: step "):]
                    self.steps.append((now, step))
                    if step == "card drawn":
                        self.drawn.set()

    def play(self):
        port = free_port()
        cipher = os.path.join(self.work, "cipher.json")
        write_cipher(cipher)
        self.start = time.time()
        server = subprocess.Popen(
            [self.server_binary, "--cipher-file", cipher, "--data-dir",
             os.path.join(self.work, "server"), "--port", str(port)],
            stdout=open(os.path.join(self.work, "server.log"), "w"), stderr=subprocess.STDOUT)
        client = subprocess.Popen(
            [self.client_binary, "--cipher-file", cipher, "--data-dir",
             os.path.join(self.work, "client"), "--_server_urls", f"http://127.0.0.1:{port}/",
             "--_internetCheckUrl", f"http://127.0.0.1:{port}/ping", "--headless", "--mute",
             "--autoplay", "1", "--frame-dump", self.frames,
             "--frame-dump-every", str(SAMPLE_SECONDS)] + (["--guest"] if self.guest else []),
            stdout=open(os.path.join(self.work, "client.out"), "w"), stderr=subprocess.PIPE,
            text=True)
        watcher = threading.Thread(
            target=self.watch, args=(client.stderr, os.path.join(self.work, "client.log")))
        watcher.start()
        until = time.time() + RUN_LIMIT
        while not self.drawn.wait(0.2) and client.poll() is None and time.time() < until:
            pass
        ok = self.drawn.is_set()
        if not ok and client.poll() is not None:
            say(f"the client ended early (exit {client.returncode}); see client.log")
        if ok:
            time.sleep(AFTER_DRAW)
        self.end = time.time()
        for process in (client, server):
            if process.poll() is None:
                process.terminate()
        for process in (client, server):
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        watcher.join()
        return ok

    def report(self, before_window):
        marks, frames = read_dump(os.path.join(self.frames, "frames.tsv"))
        t = lambda wall: wall - self.start
        timeline = [(w, f"client: {name}") for w, name in marks]
        if frames:
            timeline.append((frames[0].wall, "client: first frame"))
        timeline += self.steps
        timeline.sort()
        if before_window is not None:
            say(f"before the launch: install check and build check took {before_window:.2f} s "
                "(not counted below)")
        say("timeline, seconds from the start of the server and the client:")
        for wall, name in timeline:
            say(f"  {t(wall):7.2f}  {name}")
        steps = [(w, n) for w, n in timeline]
        still = stretches(frames, self.start, self.end, lambda a, b: b.changed == 0)
        blank = blank_runs(frames, self.end)
        failed = False

        def describe(kind, runs):
            if not runs:
                say(f"longest {kind}: none")
                return None
            longest = max(runs, key=lambda r: r[1] - r[0])
            frm, to, file = longest
            where = file or "nothing drawn yet"
            say(f"longest {kind}: {to - frm:.2f} s, from {t(frm):.2f} to {t(to):.2f} s, during "
                f"'{step_at(steps, frm)}' ({where})")
            return longest

        describe("still picture", still)
        describe("blank picture", blank)
        # A frame loop that stood still froze the picture even when the next frame differs.
        stalls = [(a.wall, b.wall, a.file) for a, b in zip(frames, frames[1:])]
        over = [r for r in still + stalls if r[1] - r[0] > STILL_LIMIT + TOLERANCE]
        for frm, to, file in over:
            failed = True
            say(f"FAIL: still for {to - frm:.2f} s from {t(frm):.2f} s during "
                f"'{step_at(steps, frm)}' ({file or 'nothing drawn yet'})")
        for frm, to, file in blank:
            if to - frm > STILL_LIMIT + TOLERANCE:
                say(f"note: blank for {to - frm:.2f} s from {t(frm):.2f} s ({file})")
        gaps = [(b.wall - a.wall, a.wall) for a, b in zip(frames, frames[1:])]
        if gaps:
            gap, at = max(gaps)
            say(f"longest time between two samples (a frame that took long): {gap:.2f} s at "
                f"{t(at):.2f} s")
        changed = sum(1 for f in frames if f.changed > 0)
        say(f"{len(frames)} samples, {changed} pictures written")
        return not failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--before-window", type=float, default=None,
                        help="seconds the entry script took before starting the programs")
    parser.add_argument("--guest", action="store_true",
                        help="sign in as a guest at once instead of on the sign-in screen")
    parser.add_argument("--keep", action="store_true", help="keep the folder of the run")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="corvanta-firstrun-")
    run = Run(args.build, work, args.guest)
    drawn = run.play()
    if not drawn:
        say(f"FAIL: no card drawn within {RUN_LIMIT} s")
    good = run.report(args.before_window) and drawn
    if good and not args.keep:
        shutil.rmtree(work)
    else:
        say(f"frames and logs: {work}")
    say("PASS" if good else "FAIL")
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
