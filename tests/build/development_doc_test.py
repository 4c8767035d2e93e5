#!/usr/bin/env python3
"""development_doc.py on a small checkout of its own: the document that names
everything passes; one that lacks any preset, label, option or script, or
names one that is not there, fails and names it.

Usage: development_doc_test.py
"""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import development_doc  # noqa: E402

FILES = {
    "CMakePresets.json": json.dumps({
        "version": 6,
        "configurePresets": [{"name": "base", "hidden": True},
                             {"name": "native", "inherits": "base"}],
        "buildPresets": [{"name": "native", "configurePreset": "native"}],
        "testPresets": [{"name": "checks", "configurePreset": "native"}],
        "workflowPresets": [{"name": "loop", "steps": []}],
    }),
    "CMakeLists.txt": 'option(ZVSW_FIRST "one" OFF)\n'
                      'set(ZVSW_SECOND "" CACHE PATH\n    "two (a path)")\n'
                      'set(ZVSW_PLAIN_VARIABLE ON)\n'
                      '# option(ZVSW_IN_A_COMMENT "no" OFF)\n',
    "cmake/settings.cmake": 'set(ZVSW_THIRD 3 CACHE STRING "three")\n',
    "tests/CMakeLists.txt": "zvsw_label_tests(unit a_test)\n"
                            "zvsw_gtest_cases(program_tests LABELS program RUN_SERIAL)\n"
                            "# zvsw_label_tests(commented b_test)\n",
    "tests/testing.cmake": "set(ZVSW_PLACE_LABEL emulated)\n"
                           'set(properties "LABELS \\"${labels}\\"")\n',
    "fuzz/CMakeLists.txt": "set_tests_properties(a_fuzzer PROPERTIES LABELS fuzz)\n",
    "tools/release": "#!/bin/sh\n",
    "tools/wine-run": "#!/bin/sh\n",
}

DOC = """# Developing

| Preset | Build |
|---|---|
| `native` | the native build; `checks` below is a test preset |
| `checks` | its tests |
| `loop` | the workflow |

| Label | Tests |
|---|---|
| `unit` | beside the code |
| `program`, `fuzz` | the tool, the fuzzers |
| `emulated` | under an emulator |

| Option | Meaning |
|---|---|
| `ZVSW_FIRST`, `ZVSW_SECOND` | one, two |
| `ZVSW_THIRD` | three |

| Script | What it does |
|---|---|
| `tools/release` | releases |
| `tools/wine-run` | wine |
"""


class DevelopmentDocTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.source = self.scratch.name
        for name, text in FILES.items():
            path = os.path.join(self.source, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

    def tearDown(self):
        self.scratch.cleanup()

    def test_a_document_naming_everything_passes(self):
        self.assertEqual(development_doc.problems(DOC, self.source), [])

    def test_each_missing_name_is_reported(self):
        # (the row that goes, the kind and the name reported as missing)
        cases = [
            ("| `checks` | its tests |\n", "preset", "checks"),
            ("| `loop` | the workflow |\n", "preset", "loop"),
            ("| `emulated` | under an emulator |\n", "label", "emulated"),
            ("| `program`, `fuzz` | the tool, the fuzzers |\n", "label", "fuzz"),
            ("| `ZVSW_THIRD` | three |\n", "option", "ZVSW_THIRD"),
            ("| `tools/wine-run` | wine |\n", "script", "wine-run"),
        ]
        for row, kind, name in cases:
            with self.subTest(name=name):
                self.assertIn(row, DOC)
                found = development_doc.problems(DOC.replace(row, ""), self.source)
                self.assertTrue(any(p.endswith("lacks the %s %s" % (kind, name)) for p in found),
                                found)

    def test_a_name_of_nothing_is_reported(self):
        cases = [
            ("| `native` |", "| `native`, `gone` |", "gone"),
            ("| `unit` |", "| `unit`, `slow` |", "slow"),
            ("| `ZVSW_THIRD` |", "| `ZVSW_THIRD`, `ZVSW_PLAIN_VARIABLE` |", "ZVSW_PLAIN_VARIABLE"),
            ("| `ZVSW_THIRD` |", "| `ZVSW_THIRD`, `ZVSW_IN_A_COMMENT` |", "ZVSW_IN_A_COMMENT"),
            ("| `tools/release` |", "| `tools/release`, `tools/publish` |", "publish"),
            ("| `unit` |", "| `unit`, `commented` |", "commented"),
        ]
        for old, new, name in cases:
            with self.subTest(name=name):
                found = development_doc.problems(DOC.replace(old, new), self.source)
                self.assertEqual(len(found), 1, found)
                self.assertIn(" names %s, which is no " % name, found[0])

    def test_a_table_that_is_gone_is_reported(self):
        doc = DOC.replace("| Script | What it does |", "Scripts:")
        self.assertIn("no table whose first column is headed Script",
                      development_doc.problems(doc, self.source))

    def test_a_new_thing_of_the_checkout_is_reported(self):
        with open(self._new_file("tools/publish"), "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n")
        with open(self._new_file("bench/CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write('option(ZVSW_BENCH_SOMETHING "new" OFF)\n'
                    'set_tests_properties(b PROPERTIES LABELS "timing")\n')
        found = development_doc.problems(DOC, self.source)
        self.assertEqual(sorted(found), [
            "the Label table lacks the label timing",
            "the Option table lacks the option ZVSW_BENCH_SOMETHING",
            "the Script table lacks the script publish",
        ])

    def _new_file(self, name):
        path = os.path.join(self.source, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path


if __name__ == "__main__":
    unittest.main(verbosity=2)
