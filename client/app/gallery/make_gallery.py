#!/usr/bin/env python3
"""Runs the client's scripted scenes of a test build and gathers their pictures into a gallery.

    make_gallery.py BUILD_DIR GALLERY_DIR [JOBS]

The scenes are the gtest suites named ...Gallery in the programs BUILD_DIR/test_programs.txt
lists (ctest leaves them out: they only draw), and the whole of each program listed there with
the word `pictures` (its cases match their pictures with stored references). All of them write
into BUILD_DIR/screenshots/.
Every PNG there is copied into GALLERY_DIR, and GALLERY_DIR/index.html shows them in a grid with
their names, grouped by the part of the game that drew them (the name's first word).
"""

import concurrent.futures
import html
import os
import shutil
import struct
import subprocess
import sys

GALLERY_FILTER = "--gtest_filter=*Gallery.*"

# The order the groups come in: the way a player meets them.
GROUP_ORDER = ["recorded", "session", "platform", "app", "tutorial", "lobby", "profile", "rewards", "social",
               "table", "autoplay", "result", "shuffle", "ads", "pages", "settings"]
GROUP_TITLES = {
    "recorded": "A session recorded from the development server, replayed",
    "session": "Start-up, sign-in and what every screen shows",
    "app": "The assembled game",
    "tutorial": "Tutorial",
    "lobby": "Dashboard, pop-ups and private tables",
    "table": "Table",
    "result": "Round and game results",
    "platform": "The assembled screens with adverts, bonuses and settings",
    "profile": "Profile and avatars",
    "autoplay": "The headless player's moves at the table",
    "shuffle": "The shuffle mark on a result",
    "rewards": "Rewards",
    "social": "Friends, chat, gifts and ranks",
    "ads": "Adverts",
    "pages": "Pages: feedback, more games, web pages, store prompts",
    "settings": "Settings",
}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


# The programs holding scenes, each with the filter that runs them: a program whose cases
# write pictures runs whole, any other only its ...Gallery suites.
def scene_runs(build):
    listing = os.path.join(build, "test_programs.txt")
    if not os.path.isfile(listing):
        return []
    runs = []
    with open(listing) as f:
        for line in f:
            words = line.split()
            if not words or not os.path.isfile(words[0]):
                continue
            program = words[0]
            if words[1:] == ["pictures"]:
                runs.append((program, "--gtest_filter=*"))
                continue
            listed = subprocess.run([program, "--gtest_list_tests", GALLERY_FILTER],
                                    capture_output=True, text=True, check=False)
            if any(line.startswith("  ") for line in listed.stdout.splitlines()):
                runs.append((program, GALLERY_FILTER))
    return runs


def run_scene(run):
    program, gtest_filter = run
    done = subprocess.run([program, gtest_filter], capture_output=True, text=True, check=False)
    return program, gtest_filter, done.returncode, done.stdout + done.stderr


# Runs every scene; returns what failed, one line each.
def run_scenes(build, jobs):
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for program, gtest_filter, status, output in pool.map(run_scene, scene_runs(build)):
            if status != 0:
                sys.stderr.write(output)
                failed.append(f"{os.path.basename(program)} {gtest_filter}: exit status {status}")
    return failed


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    build, target = sys.argv[1], sys.argv[2]
    jobs = int(sys.argv[3]) if len(sys.argv) == 4 else 3
    source = os.path.join(build, "screenshots")
    shutil.rmtree(source, ignore_errors=True)
    failed = run_scenes(build, jobs)
    for line in failed:
        print(f"[gallery] failed: {line}", file=sys.stderr)
    names = sorted(n for n in os.listdir(source) if n.endswith(".png")) if os.path.isdir(
        source) else []
    if not names:
        print(f"[gallery] no screenshots in {source}", file=sys.stderr)
        return 1
    os.makedirs(target, exist_ok=True)
    for old in os.listdir(target):  # a picture no scene draws any more goes
        if old.endswith(".png"):
            os.remove(os.path.join(target, old))
    groups = {}
    for name in names:
        shutil.copyfile(os.path.join(source, name), os.path.join(target, name))
        groups.setdefault(name.split("-", 1)[0], []).append(name)
    order = [g for g in GROUP_ORDER if g in groups] + sorted(g for g in groups
                                                              if g not in GROUP_ORDER)
    parts = [
        "<!doctype html>", "<html><head><meta charset='utf-8'><title>Corvanta Rummy gallery</title>",
        "<style>body{font-family:sans-serif;background:#20262b;color:#eee;margin:24px}"
        "h2{margin-top:32px}.grid{display:grid;grid-template-columns:repeat(auto-fill,"
        "minmax(330px,1fr));gap:16px}figure{margin:0;background:#2c343a;padding:8px;"
        "border-radius:6px}img{width:100%;display:block}figcaption{font-size:13px;"
        "margin-top:6px;word-break:break-all}a{color:inherit}</style></head><body>",
        f"<h1>Corvanta Rummy: every screen and pop-up ({len(names)} pictures)</h1>",
    ]
    if failed:
        parts.append("<p><b>Scenes that failed</b> (their pictures may be missing):</p><ul>")
        parts.extend(f"<li>{html.escape(line)}</li>" for line in failed)
        parts.append("</ul>")
    for group in order:
        parts.append(f"<h2>{html.escape(GROUP_TITLES.get(group, group))}</h2><div class='grid'>")
        for name in groups[group]:
            size = png_size(os.path.join(source, name))
            dims = f" ({size[0]}&times;{size[1]})" if size else ""
            label = html.escape(name[:-4])
            ref = html.escape(name, quote=True)
            parts.append(f"<figure><a href='{ref}'><img src='{ref}' alt='{label}' "
                         f"loading='lazy'></a><figcaption>{label}{dims}</figcaption></figure>")
        parts.append("</div>")
    parts.append("</body></html>")
    with open(os.path.join(target, "index.html"), "w") as f:
        f.write("\n".join(parts) + "\n")
    print(f"[gallery] {len(names)} pictures in {target}; open {os.path.join(target, 'index.html')}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
