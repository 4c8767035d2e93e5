#!/usr/bin/env python3
"""Checks every #include of src/ against the plan of the folders.

Each folder of src/ is a library that may include, besides its own files,
only the folders its CMakeLists.txt names under USES; src/main.cpp those the
top CMakeLists.txt names. CMake writes these lists to folder_plan.txt, one
line a folder ("config:header files number ground"). Fails, naming the file,
the line and the rule, on
  - an include of a folder that the including folder does not name, above it
    or beside it (tests beside the code count as their folder's files);
  - a folder that names one it never includes, or names itself;
  - a loop of includes among the files of src/, in one folder or across;
  - a loop among the folders' lists;
  - doc/development.md when its drawing of the plan differs from the plan.

Usage: include_rules.py PLAN SOURCE_DIRECTORY
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
DRAWING_START = "<!-- the folder plan: checked against the CMake lists -->"


def read_plan(path):
    plan = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            folder, _, uses = line.partition(":")
            plan[folder] = uses.split()
    return plan


def folder_of(relative):
    """The folder a file of src/ belongs to: main for src/main.cpp."""
    parts = relative.split("/")
    return parts[0] if len(parts) > 1 else os.path.splitext(parts[0])[0]


def named(uses):
    return "names " + ", ".join(uses) if uses else "names no folder"


def find_loop(graph):
    """A loop of the directed graph as a list of its nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(graph.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                loop = visit(target)
                if loop:
                    return loop
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            loop = visit(node)
            if loop:
                return loop
    return None


def main():
    plan_path, source = sys.argv[1:3]
    plan = read_plan(plan_path)
    src = os.path.join(source, "src")
    faults = []
    files = {}
    for root, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(root, name)
                files[os.path.relpath(path, src).replace(os.sep, "/")] = path

    for folder in sorted(plan):
        if folder != "main" and not os.path.isdir(os.path.join(src, folder)):
            faults.append(f"folder_plan.txt: {folder} is no folder of src/")

    includes = {}  # file of src/ -> files of src/ it includes
    used = {folder: set() for folder in plan}
    for relative, path in sorted(files.items()):
        folder = folder_of(relative)
        if folder not in plan:
            faults.append(f"src/{relative}: its folder {folder}/ has no library (zvsw_library)")
            continue
        includes[relative] = set()
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                place = f"src/{relative}:{number}"
                if target.startswith("support/") and relative.endswith("_test.cpp"):
                    continue  # the tests' own helpers, tests/support/
                if target not in files:
                    faults.append(f'{place}: #include "{target}" names no file of src/')
                    continue
                includes[relative].add(target)
                other = folder_of(target)
                if other == folder:
                    continue
                used[folder].add(other)
                if other not in plan[folder]:
                    faults.append(
                        f'{place}: #include "{target}": {folder}/ may not use {other}/; '
                        f"its CMakeLists.txt {named(plan[folder])}")

    for folder, uses in sorted(plan.items()):
        for other in uses:
            if other == folder:
                faults.append(f"{folder}: its CMakeLists.txt names the folder itself")
            elif other not in used[folder]:
                faults.append(f"{folder}: its CMakeLists.txt names {other}/, "
                              f"but no file of {folder}/ includes one of {other}/")

    loop = find_loop(includes)
    if loop:
        faults.append("include loop: " + " -> ".join(f"src/{f}" for f in loop))
    loop = find_loop({folder: set(uses) for folder, uses in plan.items()})
    if loop:
        faults.append("the folders' lists make a loop: " + " -> ".join(loop))

    drawing = read_drawing(os.path.join(source, "doc", "development.md"))
    if drawing is None:
        faults.append(f"doc/development.md: no drawing of the plan after {DRAWING_START}")
    elif drawing != plan:
        faults.append("doc/development.md: the drawing of the plan differs from the CMake lists; "
                      "it should read:\n" + drawn(plan))

    if faults:
        print("\n".join(faults))
        return 1
    print(f"{len(includes)} files of src/ include only what their folders name; "
          f"no loop; {len(plan)} folders drawn as built")
    return 0


def drawn(plan):
    """The plan as doc/development.md draws it, from the bottom up: each folder
    below every folder that uses it."""
    depth = {}

    def depth_of(folder):
        if folder not in depth:
            depth[folder] = 0  # a loop is reported on its own
            depth[folder] = 1 + max((depth_of(u) for u in plan.get(folder, ())), default=-1)
        return depth[folder]

    width = max(len(folder) for folder in plan) + 2
    lines = []
    for folder in sorted(plan, key=lambda f: (depth_of(f), f)):
        uses = plan[folder]
        lines.append(f"    {folder:<{width}}" + (" ".join(uses) if uses else "(nothing)"))
    return "\n".join(lines)


def read_drawing(path):
    """The plan drawn in the document: the indented lines after its marker."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find(DRAWING_START)
    if start < 0:
        return None
    plan = {}
    for line in text[start + len(DRAWING_START):].lstrip("\n").splitlines():
        if not line.startswith("    "):
            break
        words = line.split()
        if len(words) < 2:
            return None
        plan[words[0]] = [] if words[1:] == ["(nothing)"] else words[1:]
    return plan


if __name__ == "__main__":
    sys.exit(main())
