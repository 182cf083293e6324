#!/usr/bin/env python3
"""Gathers the screenshots the client's scripted scenes wrote into a gallery folder.

    make_gallery.py SCREENSHOT_DIR GALLERY_DIR

Every PNG in SCREENSHOT_DIR is copied into GALLERY_DIR, and GALLERY_DIR/index.html shows them in
a grid with their names, grouped by the part of the game that drew them (the name's first word).
"""

import html
import os
import shutil
import struct
import sys

# The order the groups come in: the way a player meets them.
GROUP_ORDER = ["session", "platform", "app", "tutorial", "lobby", "profile", "rewards", "social",
               "table", "autoplay", "result", "shuffle", "ads", "pages", "settings"]
GROUP_TITLES = {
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


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    source, target = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(source) if n.endswith(".png")) if os.path.isdir(
        source) else []
    if not names:
        print(f"[gallery] no screenshots in {source}", file=sys.stderr)
        return 1
    os.makedirs(target, exist_ok=True)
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
