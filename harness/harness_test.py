#!/usr/bin/env python3
"""Tests of the harness's own logic: the reader of the resource scripts, the
prefix copy, and the counting of results. Ends with 'N passed, M failed'.

    python3 harness/harness_test.py
"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import facts, release, results, wine  # noqa: E402

SCRIPT = r'''// A script as windres reads it.
STRINGTABLE
BEGIN
  IDS_TITLE "Keywright (Version Française)"
  IDS_QUOTE "Say ""hi""\tthen\\go"
  IDS_VERSION "Keywright, version " KW_VERSION_SHORT "."
  IDS_EMPTY ""
END

IDM_MENU_FR MENU
BEGIN
  POPUP "&Fichier"
  BEGIN
    MENUITEM "&Ouvrir...\tCtrl+O", IDM_OPEN
    MENUITEM SEPARATOR
    MENUITEM "Q&uitter", IDM_EXIT
  END
  POPUP "&Affichage"
  BEGIN
    POPUP "&Langue"
    BEGIN
      MENUITEM "Anglais", IDM_ENGLISH
    END
    MENUITEM "&Barre d'état", IDM_VIEW_STATUSBAR
  END
END
'''

ACCELERATORS = '''IDA_ACCELERATORS ACCELERATORS
BEGIN
  "?", IDM_ABOUT, ASCII, ALT
  "O", IDM_OPEN, VIRTKEY, CONTROL
  VK_F6, IDM_START_TEST, VIRTKEY
  "P", IDM_PROGRESS, VIRTKEY, CONTROL, SHIFT
END
'''


class ResourceScripts(unittest.TestCase):
    def test_strings_unquote_join_and_expand(self):
        table = facts.parse_strings(SCRIPT, {"KW_VERSION_SHORT": "1.4"})
        self.assertEqual(table, {"IDS_TITLE": "Keywright (Version Française)",
                                 "IDS_QUOTE": 'Say "hi"\tthen\\go',
                                 "IDS_VERSION": "Keywright, version 1.4.",
                                 "IDS_EMPTY": ""})

    def test_menu_keeps_nesting_and_order_without_separators(self):
        menu = facts.parse_menu(SCRIPT)
        self.assertEqual([p.text for p in menu], ["&Fichier", "&Affichage"])
        self.assertEqual(menu[0].items, [facts.MenuItem("&Ouvrir...\tCtrl+O", "IDM_OPEN"),
                                         facts.MenuItem("Q&uitter", "IDM_EXIT")])
        inner, item = menu[1].items
        self.assertEqual(inner, facts.Popup("&Langue", [facts.MenuItem("Anglais", "IDM_ENGLISH")]))
        self.assertEqual(item, facts.MenuItem("&Barre d'état", "IDM_VIEW_STATUSBAR"))

    def test_shortcuts_as_a_menu_shows_them(self):
        table = facts.parse_accelerators(ACCELERATORS)
        for command, shown in (("IDM_ABOUT", "Alt+?"), ("IDM_OPEN", "Ctrl+O"), ("IDM_START_TEST", "F6"),
                               ("IDM_PROGRESS", "Ctrl+Shift+P"), ("IDM_EXIT", None)):
            self.assertEqual(facts.shortcut(command, table), shown, command)

    def test_every_language_has_its_tables(self):
        # The shipped scripts: each language's menu names the same commands,
        # and the hand letter sets split its letters without overlap.
        def commands(items):
            return [c for i in items for c in (commands(i.items) if isinstance(i, facts.Popup) else [i.command])]
        first = commands(facts.menu(facts.codes()[0]))
        for code in facts.codes():
            self.assertEqual(commands(facts.menu(code)), first, code)
            left, right = facts.hand_letters(code)
            self.assertTrue(left and right and not set(left) & set(right), code)


class PrefixCopy(unittest.TestCase):
    def test_program_files_shared_and_the_rest_copied(self):
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "template")
            os.makedirs(os.path.join(src, "drive_c", "windows", "system32"))
            os.makedirs(os.path.join(src, "dosdevices"))
            dll = os.path.join(src, "drive_c", "windows", "system32", "USER32.DLL")
            reg = os.path.join(src, "system.reg")
            for path, data in ((dll, b"MZ"), (reg, b"WINE REGISTRY")):
                with open(path, "wb") as f:
                    f.write(data)
            os.symlink("../drive_c", os.path.join(src, "dosdevices", "c:"))
            dst = os.path.join(tmp, "run", "prefix")
            wine.copy_prefix(src, dst)
            self.assertEqual(os.stat(dll).st_ino,
                             os.stat(os.path.join(dst, "drive_c", "windows", "system32", "USER32.DLL")).st_ino)
            self.assertNotEqual(os.stat(reg).st_ino, os.stat(os.path.join(dst, "system.reg")).st_ino)
            self.assertEqual(os.readlink(os.path.join(dst, "dosdevices", "c:")), "../drive_c")
            # A registry written in the copy leaves the template's alone.
            with open(os.path.join(dst, "system.reg"), "ab") as f:
                f.write(b"\nchanged")
            with open(reg, "rb") as f:
                self.assertEqual(f.read(), b"WINE REGISTRY")


JUNIT = '''<?xml version="1.0"?>
<testsuites>
  <testsuite name="a">
    <testcase name="passes"/>
    <testcase name="fails"><failure message="x"/></testcase>
    <testcase name="errs"><error message="y"/></testcase>
    <testcase name="skipped"><skipped/></testcase>
    <testcase name="disabled" status="notrun"/>
    <testcase name="also passes" status="run" result="completed"/>
  </testsuite>
</testsuites>
'''


class Counting(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def file(self, name, text):
        path = os.path.join(self.tmp.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def quiet(self, fn, *args):
        with contextlib.redirect_stdout(io.StringIO()) as out:
            value = fn(*args)
        return value, out.getvalue()

    def test_junit_cases(self):
        self.assertEqual(results.xml_counts(self.file("r.xml", JUNIT)), (2, 2, 2))

    def test_closing_line_is_the_last_one(self):
        path = self.file("out.txt", "3 passed, 0 failed\nnoise\n5 passed, 1 failed\n  7 passed, 0 failed\n")
        self.assertEqual(results.closing_line(path), (5, 1))
        self.assertIsNone(results.closing_line(self.file("none.txt", "all good\n")))

    def test_missing_or_empty_results_do_not_pass(self):
        run = results.Run()
        for path in (os.path.join(self.tmp.name, "absent.xml"), self.file("empty.xml", "")):
            ok, out = self.quiet(run.count_xml, path, "layer")
            self.assertFalse(ok)
            self.assertIn("no results file", out)
        self.assertEqual((run.passed, run.failed), (0, 0))

    def test_a_layer_that_fails_without_a_failed_test_counts_one(self):
        run = results.Run()

        def crashes():
            raise RuntimeError("boom")

        with contextlib.redirect_stderr(io.StringIO()):
            for name, fn in (("fails", lambda: False), ("crashes", crashes), ("passes", lambda: run.add(4, 0) or True),
                             ("fails with tests", lambda: run.add(1, 2) and False)):
                self.quiet(run.layer, name, fn)
        self.assertEqual((run.passed, run.failed), (5, 4))
        self.assertEqual(run.failures, ["fails", "crashes", "fails with tests"])
        ok, out = self.quiet(run.summary)
        self.assertFalse(ok)
        self.assertIn("failed layers: fails crashes fails with tests\ntotal: 5 passed, 4 failed\n", out)


class ReleaseTest(unittest.TestCase):
    CHANGELOG = ("# Changes\n\nText before the first section.\n\n"
                 "## 1.5.0 (2027-02-01)\n\n- Newest change,\n  continued on a second line.\n- Another.\n\n"
                 "## 1.4.0 (2026-12-17)\n\n- First release.\n")

    def test_changelog_sections(self):
        self.assertEqual(release.changelog_section(self.CHANGELOG, "1.5.0"),
                         ("2027-02-01", ["Newest change, continued on a second line.", "Another."]))
        self.assertEqual(release.changelog_section(self.CHANGELOG, "1.4.0"), ("2026-12-17", ["First release."]))
        for text, version, says in ((self.CHANGELOG, "1.6.0", "no section for version 1.6.0"),
                                    ("## 1.5.0\n- x\n", "1.5.0", "does not read"),
                                    ("## 1.5.0 (2027-02-01)\nNo list.\n", "1.5.0", "lists no change")):
            with self.assertRaises(release.ReleaseError) as caught:
                release.changelog_section(text, version)
            self.assertIn(says, str(caught.exception))

    def test_the_repository_changelog_has_the_project_version(self):
        date, items = release.notes()
        self.assertRegex(date, r"^\d{4}-\d{2}-\d{2}$")
        self.assertTrue(items)

    def test_figures_go_into_the_one_element_of_their_id(self):
        page = '<td><span id="size">0</span> bytes</td><td class="sum" id="sha256">-</td>'
        page = release.put_figure(page, "size", "123")
        self.assertEqual(release.put_figure(page, "sha256", "ab"),
                         '<td><span id="size">123</span> bytes</td><td class="sum" id="sha256">ab</td>')
        for broken in ('<span id="size">1</span><span id="size">2</span>', "<p>no figure</p>"):
            with self.assertRaises(release.ReleaseError):
                release.put_figure(broken, "size", "1")

    def test_first_difference_names_the_offset(self):
        with tempfile.TemporaryDirectory() as folder:
            def put(name, data):
                path = os.path.join(folder, name)
                with open(path, "wb") as f:
                    f.write(data)
                return path
            a = put("a", b"MZ" + bytes(100))
            self.assertIsNone(release.first_difference(a, put("same", b"MZ" + bytes(100))))
            self.assertIn("byte 0x40", release.first_difference(a, put("b", b"MZ" + bytes(62) + b"\x01" + bytes(37))))
            self.assertIn("byte 0x66", release.first_difference(a, put("longer", b"MZ" + bytes(104))))


def main():
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]))
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
