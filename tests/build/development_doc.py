#!/usr/bin/env python3
"""Checks that doc/development.md's tables name what the checkout has.

doc/development.md keeps four tables whose first column names things of the
checkout; each must name every one of them, and nothing else:
  | Preset |  every preset of CMakePresets.json that is not hidden:
              configure, build, test and workflow presets
  | Label |   every test label: the kinds given to zvsw_label_tests and to
              zvsw_gtest_cases (LABELS), the labels set_tests_properties
              gives, and the places of tests/testing.cmake (ZVSW_PLACE_LABEL)
  | Option |  every cache variable of the project's CMake files whose name
              starts with ZVSW_: option() and set(... CACHE ...)
  | Script |  every file of tools/
A first column may name several, each between backquotes.

Usage: development_doc.py DOC SOURCE_DIRECTORY
"""
import json
import os
import re
import sys

# Where the project's own CMake files are (the build directories are not).
CMAKE_PLACES = ["CMakeLists.txt", "cmake", "src", "tests", "packaging", "fuzz", "bench"]
TABLES = {"preset": "Preset", "label": "Label", "option": "Option", "script": "Script"}


def cmake_files(source):
    for place in CMAKE_PLACES:
        path = os.path.join(source, place)
        if os.path.isfile(path):
            yield path
        for root, _, files in os.walk(path):
            for name in sorted(files):
                if name == "CMakeLists.txt" or name.endswith(".cmake"):
                    yield os.path.join(root, name)


def without_comments(text):
    return "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("#"))


def presets(source):
    with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as f:
        document = json.load(f)
    kinds = ["configurePresets", "buildPresets", "testPresets", "workflowPresets"]
    return {p["name"] for kind in kinds for p in document.get(kind, []) if not p.get("hidden")}


LABEL_PATTERNS = [
    re.compile(r"zvsw_label_tests\(\s*([a-z][a-z0-9_-]*)"),
    re.compile(r"\bLABELS\s+\"?([a-z][a-z0-9_-]*)"),
    re.compile(r"set\(\s*ZVSW_PLACE_LABEL\s+([a-z][a-z0-9_-]*)\s*\)"),
]
OPTION_PATTERNS = [
    re.compile(r"\boption\(\s*(ZVSW_\w+)"),
    re.compile(r"\bset\(\s*(ZVSW_\w+)\s[^)]*?\bCACHE\b"),
]


def found(source, patterns):
    names = set()
    for path in cmake_files(source):
        with open(path, encoding="utf-8") as f:
            text = without_comments(f.read())
        for pattern in patterns:
            names.update(pattern.findall(text))
    return names


def scripts(source):
    tools = os.path.join(source, "tools")
    return {name for name in os.listdir(tools) if os.path.isfile(os.path.join(tools, name))}


def tables(doc):
    """The names in the first column of each table, by its first header."""
    named = {}
    lines = doc.splitlines()
    for i, line in enumerate(lines):
        header = re.match(r"^\|\s*([^|]+?)\s*\|", line)
        if not header or i + 1 >= len(lines) or not re.match(r"^\|[-| :]+\|$", lines[i + 1]):
            continue
        names = set()
        for row in lines[i + 2:]:
            if not row.startswith("|"):
                break
            first = row.split("|")[1]
            for name in re.findall(r"`([^`]+)`", first):
                names.add(name[len("tools/"):] if name.startswith("tools/") else name)
        named.setdefault(header.group(1), set()).update(names)
    return named


def problems(doc, source):
    have = {
        "preset": presets(source),
        "label": found(source, LABEL_PATTERNS),
        "option": found(source, OPTION_PATTERNS),
        "script": scripts(source),
    }
    named = tables(doc)
    result = []
    for kind, header in TABLES.items():
        if header not in named:
            result.append("no table whose first column is headed %s" % header)
            continue
        for name in sorted(have[kind] - named[header]):
            result.append("the %s table lacks the %s %s" % (header, kind, name))
        for name in sorted(named[header] - have[kind]):
            result.append("the %s table names %s, which is no %s of the checkout" % (header, name, kind))
    return result


def main():
    doc_path, source = sys.argv[1:]
    with open(doc_path, encoding="utf-8") as f:
        found_problems = problems(f.read(), source)
    for problem in found_problems:
        print("%s: %s" % (doc_path, problem))
    if not found_problems:
        print("%s names every preset, test label, ZVSW_ cache option and tool" % doc_path)
    return 1 if found_problems else 0


if __name__ == "__main__":
    sys.exit(main())
