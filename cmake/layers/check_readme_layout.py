#!/usr/bin/env python3
"""Fails when a folder of the tree is not named in the README's layout section.

The layout is the indented block under "## Layout": an entry is a line whose first word ends in
"/" (nested by two spaces a level), and the folders its description names ("dispatch/",
"tests/support/") are that entry's sub-folders. Folders called tests, fuzz or bench are named
once for all by the section's text.
"""

import argparse
import re
import sys
from pathlib import Path

GENERIC = {"tests", "fuzz", "bench"}
SKIPPED = {"build", ".git", "node_modules"}
ENTRY = re.compile(r"^    ( *)([\w.-]+/)(\s|$)")
NAMED = re.compile(r"(?<![\w./-])((?:[\w.-]+/)+)")
DESCRIPTION_COLUMN = 12


def layout_block(readme):
    lines, inside = [], False
    for line in readme.splitlines():
        if line.startswith("## "):
            inside = line.strip() == "## Layout"
            continue
        if inside:
            lines.append(line)
    return lines


def named_folders(readme):
    named, stack, current = set(), [], None
    for line in layout_block(readme):
        entry = ENTRY.match(line)
        if entry and len(entry.group(1)) + 4 < DESCRIPTION_COLUMN:
            level = len(entry.group(1)) // 2
            stack[level:] = [entry.group(2).rstrip("/")]
            current = "/".join(stack)
            named.add(current)
            text = line[entry.end(2):]
        elif current and line.startswith(" " * DESCRIPTION_COLUMN):
            text = line
        else:
            continue
        for match in NAMED.finditer(text):
            named.add(current + "/" + match.group(1).rstrip("/"))
    return named


def folders(root):
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if not path.is_dir() or SKIPPED & set(relative.parts):
            continue
        if any(part.startswith(".") and part != ".ci" for part in relative.parts):
            continue
        yield relative.as_posix()


def unnamed(root):
    named = named_folders((root / "README.md").read_text(encoding="utf-8"))
    missing = []
    for folder in folders(root):
        if folder in named or folder == ".ci":
            continue
        parts = folder.split("/")
        if parts[-1] in GENERIC and "/".join(parts[:-1]) in named | {""}:
            continue
        missing.append(folder)
    return missing


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=Path)
    args = parser.parse_args(argv)
    missing = unnamed(args.root.resolve())
    for folder in missing:
        print(f"{folder}/ is not named in the README's layout section")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
