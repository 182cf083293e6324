"""The README layout check against small trees."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import check_readme_layout  # noqa: E402  (found through the line above)

README = """# Project

## Layout

Every folder's tests/ holds its tests.

    engine/        the engine
      core/        scene nodes; tests/support/ for helpers
    client/        the client
      net/         link/ (socket), dispatch/ (the dispatcher)

## Next

    other/         not part of the layout
"""


def unnamed(folders):
    with tempfile.TemporaryDirectory() as name:
        root = Path(name)
        (root / "README.md").write_text(README, encoding="utf-8")
        for folder in folders:
            (root / folder).mkdir(parents=True, exist_ok=True)
        return check_readme_layout.unnamed(root)


class ReadmeLayoutTest(unittest.TestCase):
    def test_entries_their_named_sub_folders_and_generic_folders_pass(self):
        self.assertEqual(unnamed(["engine/core/tests/support", "client/net/link", "client/net/dispatch",
                                  "client/net/fuzz", "build/x", ".git/objects", ".ci"]), [])

    def test_a_folder_nobody_names_fails(self):
        cases = {
            "top level": ("tools", ["tools"]),
            "sub-folder not in the description": ("client/net/protocol", ["client/net/protocol"]),
            "named only outside the layout": ("other", ["other"]),
            "under an unnamed folder": ("server/tests", ["server", "server/tests"]),
        }
        for name, (folder, missing) in cases.items():
            with self.subTest(name):
                self.assertEqual(unnamed([folder]), missing)


if __name__ == "__main__":
    unittest.main()
