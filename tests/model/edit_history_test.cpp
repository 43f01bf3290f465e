// Undo and redo over the states of a plugin, and the items states share.
#include "model/edit_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pw {
namespace {

// Sets only iName, so items compare by their names.
TRepo Item(const char16_t* name) {
  TRepo item;
  item.iName = name;
  return item;
}

std::vector<TRepo> Items(std::initializer_list<const char16_t*> names) {
  std::vector<TRepo> items;
  for (const char16_t* name : names)
    items.push_back(Item(name));
  return items;
}

TEST(EditHistory, UndoAndRedoWalkTheSteps) {
  EditHistory<std::string> history(100);
  history.Start({}, "start");
  EXPECT_FALSE(history.CanUndo());
  history.Record(Items({u"a"}), "one");
  history.Record(Items({u"a", u"b"}), "two");
  // Undo returns the state it moves back to, and Current then reads that same state.
  EXPECT_EQ(history.Undo().fields, "one");
  EXPECT_TRUE(SameItems(history.Current().items, Items({u"a"})));
  EXPECT_EQ(history.Undo().fields, "start");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Redo().fields, "one");
  // A new step after an undo: what was undone cannot come back.
  history.Record(Items({u"c"}), "other");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo().fields, "one");
}

TEST(EditHistory, KeepsItsStepsAndForgetsTheOldest) {
  EditHistory<int> history(100);
  // This records 102 states, 0 through 101. The limit of 100 keeps 101 of them, 1 through 101,
  // which allows 100 undos and leaves 1 as the oldest state.
  history.Start({}, 0);
  for (int step = 1; step <= 101; ++step)
    history.Record({}, step);
  int undone = 0;
  while (history.CanUndo()) {
    history.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(history.Current().fields, 1);
}

// Each kind of step copies only what it changed; every state still reads back whole.
TEST(EditHistory, StatesShareTheItemsAStepLeftAlone) {
  const SharedItems start = ShareUnchanged({}, Items({u"a", u"b", u"c", u"d"}));
  struct Case {
    const char* step;
    std::vector<TRepo> after;
    size_t copied;
  };
  const Case cases[] = {
      {"append", Items({u"a", u"b", u"c", u"d", u"e"}), 1},
      {"replace", Items({u"a", u"B", u"c", u"d"}), 1},
      {"remove the first", Items({u"b", u"c", u"d"}), 0},
      {"remove in the middle", Items({u"a", u"c", u"d"}), 0},
      {"exchange", Items({u"a", u"c", u"b", u"d"}), 2},
      {"clear", {}, 0},
      {"replace all", Items({u"x", u"y"}), 2},
      {"same", Items({u"a", u"b", u"c", u"d"}), 0},
  };
  for (const Case& c : cases) {
    // Each case shares against the same four-item start, not against the previous case.
    const SharedItems after = ShareUnchanged(start, c.after);
    EXPECT_TRUE(SameItems(after, c.after)) << c.step;
    EXPECT_EQ(Unshared(after), c.after) << c.step;
    size_t copied = 0;
    for (const auto& item : after)
      copied += std::find(start.begin(), start.end(), item) == start.end() ? 1 : 0;
    EXPECT_EQ(copied, c.copied) << c.step;
  }
}

}  // namespace
}  // namespace pw
