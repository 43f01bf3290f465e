#!/usr/bin/env python3
"""Key headers through plugwright-cli: what `names` finds, and the words `import --names`
gives the items, checked clean against the file they came from.

usage: key_header_test.py [EMULATOR...] PLUGWRIGHT_CLI
"""
import json
import os
import sys
import unittest

import cli_test
from cli_test import run

HEADER = """#ifndef FOOCRKEYS_H
#define FOOCRKEYS_H
#include <e32std.h>

const TUid KCRUidFooSettings = {0x20000010};

/**
* Whether the light sensor is used.
*
* Possible values:
* 0 - Sensor is not in use
* 1 - Sensor is in use
*
* @publishedPartner
*/
const TUint32 KFooLightSensorInUse = 0x00000001;

/** Time before the lights go out, in seconds: 5..60 */
const TUint32 KFooLightsTimeout = 0x00000002;

// Greeting on the idle screen, max 10 characters
const TUint32 KFooGreeting = 0x00000003;

/** Brightness level, from 0 to 3. */
const TUint32 KFooBrightness = 0x00000004;

const TUint32 KFooMissing = 0x00000010; // not on this phone
#endif
"""

OTHER = """const TUid KCRUidFooSettings = {0x20000010};
/** Another name for the sensor key. */
const TUint32 KSensor = 0x00000001;
/** Undocumented elsewhere. */
const TUint32 KFifth = 0x00000005;
"""

TEXT = """cenrep
version 1
[platsec]
cap_rd=alwayspass cap_wr=alwayspass
[main]
1 int 1 0
2 int 30 0
3 string "Hello" 0
4 int 7 0
5 int 0 0
6 int 9 0
"""


class KeyHeaderTest(cli_test.CliCase):
    def setUp(self):
        super().setUp()
        self.header = self.write_bytes("FooCRKeys.h", HEADER.encode())
        self.text = self.write_bytes("20000010.txt", b"\xff\xfe" + TEXT.encode("utf-16-le"))

    def test_names_shows_what_the_header_documents(self):
        result = run("names", self.header, "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        [repository] = json.loads(result.stdout)
        self.assertEqual((repository["uid"], repository["constant"]),
                         ("0x20000010", "KCRUidFooSettings"))
        keys = {k["constant"]: k for k in repository["keys"]}
        self.assertEqual(keys["KFooLightSensorInUse"]["name"], "Light sensor in use")
        self.assertEqual(keys["KFooLightSensorInUse"]["choices"],
                         [{"value": 0, "text": "Sensor is not in use"},
                          {"value": 1, "text": "Sensor is in use"}])
        self.assertEqual((keys["KFooLightsTimeout"]["minimum"],
                          keys["KFooLightsTimeout"]["maximum"]), (5, 60))
        self.assertEqual(keys["KFooGreeting"]["maxLength"], 10)
        text = run("names", self.header).stdout
        self.assertIn('0x00000001  KFooLightSensorInUse  "Light sensor in use"', text)
        self.assertIn("    1 = Sensor is in use", text)
        nothing = self.write_bytes("Nothing.h", b"#include <e32std.h>\nclass CFoo;\n")
        result = run("names", nothing)
        self.assertEqual(result.returncode, 1)
        self.assertIn("no repository keys found in Nothing.h", result.stderr)

    def test_import_takes_the_headers_words_and_checks_clean(self):
        other = self.write_bytes("Other.h", OTHER.encode())
        out = os.path.join(self.dir, "doc.json")
        result = run("import", self.text, "--names", self.header, "--names", other, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("KFooMissing (0x00000010) is not in 20000010.txt", result.stderr)
        self.assertIn("KFooBrightness (0x00000004): the phone holds 7, outside the documented "
                      "0 to 3", result.stderr)
        with open(out, encoding="utf-8") as f:
            doc = json.load(f)
        items = {int(i["key"], 16): i for i in doc["items"]}
        sensor = items[1]
        self.assertEqual(sensor["name"], "Light sensor in use")
        self.assertTrue(sensor["description"].startswith("Whether the light sensor is used."))
        self.assertTrue(sensor["description"].endswith("\ninteger 1"))
        self.assertEqual(sensor["entries"], [{"text": "Sensor is not in use", "value": "0"},
                                             {"text": "Sensor is in use", "value": "1"}])
        self.assertEqual((sensor["view"], sensor["min"], sensor["max"]), ("1", "0", "1"))
        self.assertEqual((items[2]["min"], items[2]["max"]), ("5", "60"))
        self.assertEqual((items[3]["min"], items[3]["max"]), ("0", "10"))
        self.assertEqual((items[4]["min"], items[4]["max"]), ("0", "7"))  # the file wins
        self.assertEqual(items[5]["name"], "Fifth")  # from the second header
        self.assertEqual(items[6]["name"], "Setting 0x00000006")
        package = self.build(doc)
        exported = json.loads(run("export", package).stdout)
        self.assertEqual([i["entries"] for i in exported["items"]],
                         [i["entries"] for i in doc["items"]])
        checked = run("check", package, "--against", self.text)
        self.assertEqual((checked.returncode, checked.stdout), (0, ""), checked.stderr)

    def test_a_value_the_documentation_does_not_list_joins_the_choices(self):
        text = self.write_bytes("20000011.txt", b"\xff\xfe" + TEXT.replace(
            "1 int 1 0", "1 int 4 0").encode("utf-16-le"))
        header = self.write_bytes("Foo11.h", HEADER.replace("0x20000010", "0x20000011").encode())
        result = run("import", text, "--names", header)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("KFooLightSensorInUse (0x00000001): the phone holds 4, which its "
                      "documentation does not list", result.stderr)
        sensor = json.loads(result.stdout)["items"][0]
        self.assertEqual(sensor["entries"][-1], {"text": "4", "value": "4"})
        self.assertEqual((sensor["min"], sensor["max"]), ("0", "4"))


if __name__ == "__main__":
    cli_test.CLI = sys.argv[1:]
    del sys.argv[1:]
    unittest.main()
