"""The step-table generator on small list files of its own: what it turns into the table and what
it refuses, and the stale check against a written table."""
import contextlib
import io
import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "tutorial"))
import make_step_table  # noqa: E402

TAUGHT = "Lists by map (level numbers): 01: 1, 4. Every other level has no list."
FIGURES = ("Counts by kind: Drag 2, Continue 3 (1 of them Continue(end)), OneTap 1, TakeTip 2, "
           "Wait and WaitProduct 1 (0 WaitProduct), NewCustomer 0, Swipe 0, TapBoard 0, Roll 0, Dispose 1. "
           "Drag targets: `Customer` 2, `Garbage` 1.")
LISTS = [
    '- "01_01" (3): Continue(ReadyToServe/0) > Drag(ReadyToServe/0 to Customer) > TakeTip',
    '- "01_04" (6): Continue(Food/1; Ingredient/1, Ingredient/2) > OneTap(Food/1) > Wait(Food/1) > '
    'Drag(Food/1 to Customer) > TakeTip > Continue(end)',
    '- "GARBAGE" (1): Dispose',
]


def listing(lists=LISTS, taught=TAUGHT, figures=FIGURES):
    return "\n".join([taught, ""] + list(lists) + ["", figures]) + "\n"


class ParseTest(unittest.TestCase):
    def test_a_listing_gives_its_lists_in_order_with_their_steps(self):
        lists = make_step_table.parse(listing())
        self.assertEqual([key for key, _ in lists], ["01_01", "01_04", "GARBAGE"])
        steps = dict(lists)["01_04"]
        self.assertEqual(steps[0], make_step_table.Step("Continue", (("Food", 1), (("Ingredient", 1), ("Ingredient", 2)))))
        self.assertEqual(steps[3], make_step_table.Step("Drag", (("Food", 1), "Customer")))
        self.assertEqual(steps[5], make_step_table.Step("Continue", ()))

    def test_the_table_makes_each_step_with_its_values(self):
        table = make_step_table.render(make_step_table.parse(listing()))
        self.assertIn("Make<TapContinueState>(F(K::Food, V::_1), Sides{F(K::Ingredient, V::_1), F(K::Ingredient, V::_2)}),",
                      table)
        self.assertIn("Make<WaitPrepareState>(F(K::Food, V::_1), WaitPrepareState::Message::DEFAULT),", table)
        self.assertIn('Add("GARBAGE", {\n        Make<DisposeState>(),\n    });', table)

    def test_faulty_listings_are_refused_with_the_reason(self):
        cases = {
            "count": (listing([LISTS[0].replace("(3)", "(4)")] + LISTS[1:]), "says 4 steps and lists 3"),
            "kind": (listing([LISTS[0].replace("TakeTip", "Taste(Food/0)")] + LISTS[1:]), "unknown step kind"),
            "food": (listing([LISTS[0].replace("ReadyToServe/0)", "Ready/0)", 1)] + LISTS[1:]), "not a food type"),
            "slot": (listing([LISTS[0].replace("to Customer", "to Counter")] + LISTS[1:]), "not a slot type"),
            "order": (listing([LISTS[1], LISTS[0], LISTS[2]]), "do not follow the line of taught levels"),
            "twice": (listing(LISTS + [LISTS[2]]), "listed twice"),
            "figures": (listing(figures=FIGURES.replace("TakeTip 2", "TakeTip 3")), "count 3 TakeTip"),
            "targets": (listing(figures=FIGURES.replace("`Customer` 2", "`Customer` 1")), "drags to Customer"),
            "ends": (listing(figures=FIGURES.replace("(1 of them", "(2 of them")), "Continue(end)"),
        }
        for name, (text, reason) in cases.items():
            with self.subTest(name):
                with self.assertRaises(make_step_table.ListError) as caught:
                    make_step_table.parse(text)
                self.assertIn(reason, str(caught.exception))


class CheckTest(unittest.TestCase):
    def test_the_check_fails_on_a_stale_table_and_passes_on_a_written_one(self):
        with tempfile.TemporaryDirectory() as folder:
            lists = pathlib.Path(folder, "lists.txt")
            output = pathlib.Path(folder, "Table.cpp")
            lists.write_text(listing(), encoding="utf-8")
            args = ["--lists", str(lists), "--output", str(output)]
            messages = io.StringIO()
            stack = contextlib.ExitStack()
            stack.enter_context(contextlib.redirect_stderr(messages))
            self.addCleanup(stack.close)
            self.assertEqual(make_step_table.main(args + ["--check"]), 1, "no table yet")
            self.assertEqual(make_step_table.main(args), 0)
            self.assertEqual(make_step_table.main(args + ["--check"]), 0)
            lists.write_text(listing([LISTS[0].replace("ReadyToServe/0", "ReadyToServe/1")] + LISTS[1:],
                                     figures=FIGURES), encoding="utf-8")
            self.assertEqual(make_step_table.main(args + ["--check"]), 1, "the list changed")
            self.assertIn("is stale", messages.getvalue())

    def test_the_shipped_listing_is_read_without_fault(self):
        lists = make_step_table.parse(make_step_table.LISTS.read_text(encoding="utf-8"))
        self.assertEqual(len(lists), 93)


if __name__ == "__main__":
    unittest.main()
