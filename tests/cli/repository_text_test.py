#!/usr/bin/env python3
"""A phone's repository texts through plugwright-cli: convert both ways, dump, import, check.

usage: repository_text_test.py [EMULATOR...] PLUGWRIGHT_CLI [SAMPLES_FOLDER]
The optional folder holds texts with the binary files the phone's own converter made of them
(<name>.txt beside <name>.cre, and <name>.crev2 for format version 2); each must convert to
them byte for byte.
"""
import json
import os
import struct
import sys
import unittest

import cli_test
from cli_test import document, item, run

SAMPLES = None
PAIRS = ["test_babababa", "pccenrep_test_00022222"]

TEXT = """cenrep
version 1
[owner]
0x12345
[defaultmeta]
0x10
0x100 0x1FF 0x20
[platsec]
cap_rd=alwayspass cap_wr=WriteDeviceData
[main]
# Vibration
# Whether the phone vibrates for calls.
0x10 int 1 0
0x11 real 2.5 0 cap_rd=alwayspass cap_wr=alwaysfail

# Greeting
0x12 string "Hello, \\"world\\"" 0
0x13 string8 'Grüße' 0
0x14 binary 0a0b0c 0
0x100 int -7
"""


def utf16(text):
    return b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le")


class RepositoryTextTest(cli_test.CliCase):
    def convert(self, *args, status=0):
        result = run("convert", *args)
        self.assertEqual(result.returncode, status, result.stderr)
        return result

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def test_text_converts_to_binary_and_back_to_the_same_bytes(self):
        text = self.write_bytes("1020506B.txt", utf16(TEXT))
        printed = self.convert(text).stdout.strip()
        binary = os.path.join(self.dir, "1020506B.cre")
        self.assertEqual(cli_test.host_path(printed), binary)
        first = self.read(binary)
        self.assertEqual(first[:20], struct.pack("<5I", 0x10000037, 0, 0x10202BE9, 0xCC776985, 20))
        self.assertEqual(first[20:25], b"\x01" + struct.pack("<I", 0x1020506B))
        back = os.path.join(self.dir, "back_1020506b.txt")
        self.convert(binary, "-o", back)
        written = self.read(back)
        self.assertTrue(written.startswith(b"\xff\xfe" + "cenrep\r\n".encode("utf-16-le")))
        again = os.path.join(self.dir, "again.cre")
        self.convert(back, "-o", again)
        self.assertEqual(self.read(again), first)

    def test_format_versions_and_the_protected_keyspace(self):
        text = self.write_bytes("10061087.txt", utf16(TEXT))
        for version in range(4):
            out = os.path.join(self.dir, "v%d.cre" % version)
            self.convert(text, "--format-version", str(version), "-o", out)
            dumped = json.loads(run("dump", out, "--json").stdout)
            self.assertEqual(dumped["version"], version)
            self.assertEqual("deletedKeys" in dumped, version >= 1)
            self.assertEqual("keyspaceType" in dumped, version >= 3)
        protected = self.write_bytes("10061088.txt", utf16(TEXT.replace(
            "version 1\n", "version 1\nprotected\n")))
        self.convert(protected)
        dumped = json.loads(run("dump", os.path.join(self.dir, "10061088.cre"), "--json").stdout)
        self.assertEqual((dumped["version"], dumped["keyspaceType"]), (3, 1))
        result = self.convert(protected, "--format-version", "1", "-o",
                              os.path.join(self.dir, "low.cre"), status=1)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "low.cre")))
        self.assertIn("protected", result.stderr)

    def test_the_repository_uid_comes_from_the_name_or_the_option(self):
        cases = [("keys_10202be9.TXT", [], 0x10202BE9),
                 ("anything.txt", ["--repository-uid", "0x101F876E"], 0x101F876E),
                 ("10202BE9.txt", ["--repository-uid", "20000001"], 0x20000001)]
        for name, options, uid in cases:
            with self.subTest(name):
                path = self.write_bytes(name, utf16(TEXT))
                dumped = json.loads(run("dump", path, "--json", *options).stdout)
                self.assertEqual(dumped["repositoryUid"], "0x%08X" % uid)
        nameless = self.write_bytes("settings.txt", utf16(TEXT))
        for command in (["dump"], ["import"], ["convert"]):
            result = run(*command, nameless)
            self.assertEqual(result.returncode, 2, command)
            self.assertIn("--repository-uid", result.stderr)
        self.assertEqual(run("dump", nameless, "--repository-uid", "xyz").returncode, 2)

    def test_refusals_name_the_line_and_write_nothing(self):
        cases = [
            (TEXT.replace("cap_wr=WriteDeviceData", "cap_wr=WriteDeviceDta"), 9,
             'unknown capability "WriteDeviceDta"'),
            (TEXT.replace("0x14 binary 0a0b0c", "0x14 binary 0a0g0c"), 19, ""),
            (TEXT + "0x10 int 2\n", 21, ""),
        ]
        for text, line, words in cases:
            with self.subTest(line=line):
                path = self.write_bytes("20000002.txt", utf16(text))
                result = run("convert", path)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)
                self.assertIn("20000002.txt line %d: " % line, result.stderr)
                self.assertIn(words, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.dir, "20000002.cre")))
                self.assertEqual(run("dump", path).stderr, result.stderr)

    def test_utf8_is_read_with_a_warning(self):
        binary = os.path.join(self.dir, "from_utf16.cre")
        self.convert(self.write_bytes("20000003.txt", utf16(TEXT)), "-o", binary)
        for name, data in [("a_20000003.txt", TEXT.encode("utf-8")),
                           ("b_20000003.txt", b"\xef\xbb\xbf" + TEXT.encode("utf-8"))]:
            with self.subTest(name):
                out = os.path.join(self.dir, name + ".cre")
                result = self.convert(self.write_bytes(name, data), "-o", out)
                self.assertIn("UTF-16LE", result.stderr)
                self.assertEqual(self.read(out), self.read(binary))

    def test_the_form_comes_from_the_content_and_the_input_is_never_overwritten(self):
        self.convert(self.write_bytes("20000004.txt", utf16(TEXT)), "-o",
                     os.path.join(self.dir, "binary.txt"))
        binary_named_txt = os.path.join(self.dir, "binary.txt")
        before = self.read(binary_named_txt)
        result = self.convert(binary_named_txt, status=2)
        self.assertIn("never overwrites", result.stderr)
        self.assertEqual(self.read(binary_named_txt), before)
        self.convert(binary_named_txt, "-o", os.path.join(self.dir, "text.cre"))
        self.assertTrue(self.read(os.path.join(self.dir, "text.cre")).startswith(b"\xff\xfe"))
        self.assertEqual(run("convert", binary_named_txt, "--format-version", "1", "-o",
                             os.path.join(self.dir, "x")).returncode, 2)

    def test_dump_shows_a_text_as_its_conversion(self):
        text = self.write_bytes("20000005.txt", utf16(TEXT))
        binary = os.path.join(self.dir, "20000005.cre")
        self.convert(text)
        for options in ([], ["--json"]):
            self.assertEqual(run("dump", text, *options).stdout,
                             run("dump", binary, *options).stdout)

    def test_import_takes_names_and_words_from_the_comments(self):
        text = self.write_bytes("20000006.txt", utf16(TEXT))
        result = run("import", text)
        self.assertEqual(result.returncode, 0, result.stderr)
        items = {i["key"]: i for i in json.loads(result.stdout)["items"]}
        self.assertEqual(items["0x00000010"]["name"], "Vibration")
        self.assertEqual(items["0x00000010"]["description"],
                         "Vibration\nWhether the phone vibrates for calls.\ninteger 1; "
                         "writing needs capabilities WriteDeviceData")
        self.assertEqual(items["0x00000011"]["name"], "Setting 0x00000011")
        self.assertEqual(items["0x00000011"]["description"],
                         "real 2.5; writing is always refused")
        self.assertEqual(items["0x00000012"]["name"], "Greeting")
        self.assertEqual(items["0x00000013"]["description"],
                         '8-bit text "Grüße"; writing needs capabilities WriteDeviceData')
        self.assertEqual(items["0x00000014"]["description"],
                         "binary data of 3 bytes, hex 0a0b0c; writing needs capabilities "
                         "WriteDeviceData")
        self.assertEqual({i["type"] for k, i in items.items() if k in (
            "0x00000012", "0x00000013", "0x00000014")}, {"254"})
        package = self.build(json.loads(result.stdout))
        checked = run("check", package, "--against", text)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertIn("writing needs capabilities WriteDeviceData", checked.stdout)

    def test_check_against_a_text_finds_what_a_binary_finds(self):
        text = self.write_bytes("101F876E.txt", utf16(TEXT.replace("0x10 int 1", "1 int 5")))
        binary = os.path.join(self.dir, "101F876E.cre")
        self.convert(text)
        package = self.build(document([item("a", key="1", maximum="4"), item("b", key="2")]))
        against_text = run("check", package, "--against", text)
        self.assertEqual(against_text.returncode, 1)
        self.assertIn("the phone holds 5, outside the item's bounds 0 to 4", against_text.stdout)
        self.assertEqual(against_text.stdout, run("check", package, "--against", binary).stdout)

    def test_the_phone_converters_pairs_convert_byte_for_byte(self):
        if not SAMPLES:
            self.skipTest("no folder of the phone converter's own pairs")
        for name in PAIRS:
            source = os.path.join(SAMPLES, name + ".txt")
            if not os.path.exists(source):
                continue
            for suffix, options in [(".cre", []), (".crev2", ["--format-version", "2"])]:
                expected = os.path.join(SAMPLES, name + suffix)
                if not os.path.exists(expected):
                    continue
                with self.subTest(name + suffix):
                    out = os.path.join(self.dir, name + suffix)
                    self.convert(source, "-o", out, *options)
                    self.assertEqual(self.read(out), self.read(expected))


if __name__ == "__main__":
    args = sys.argv[1:]
    if args and os.path.isdir(args[-1]):
        SAMPLES = args.pop()
    cli_test.CLI = args
    del sys.argv[1:]
    unittest.main()
