#!/usr/bin/env python3
"""Fails when a C++ file of the tree does not follow .clang-format.

Run by the tests; `./corvanta format` rewrites the files in place instead.
"""

import argparse
import shutil
import subprocess
import sys
from pathlib import Path

SUFFIXES = {".cpp", ".hpp", ".h", ".cc"}
SKIPPED = {"build", ".git", "node_modules"}


def sources(root):
    for path in sorted(root.rglob("*")):
        if path.suffix in SUFFIXES and path.is_file():
            if not SKIPPED.intersection(path.relative_to(root).parts):
                yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", type=Path)
    parser.add_argument("--fix", action="store_true", help="rewrite the files in place")
    args = parser.parse_args()
    tool = shutil.which("clang-format-14") or shutil.which("clang-format")
    if tool is None:
        print("clang-format is not installed (Debian package clang-format-14)", file=sys.stderr)
        return 2
    files = [str(path) for path in sources(args.root.resolve())]
    mode = ["-i"] if args.fix else ["--dry-run", "--Werror"]
    failed = False
    for start in range(0, len(files), 200):
        batch = files[start:start + 200]
        failed |= subprocess.run([tool, *mode, *batch]).returncode != 0
    if failed and not args.fix:
        print("some files do not follow .clang-format; run ./corvanta format", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
