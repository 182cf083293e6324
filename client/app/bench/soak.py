#!/usr/bin/env python3
"""Soak: the development server and four headless players at tables with robots.

    soak.py BUILD_DIR [MINUTES]        (MINUTES defaults to 20)

Each player is the real client (`corvanta --headless --guest --autoplay`) with a data folder
of its own. Halfway through, the server is killed (SIGKILL) and started again on the same data:
every player must reconnect by itself and play on. Checked throughout: no process ends before
its time, every hand history is closed (its shoe revealed, or aborted by the kill or the final
stop), and the chips of every account plus every running pot equal what the ledger created
(credits) less what it took out (fees). The resident memory of the server and of each client
is sampled every few seconds; after a warm-up its slope is reported in MB per hour, and it
counts as growing only when the peaks rise with it.
Exits 0 when every check holds, 1 otherwise; the folder with every log is named at the end.
"""

import json
import os
import random
import signal
import socket
import sqlite3
import string
import subprocess
import sys
import tempfile
import time
import urllib.request

PLAYERS = 4
# Started this far apart, each player finds the table before it filled with robots and opens
# one of its own, so every table plays against robots.
STAGGER_SECONDS = 8
SAMPLE_SECONDS = 5
WARM_UP_SHARE = 0.25  # of each server life and of the clients' run, left out of the slopes
FLAT_MB_PER_HOUR = 5.0
# A client's memory steps up and down by a few MB with the screen it shows, which tilts a
# short run's slope either way; a leak also lifts the peaks, so both must rise to fail.
PEAK_RISE_MB = 3.0
REFUND_REASON = "refund: the server stopped during the game"


def say(text):
    print(f"[soak] {text}", flush=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


def slope_mb_per_hour(samples):
    """Least-squares slope of (seconds, MB) samples, in MB per hour."""
    if len(samples) < 3:
        return None
    n = len(samples)
    mt = sum(t for t, _ in samples) / n
    mm = sum(m for _, m in samples) / n
    var = sum((t - mt) ** 2 for t, _ in samples)
    if var == 0:
        return None
    return sum((t - mt) * (m - mm) for t, m in samples) / var * 3600


def peak_rise_mb(samples):
    """How far the peak of the last third stands above the peak of the first third."""
    third = len(samples) // 3
    if third == 0:
        return 0.0
    return max(m for _, m in samples[-third:]) - max(m for _, m in samples[:third])


def after_warm_up(samples):
    if not samples:
        return []
    start, end = samples[0][0], samples[-1][0]
    cut = start + (end - start) * WARM_UP_SHARE
    return [s for s in samples if s[0] >= cut]


class Ledger:
    """The server's chip ledger, read from its database without writing to it."""

    def __init__(self, path):
        self.path = path

    def _query(self, sql, args=()):
        with sqlite3.connect(f"file:{self.path}?mode=ro", uri=True, timeout=10) as db:
            return db.execute(sql, args).fetchall()

    def totals(self):
        balances = self._query("SELECT COALESCE(SUM(chips), 0) FROM balances")[0][0]
        pots = self._query("SELECT COALESCE(SUM(chips), 0) FROM pots")[0][0]
        credits = self._query(
            "SELECT COALESCE(SUM(delta), 0) FROM ledger_entries WHERE flow = 'credit'")[0][0]
        fees = self._query(
            "SELECT COALESCE(SUM(delta), 0) FROM ledger_entries WHERE flow = 'fee'")[0][0]
        return {"balances": balances, "pots": pots, "credits": credits, "fees": fees}

    def running_pots(self):
        return self._query("SELECT pot_id, chips FROM pots WHERE chips > 0 ORDER BY pot_id")

    def refunds_after(self, entry_id):
        """(pot, account, chips) of every refund paid out of a pot since that entry."""
        return self._query(
            "SELECT ref, account_id, delta FROM ledger_entries WHERE id > ? AND reason = ? "
            "AND account_id IS NOT NULL ORDER BY id", (entry_id, REFUND_REASON))

    def last_entry(self):
        return self._query("SELECT COALESCE(MAX(id), 0) FROM ledger_entries")[0][0]


class Soak:
    def __init__(self, build, minutes):
        self.server_binary = os.path.join(build, "server", "corvanta-server")
        self.client_binary = os.path.join(build, "client", "app", "corvanta")
        for binary in (self.server_binary, self.client_binary):
            if not os.access(binary, os.X_OK):
                raise SystemExit(f"[soak] not built: {binary}")
        self.seconds = minutes * 60
        self.work = tempfile.mkdtemp(prefix="corvanta-soak-")
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}/"
        self.cipher = os.path.join(self.work, "cipher.json")
        letters = string.ascii_letters + string.digits
        rng = random.SystemRandom()
        with open(os.open(self.cipher, os.O_WRONLY | os.O_CREAT, 0o600), "w") as f:
            json.dump({"EncKeyString": "".join(rng.choice(letters) for _ in range(32)),
                       "EncIvString": "".join(rng.choice(letters) for _ in range(16))}, f)
        self.ledger = Ledger(os.path.join(self.work, "server", "server.sqlite"))
        self.failures = []
        self.server = None
        self.server_lives = []  # one list of (seconds, MB) samples per server process
        self.clients = []
        self.ended = set()  # players whose early end was reported
        self.client_rss = [[] for _ in range(PLAYERS)]
        self.games = [[] for _ in range(PLAYERS)]  # (seconds, game line) per player
        self.started = time.monotonic()
        self.stopping = False

    def elapsed(self):
        return time.monotonic() - self.started

    def fail(self, text):
        self.failures.append(text)
        say("FAIL: " + text)

    # --- processes ---------------------------------------------------------------------------

    def start_server(self):
        log = open(os.path.join(self.work, f"server-{len(self.server_lives) + 1}.log"), "w")
        self.server = subprocess.Popen(
            [self.server_binary, "--cipher-file", self.cipher, "--data-dir",
             os.path.join(self.work, "server"), "--port", str(self.port)],
            stdout=log, stderr=subprocess.STDOUT)
        self.server_lives.append([])
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            try:
                with urllib.request.urlopen(self.base + "ping", timeout=1):
                    return
            except OSError:
                time.sleep(0.1)
        raise SystemExit("[soak] the server did not answer within 30 s")

    def start_clients(self):
        for i in range(PLAYERS):
            out = open(os.path.join(self.work, f"player-{i + 1}.jsonl"), "w")
            err = open(os.path.join(self.work, f"player-{i + 1}.log"), "w")
            self.clients.append(subprocess.Popen(
                [self.client_binary, "--cipher-file", self.cipher, "--data-dir",
                 os.path.join(self.work, f"player-{i + 1}"), "--_server_urls", self.base,
                 "--_internetCheckUrl", self.base + "ping", "--headless", "--guest", "--mute",
                 "--autoplay", "1000000"], stdout=out, stderr=err))
            if i + 1 < PLAYERS:
                time.sleep(STAGGER_SECONDS)

    # --- checks ------------------------------------------------------------------------------

    def check_chips(self, when):
        t = self.ledger.totals()
        held = t["balances"] + t["pots"]
        made = t["credits"] + t["fees"]
        line = (f"{when}: accounts {t['balances']} + pots {t['pots']} = {held}; "
                f"credits {t['credits']} + fees {t['fees']} = {made}")
        if held != made:
            self.fail("chips do not balance, " + line)
        return line

    def read_games(self):
        for i in range(PLAYERS):
            path = os.path.join(self.work, f"player-{i + 1}.jsonl")
            with open(path) as f:
                lines = [json.loads(line) for line in f if line.strip()]
            for line in lines[len(self.games[i]):]:
                self.games[i].append((self.elapsed(), line))

    def sample(self):
        now = self.elapsed()
        mb = rss_mb(self.server.pid)
        if mb is not None:
            self.server_lives[-1].append((now, mb))
        for i, client in enumerate(self.clients):
            if client.poll() is not None:
                if not self.stopping and i not in self.ended:
                    self.ended.add(i)
                    self.fail(f"player {i + 1} ended early with status {client.returncode} "
                              f"(see player-{i + 1}.log)")
                continue
            mb = rss_mb(client.pid)
            if mb is not None:
                self.client_rss[i].append((now, mb))
        if self.server.poll() is not None and not self.stopping:
            self.fail(f"the server ended by itself with status {self.server.returncode}")
            self.start_server()
        self.read_games()

    def run_until(self, at):
        last_chips = self.elapsed()
        while self.elapsed() < at:
            time.sleep(SAMPLE_SECONDS)
            self.sample()
            if self.elapsed() - last_chips >= 60:
                say(self.check_chips(f"at {self.elapsed() / 60:.1f} min"))
                last_chips = self.elapsed()

    def kill_and_restart(self):
        pots = self.ledger.running_pots()
        before = self.ledger.last_entry()
        say(f"SIGKILL the server at {self.elapsed() / 60:.1f} min; running pots: "
            + (", ".join(f"{pot} {chips}" for pot, chips in pots) or "none"))
        self.server.send_signal(signal.SIGKILL)
        self.server.wait()
        self.check_chips("killed")
        self.start_server()
        self.killed_at = self.elapsed()
        # The server answers before it has opened its database and settled what the kill left.
        refunds = []
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            refunds = self.ledger.refunds_after(before)
            if {pot for pot, _ in pots} <= {pot for pot, _, _ in refunds}:
                break
            time.sleep(0.2)
        say("started again on the same data; " + self.check_chips("after the restart"))
        for pot, account, chips in refunds:
            say(f"  from the running pot {pot}, {chips} went back to {account}, who paid it in")
        refunded = {pot for pot, _, _ in refunds}
        for pot, chips in pots:
            if pot not in refunded:
                self.fail(f"the running pot {pot} ({chips}) was not settled after the restart")

    def stop(self):
        self.stopping = True
        for client in self.clients:
            if client.poll() is None:
                client.send_signal(signal.SIGTERM)
        for client in self.clients:
            try:
                client.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.fail("a player did not stop within 30 s of SIGTERM")
                client.kill()
                client.wait()
        self.read_games()
        self.server.send_signal(signal.SIGTERM)
        try:
            self.server.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.fail("the server did not stop within 30 s of SIGTERM")
            self.server.kill()
            self.server.wait()
        if self.server.returncode not in (0, -signal.SIGTERM):
            self.fail(f"the server stopped with status {self.server.returncode}")

    def check_hand_histories(self):
        folder = os.path.join(self.work, "server", "hands")
        revealed = aborted = 0
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            with open(os.path.join(folder, name)) as f:
                types = [json.loads(line).get("type") for line in f if line.strip()]
            if "reveal" in types:
                revealed += 1
            elif "aborted" in types:
                aborted += 1
            else:
                self.fail(f"the round {name} was left open")
        say(f"rounds: {revealed} played to the end, {aborted} aborted by the kill or the stop")
        if revealed == 0:
            self.fail("no round was played to the end")

    def check_players(self):
        for i in range(PLAYERS):
            before = [g for t, g in self.games[i] if t < self.killed_at]
            after = [g for t, g in self.games[i] if t >= self.killed_at]
            moves = sum(g.get("moves", 0) for _, g in self.games[i])
            say(f"player {i + 1}: {len(before)} games before the kill, {len(after)} after, "
                f"{moves} moves")
            if not after:
                self.fail(f"player {i + 1} finished no game after the restart")

    def report_memory(self):
        def describe(name, samples):
            if not samples:
                return
            kept = after_warm_up(samples)
            slope = slope_mb_per_hour(kept)
            first, last = kept[0][1], kept[-1][1]
            span = (kept[-1][0] - kept[0][0]) / 60
            rise = peak_rise_mb(kept)
            growing = slope is None or (slope > FLAT_MB_PER_HOUR and rise > PEAK_RISE_MB)
            verdict = "GROWING" if growing else "flat"
            text = "n/a" if slope is None else f"{slope:+.2f} MB/h"
            say(f"{name}: {first:.1f} -> {last:.1f} MB over {span:.1f} min after warm-up, "
                f"slope {text}, peaks {rise:+.1f} MB from first to last third ({verdict}), "
                f"peak {max(m for _, m in samples):.1f} MB")
            if verdict != "flat" and span >= 5:
                self.fail(f"{name}'s memory grows ({text})")

        for life, samples in enumerate(self.server_lives):
            describe(f"server life {life + 1}", samples)
        for i, samples in enumerate(self.client_rss):
            describe(f"player {i + 1}", samples)

    def run(self):
        say(f"{self.seconds / 60:g} minutes, {PLAYERS} players, port {self.port}, folder {self.work}")
        self.start_server()
        self.start_clients()
        self.killed_at = self.seconds / 2
        self.run_until(self.seconds / 2)
        self.kill_and_restart()
        self.run_until(self.seconds)
        self.stop()
        say(self.check_chips("after the final stop"))
        left = self.ledger.running_pots()
        if left:
            self.fail("pots still hold chips after the final stop: "
                      + ", ".join(f"{p} {c}" for p, c in left))
        self.check_hand_histories()
        self.check_players()
        self.report_memory()
        say(f"logs and data: {self.work}")
        if self.failures:
            say(f"{len(self.failures)} check(s) failed")
            return 1
        say("every check held")
        return 0


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    minutes = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    return Soak(sys.argv[1], minutes).run()


if __name__ == "__main__":
    sys.exit(main())
