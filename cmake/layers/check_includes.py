#!/usr/bin/env python3
"""Fails on an #include that climbs a layer or crosses to a layer the arrows do not allow.

The arrows live in layers.json beside this script. A file belongs to the layer whose folder is
the longest prefix of its path; so does every quoted include. A layer may include itself and
everything its arrows reach, directly or through other layers. A test-only layer (test helpers)
may be included only from test folders, and only by a layer that already reaches everything the
helper reaches. A source folder that no layer claims is an error too, so a new folder cannot
slip past the check.
"""

import argparse
import json
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp", ".inl"}
TEST_FOLDERS = {"tests", "fuzz", "bench"}


class Layers:
    def __init__(self, data):
        self.arrows = {name: list(spec.get("may_include", [])) for name, spec in data["layers"].items()}
        self.test_only = {name for name, spec in data["layers"].items() if spec.get("test_only")}
        self.ignored = list(data.get("ignored", []))
        for name, targets in self.arrows.items():
            for target in targets:
                if target not in self.arrows:
                    raise ValueError(f"layer {name} names an unknown layer {target}")
        self.reach = {name: self._reach(name) for name in self.arrows}

    def _reach(self, start):
        seen, stack = set(), list(self.arrows[start])
        while stack:
            layer = stack.pop()
            if layer in seen:
                continue
            seen.add(layer)
            stack.extend(self.arrows[layer])
        return seen

    def owner(self, path):
        best = None
        for name in self.arrows:
            if path == name or path.startswith(name + "/"):
                if best is None or len(name) > len(best):
                    best = name
        return best

    def allows(self, source, target, in_tests):
        if target == source or target in self.reach[source]:
            return True
        if target in self.test_only:
            helper_reach = self.reach[target]
            own = self.reach[source] | {source}
            return in_tests and helper_reach <= own | self.test_only
        return False


def sources(root, layers):
    for path in sorted(root.rglob("*")):
        if not path.is_file() or path.suffix not in SOURCE_SUFFIXES:
            continue
        relative = path.relative_to(root).as_posix()
        if any(relative == skip or relative.startswith(skip + "/") for skip in layers.ignored):
            continue
        yield relative, path


def violations(root, layers):
    found = []
    for relative, path in sources(root, layers):
        source = layers.owner(relative)
        if source is None:
            found.append(f"{relative}: in no layer (add its folder to layers.json)")
            continue
        in_tests = bool(TEST_FOLDERS & set(Path(relative).parts[:-1]))
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            included = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            if not (root / included).exists():
                # Relative to the including file, generated, or missing: the compiler's business.
                continue
            target = layers.owner(included)
            if target is None:
                found.append(f"{relative}:{line}: includes {included}, which is in no layer")
            elif not layers.allows(source, target, in_tests):
                found.append(f"{relative}:{line}: {source} may not include {target} ({included})")
    return found


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=Path, help="the source tree to check")
    parser.add_argument("--layers", type=Path, default=Path(__file__).with_name("layers.json"))
    args = parser.parse_args(argv)
    layers = Layers(json.loads(args.layers.read_text(encoding="utf-8")))
    found = violations(args.root.resolve(), layers)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the layer arrows", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
