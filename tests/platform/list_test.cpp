/*
 * Changes a linked list while cursors and range-for loops are still walking it, and pins down
 * which elements those walks visit. Fixture fills a list with 1 to n, and Walk runs a callback at
 * each step and joins the visited values into one string. Values repeats the walk without changes
 * to show what the list holds afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/list.h"

namespace {
struct Item {
  explicit Item(int v) : value(v) {}
  int value;
};
using ItemPtr = std::shared_ptr<Item>;

struct Fixture {
  TList<Item> list;
  // A second share of each item, so one removed from the list stays alive; items[i] has the value
  // i + 1, so items[2] is 3.
  std::vector<ItemPtr> items;
  explicit Fixture(int n) {
    for (int i = 1; i <= n; ++i) {
      items.push_back(std::make_shared<Item>(i));
      ListAppend(list, items.back());
    }
  }
  // Walks the list with a cursor, calling `during` for each visited value; answers the visit order.
  std::string Walk(const std::function<void(Item&)>& during) {
    std::string visited;
    auto cursor = ListEnumerate(list);
    while (cursor.HasMore()) {
      // This share keeps the item alive for the callback, even when the callback removes it from
      // the list.
      ItemPtr v = cursor.NextValue();
      visited += std::to_string(v->value);
      during(*v);
    }
    return visited;
  }
  std::string Values() {
    return Walk([](Item&) {});
  }
};
}  // namespace

TEST(List, RemovalsDuringEnumeration) {
  struct Case {
    const char* what;
    std::function<void(Fixture&, Item&)> during;
    const char* visited;
    const char* after;
  };
  // From 1 to 5, removing 3 while on 2 gives the visits 1245, and clearing the list on 2 ends the
  // walk at 12.
  const std::vector<Case> cases = {
      {"the current element", [](Fixture& f, Item& v) { if (v.value == 2) ListRemoveValue(f.list, &v); }, "12345", "1345"},
      {"the next element", [](Fixture& f, Item& v) { if (v.value == 2) ListRemoveValue(f.list, f.items[2].get()); }, "1245", "1245"},
      {"an earlier element", [](Fixture& f, Item& v) { if (v.value == 3) ListRemoveValue(f.list, f.items[0].get()); }, "12345", "2345"},
      {"every element at once", [](Fixture& f, Item& v) { if (v.value == 2) ListClear(f.list); }, "12", ""},
      {"each element as it comes", [](Fixture& f, Item& v) { ListRemoveNode(ListFindNode(f.list, &v)); }, "12345", ""},
      {"the last element from the first", [](Fixture& f, Item& v) { if (v.value == 1) ListRemoveValue(f.list, f.items[4].get()); }, "1234", "1234"},
  };
  for (const Case& c : cases) {
    Fixture f(5);
    EXPECT_EQ(f.Walk([&](Item& v) { c.during(f, v); }), c.visited) << c.what;
    EXPECT_EQ(f.Values(), c.after) << c.what;
    // Counting characters works only while each value has one digit.
    EXPECT_EQ(ListCount(f.list), std::string(c.after).size()) << c.what;
  }
}

TEST(List, AppendsDuringEnumerationAreReached) {
  Fixture f(3);
  int added = 0;
  // 11 and 12 already follow 3 when it is visited, so 13 is reached too. Without the guard on the
  // value each addition would append another, and the walk would not end.
  EXPECT_EQ(f.Walk([&](Item& v) {
              if (v.value <= 3) ListAppend(f.list, std::make_shared<Item>(10 + ++added));
            }),
            "123111213");
  // Removing the current element and appending in the same step.
  Fixture g(2);
  EXPECT_EQ(g.Walk([&](Item& v) {
              if (v.value == 1) {
                ListRemoveValue(g.list, &v);
                ListAppend(g.list, std::make_shared<Item>(7));
              }
            }),
            "127");
  EXPECT_EQ(g.Values(), "27");
}

TEST(List, AnAppendWhileTheWalkIsOnTheLastElementWaitsForTheNextWalk) {
  struct Case {
    const char* what;
    std::function<void(Fixture&, Item&)> during;
    const char* visited;
    const char* after;
  };
  auto add = [](Fixture& f, int value) { ListAppend(f.list, std::make_shared<Item>(value)); };
  // What counts is whether the walk stands on the last element when the append happens. Taking out
  // 2 and 3 while on 1 makes 1 the last, so 7 waits for the next walk.
  const std::vector<Case> cases = {
      {"on the last element", [&](Fixture& f, Item& v) { if (v.value == 3) add(f, 7); }, "123", "1237"},
      {"two appends on the last element", [&](Fixture& f, Item& v) { if (v.value == 3) { add(f, 7); add(f, 8); } }, "123", "12378"},
      {"on the element before the last", [&](Fixture& f, Item& v) { if (v.value == 2) add(f, 7); }, "1237", "1237"},
      {"the last taken out, then an append", [&](Fixture& f, Item& v) {
         if (v.value == 3) { ListRemoveValue(f.list, &v); add(f, 7); } }, "123", "127"},
      {"the elements after it taken out, then an append", [&](Fixture& f, Item& v) {
         if (v.value == 1) { ListRemoveValue(f.list, f.items[1].get()); ListRemoveValue(f.list, f.items[2].get()); add(f, 7); } },
       "1", "17"},
      {"an element appended earlier in the walk is the last", [&](Fixture& f, Item& v) {
         if (v.value == 2) add(f, 7);
         if (v.value == 7) add(f, 8); }, "1237", "12378"},
  };
  for (const Case& c : cases) {
    Fixture f(3);
    EXPECT_EQ(f.Walk([&](Item& v) { c.during(f, v); }), c.visited) << c.what;
    EXPECT_EQ(f.Values(), c.after) << c.what;
  }
  // A walk inside the walk on the last element: the inner one has not reached its last element yet.
  Fixture g(2);
  std::string inner;
  for (const ItemPtr& outer : g.list) {
    if (outer->value != 2) continue;
    // The outer loop is on 2, the last element, but this one is still on 1 when 9 is appended, so
    // it goes on to 9.
    for (const ItemPtr& each : g.list) {
      if (each->value == 1) add(g, 9);
      inner += std::to_string(each->value);
    }
  }
  EXPECT_EQ(inner, "129");
  EXPECT_EQ(g.Values(), "129");
}

TEST(List, NestedEnumerationsAndRangeFor) {
  Fixture f(4);
  std::string seen;
  // On 1 the inner loop removes 2, its own current element and the outer loop's next; the outer
  // loop then goes on to 3, where 4 is removed the same way.
  for (const ItemPtr& outer : f.list) {
    for (const ItemPtr& inner : f.list)
      if (inner->value == outer->value + 1) ListRemoveValue(f.list, inner.get());  // the outer loop's next
    seen += std::to_string(outer->value);
  }
  EXPECT_EQ(seen, "13");
  EXPECT_EQ(f.Values(), "13");
}

TEST(List, QueriesAndRemovalOfWhatIsNotThere) {
  Fixture f(2);
  Item stranger(9);
  EXPECT_FALSE(ListRemoveValue(f.list, &stranger));
  EXPECT_EQ(ListFindNode(f.list, &stranger), nullptr);
  EXPECT_FALSE(ListRemoveNode<Item>(nullptr));
  EXPECT_TRUE(ListRemoveValue(f.list, f.items[0].get()));
  EXPECT_FALSE(ListRemoveValue(f.list, f.items[0].get()));  // only once
  EXPECT_EQ(f.list.First(), f.items[1]);
  ListClear(f.list);
  EXPECT_TRUE(ListEmpty(f.list));
  EXPECT_EQ(f.list.First(), nullptr);
  EXPECT_EQ(f.items[1].use_count(), 1);  // the list let go of it
}
