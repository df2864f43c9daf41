#!/usr/bin/env python3
"""Shows how the folders under src/ depend on each other.

  scripts/layers.py                      which folders each folder's files include
  scripts/layers.py --rebuilds BUILD H…  how many translation units a change to
                                         each header H (a path under src/) would
                                         recompile, read from BUILD's dependency files
"""
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    return path.split("/", 1)[0] if "/" in path else "."


def include_table():
    uses = {}
    for dirpath, _, files in os.walk(SRC):
        for name in files:
            if not name.endswith((".h", ".cpp", ".def")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, SRC)
            with open(path, encoding="utf-8", errors="replace") as f:
                included = INCLUDE.findall(f.read())
            mine = folder_of(rel)
            for inc in included:
                other = folder_of(inc)
                if other != mine and os.path.exists(os.path.join(SRC, inc)):
                    uses.setdefault(mine, set()).add(other)
            uses.setdefault(mine, set())
    width = max(len(k) for k in uses)
    for folder in sorted(uses):
        print(f"{folder:<{width}}  includes  {' '.join(sorted(uses[folder])) or '-'}")
    pairs = sum(len(v) for v in uses.values())
    print(f"\n{len(uses)} folders, {pairs} folder-to-folder includes")


def rebuilds(build, headers):
    # Only the objects the current build makes: a removed source leaves its
    # dependency file behind.
    listed = os.path.join(build, "compile_commands.json")
    if not os.path.exists(listed):
        sys.exit(f"no compile_commands.json under {build}: configure it with CMAKE_EXPORT_COMPILE_COMMANDS")
    units = []
    with open(listed, encoding="utf-8") as f:
        for entry in json.load(f):
            obj = re.search(r"\s-o\s+(\S+)", entry["command"]).group(1)
            depfile = os.path.join(entry["directory"], obj + ".d")
            if os.path.exists(depfile):
                with open(depfile, encoding="utf-8", errors="replace") as d:
                    units.append((os.path.relpath(entry["file"], ROOT), d.read()))
    if not units:
        sys.exit(f"no dependency files under {build}: build it first")
    print(f"{len(units)} translation units in {build}")
    for header in headers:
        target = os.path.realpath(os.path.join(SRC, header))
        hit = [u for u, deps in units if target in deps or os.path.join("src", header) in deps]
        folders = {}
        for u in hit:
            top = u.split("/", 1)[0]
            folders[top] = folders.get(top, 0) + 1
        detail = ", ".join(f"{n} in {t}" for t, n in sorted(folders.items()))
        print(f"{header}: {len(hit)} ({detail})")


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "--rebuilds":
        rebuilds(sys.argv[2], sys.argv[3:])
    else:
        include_table()
