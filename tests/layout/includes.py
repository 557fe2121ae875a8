#!/usr/bin/env python3
"""Fails on any include in src/ that points up: each folder is a library and may include only the folders
below it. The map is the layout's dependency graph; a folder may also include what those folders may."""
import pathlib
import re
import sys

BELOW = {
    "files": [],
    "ui": [],
    "tags": ["files"],
    "lengths": ["tags", "files"],
    "platform": ["files", "ui"],
    "media": ["lengths", "platform", "ui"],
    "mpris": ["tags", "platform", "files", "ui"],
    "tracklist": ["lengths", "platform", "ui"],
    "playback": ["tracklist", "lengths", "platform", "ui"],
    "timedplay": ["platform", "ui"],
    "albums": ["tracklist", "tags", "platform", "ui"],
    "app": ["albums", "timedplay", "playback", "tracklist", "media", "mpris", "lengths", "platform", "ui"],
}


def reachable(folder, seen=None):
    seen = set() if seen is None else seen
    for lower in BELOW[folder]:
        if lower not in seen:
            seen.add(lower)
            reachable(lower, seen)
    return seen


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src")
    include = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')
    faults = []
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    for unknown in sorted(folders - BELOW.keys()):
        faults.append(f"src/{unknown}/: a folder the layout does not place")
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in BELOW:
            continue
        allowed = reachable(folder) | {folder}
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = include.match(line)
            if match and match.group(1) in folders and match.group(1) not in allowed:
                faults.append(f"{path.relative_to(src.parent)}:{number}: {folder}/ includes {match.group(1)}/")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) pointing up" if faults else "every include points down")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
