#!/usr/bin/env python3
"""The level table as the build reads it: every valid row is read whatever
its spacing, and a row it cannot read, a number out of order, a row without
its script or a script without its row stops the configure step naming the
level.

    python3 tests/game/level_table_test.py
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LEVELS_CMAKE = os.path.join(ROOT, "game", "levels.cmake")

DRIVER = """
cmake_minimum_required(VERSION 3.16)
include(${LEVELS_CMAKE})
doctor_read_levels()
doctor_level_scripts(${SCRIPTS} literals)
message(STATUS "levels: ${DOCTOR_LEVEL_NUMBERS} | ${DOCTOR_LEVEL_CLASSES} | ${DOCTOR_LEVEL_ENDINGS}")
"""

TWO = "1\tLevelScreen1\tlevelscreen_L1.png\tpopup\n2\tLevelScreen2\tlevelscreen_L2.png\topen\n"


class LevelTable(unittest.TestCase):
    def configure(self, table, scripts=(1, 2)):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "levels.tsv"), "w") as f:
                f.write(table)
            for n in scripts:
                with open(os.path.join(d, f"level{n}.script"), "w") as f:
                    f.write(f"# level {n}\nwait 1\n")
            driver = os.path.join(d, "driver.cmake")
            with open(driver, "w") as f:
                f.write(DRIVER)
            r = subprocess.run(["cmake", f"-DLEVELS_CMAKE={LEVELS_CMAKE}", f"-DSCRIPTS={d}",
                                f"-DDOCTOR_LEVELS_TABLE={d}/levels.tsv", "-P", driver],
                               capture_output=True, text=True)
            return r.returncode, r.stdout + r.stderr

    def test_rows_in_any_spacing_are_read(self):
        for name, table in [
            ("tabs", TWO),
            ("spaces and a comment", "# the levels\n\n 1  LevelScreen1 levelscreen_L1.png   popup\n"
                                     "2 LevelScreen2\t levelscreen_L2.png open  \n"),
            ("leading zeros", "01\tLevelScreen1\tlevelscreen_L1.png\tpopup\n002 LevelScreen2 levelscreen_L2.png open\n"),
            ("Windows line ends", TWO.replace("\n", "\r\n")),
        ]:
            with self.subTest(name):
                code, out = self.configure(table)
                self.assertEqual(code, 0, out)
                self.assertIn("levels: 1;2 | LevelScreen1;LevelScreen2 | popup;open", out)

    def test_what_stops_the_configure_step(self):
        for name, table, scripts, says in [
            ("a row it cannot read", TWO + "3 LevelScreen3 levelscreen_L3.png\n", (1, 2, 3),
             "cannot read the row \"3 LevelScreen3 levelscreen_L3.png\""),
            ("a number out of order", TWO + "4\tLevelScreen4\tlevelscreen_L4.png\topen\n", (1, 2, 4),
             "level 4 where level 3 was expected"),
            ("a row without its script", TWO, (1,), "level 2 is in"),
            ("a script without its row", TWO, (1, 2, 3), "the script of level 3"),
            ("no rows", "# nothing\n", (), "holds no level"),
        ]:
            with self.subTest(name):
                code, out = self.configure(table, scripts)
                self.assertNotEqual(code, 0, out)
                self.assertIn(says, re.sub(r"\s+", " ", out))


if __name__ == "__main__":
    unittest.main()
