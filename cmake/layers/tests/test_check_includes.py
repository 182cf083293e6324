"""The include checker against small trees with planted includes, using the real arrows."""

import contextlib
import io
import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import check_includes  # noqa: E402  (found through the line above)

LAYERS_FILE = Path(check_includes.__file__).with_name("layers.json")

# A tiny tree with one file in each layer the cases touch; every include in it is allowed.
BASE = {
    "engine/core/clock.hpp": "",
    "engine/gfx/canvas.hpp": '#include "engine/core/clock.hpp"\n',
    "wire/packet.hpp": "",
    "server/table/table.cpp": '#include "wire/packet.hpp"\n',
    "client/model/records/player.hpp": '#include "engine/core/clock.hpp"\n',
    "client/net/dispatch/ports.hpp": '#include "client/model/records/player.hpp"\n',
    "client/session/manager/gs.hpp": '#include "client/net/dispatch/ports.hpp"\n'
                                      '#include "client/model/records/player.hpp"\n',
    "client/table/screen/play_ui.hpp": '#include "client/session/manager/gs.hpp"\n'
                                       '#include "engine/gfx/canvas.hpp"\n',
    "client/lobby/dashboard.hpp": '#include "client/session/manager/gs.hpp"\n',
    "client/testing/net/fakes.hpp": '#include "client/net/dispatch/ports.hpp"\n',
    "client/testing/session/fake_device.hpp": '#include "client/session/manager/gs.hpp"\n',
    "client/session/tests/scenario_test.cpp": '#include "client/testing/session/fake_device.hpp"\n',
    "client/net/tests/ports_test.cpp": '#include "client/testing/net/fakes.hpp"\n',
}


def check(extra):
    layers = check_includes.Layers(json.loads(LAYERS_FILE.read_text(encoding="utf-8")))
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for relative, text in {**BASE, **extra}.items():
            (root / relative).parent.mkdir(parents=True, exist_ok=True)
            (root / relative).write_text(text, encoding="utf-8")
        return check_includes.violations(root, layers)


class CheckIncludesTest(unittest.TestCase):
    def test_allowed_tree_passes(self):
        self.assertEqual(check({}), [])

    def test_planted_includes_that_break_an_arrow_fail(self):
        cases = {
            "engine -> client": ("engine/gfx/sprite.cpp", '#include "client/model/records/player.hpp"\n',
                                 "engine may not include client/model"),
            "engine/core -> engine/gfx": ("engine/core/node.hpp", '#include "engine/gfx/canvas.hpp"\n',
                                          "engine/core may not include engine"),
            "wire -> engine": ("wire/cipher.cpp", '#include "engine/core/clock.hpp"\n',
                               "wire may not include engine/core"),
            "client/net -> a screen": ("client/net/link/socket.cpp",
                                       '#include "client/table/screen/play_ui.hpp"\n',
                                       "client/net may not include client/table"),
            "client/model -> client/net": ("client/model/state/state.hpp",
                                           '#include "client/net/dispatch/ports.hpp"\n',
                                           "client/model may not include client/net"),
            "sideways between screens": ("client/lobby/table_list.cpp",
                                         '#include "client/table/screen/play_ui.hpp"\n',
                                         "client/lobby may not include client/table"),
            "session -> a screen above it": ("client/session/scene/scene.cpp",
                                             '#include "client/lobby/dashboard.hpp"\n',
                                             "client/session may not include client/lobby"),
            "server -> client": ("server/table/rules.cpp", '#include "client/model/records/player.hpp"\n',
                                 "server may not include client/model"),
        }
        for name, (path, text, message) in cases.items():
            with self.subTest(name):
                found = check({path: text})
                self.assertEqual(len(found), 1, found)
                self.assertIn(path + ":1:", found[0])
                self.assertIn(message, found[0])

    def test_arrows_reach_through_layers(self):
        # session reaches the model through the link, a screen reaches the engine through the look.
        self.assertEqual(check({"client/table/screen/seat.cpp": '#include "client/model/records/player.hpp"\n'
                                                                '#include "engine/core/clock.hpp"\n'}), [])

    def test_test_helpers_only_from_tests_that_reach_what_they_reach(self):
        cases = {
            "product code": ("client/session/scene/scene.cpp", '#include "client/testing/net/fakes.hpp"\n',
                             "client/session may not include client/testing/net"),
            "a test below the helper": ("client/net/tests/flow_test.cpp",
                                        '#include "client/testing/session/fake_device.hpp"\n',
                                        "client/net may not include client/testing/session"),
        }
        for name, (path, text, message) in cases.items():
            with self.subTest(name):
                found = check({path: text})
                self.assertEqual(len(found), 1, found)
                self.assertIn(message, found[0])

    def test_unclaimed_folders_fail(self):
        found = check({"tools/gen.cpp": ""})
        self.assertEqual(len(found), 1, found)
        self.assertIn("tools/gen.cpp: in no layer", found[0])

    def test_system_and_sibling_includes_are_not_layer_includes(self):
        self.assertEqual(check({"wire/detail/link.hpp": '#include "frame.hpp"\n#include <engine/x.hpp>\n',
                                "wire/detail/frame.hpp": ""}), [])

    def test_command_line_reports_and_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "wire").mkdir()
            (root / "engine/core").mkdir(parents=True)
            (root / "engine/core/clock.hpp").write_text("")
            (root / "wire/a.cpp").write_text('#include "engine/core/clock.hpp"\n')
            out = io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(check_includes.main([str(root)]), 1)
            self.assertIn("wire/a.cpp:1: wire may not include engine/core", out.getvalue())
            (root / "wire/a.cpp").write_text("")
            with contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(check_includes.main([str(root)]), 0)

    def test_an_arrow_to_an_unknown_layer_is_refused(self):
        with self.assertRaises(ValueError):
            check_includes.Layers({"layers": {"a": {"may_include": ["b"]}}})


if __name__ == "__main__":
    unittest.main()
