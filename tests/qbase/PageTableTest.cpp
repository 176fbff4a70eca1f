// The page cache's page-to-slot table against a std::unordered_map: the
// same inserts, finds and erases, in the patterns the cache makes (runs of
// neighbouring pages, evictions of the oldest, pages far apart, clearing
// for the next file), so that a probe never loses a page nor finds a
// forgotten one.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <unordered_map>

#include "platform/qbase/reader/PageTable.h"

namespace {

using qbase::reader::PageTable;

void ExpectSame(const PageTable& table, const std::unordered_map<std::uint64_t, std::size_t>& model,
                std::uint64_t pageLimit) {
  for (std::uint64_t page = 0; page < pageLimit; ++page) {
    const auto found = model.find(page);
    ASSERT_EQ(table.Find(page), found != model.end() ? found->second : PageTable::kNone) << "page " << page;
  }
}

// Pages drawn from a range of `spread` pages into a cache of `capacity`
// slots that evicts its oldest page, as PagedFile does.
void RunCache(std::size_t capacity, std::uint64_t spread, std::uint32_t seed) {
  std::mt19937 random(seed);
  PageTable table;
  std::unordered_map<std::uint64_t, std::size_t> model;
  std::deque<std::uint64_t> order;
  for (int step = 0; step < 5000; ++step) {
    const std::uint64_t page = random() % spread;
    if (model.contains(page)) continue;
    std::size_t slot = model.size();
    if (model.size() == capacity) {
      const std::uint64_t oldest = order.front();
      order.pop_front();
      slot = model.at(oldest);
      model.erase(oldest);
      table.Erase(oldest);
    }
    model.emplace(page, slot);
    table.Insert(page, slot);
    order.push_back(page);
    if (step % 500 == 0) ExpectSame(table, model, spread);
  }
  ExpectSame(table, model, spread);
  table.Clear();
  model.clear();
  ExpectSame(table, model, spread);
  // The table serves the next file after clearing.
  for (std::uint64_t page = 0; page < capacity; ++page) {
    table.Insert(page * 7, static_cast<std::size_t>(page));
    model.emplace(page * 7, static_cast<std::size_t>(page));
  }
  ExpectSame(table, model, spread);
}

TEST(PageTableTest, AgreesWithAMapThroughInsertsEvictionsAndClearing) {
  struct Case {
    std::size_t capacity;
    std::uint64_t spread;
  };
  for (const Case c : {Case{1, 4}, Case{3, 40}, Case{8, 9}, Case{24, 100}, Case{480, 600}, Case{480, 100000}}) {
    SCOPED_TRACE("capacity " + std::to_string(c.capacity) + ", pages " + std::to_string(c.spread));
    for (std::uint32_t seed = 1; seed <= 3; ++seed) RunCache(c.capacity, c.spread, seed);
  }
}

TEST(PageTableTest, ErasingAbsentPagesChangesNothing) {
  PageTable table;
  table.Erase(5);
  EXPECT_EQ(table.Find(5), PageTable::kNone);
  table.Insert(5, 0);
  table.Erase(6);
  table.Erase(~std::uint64_t{0});
  EXPECT_EQ(table.Find(5), 0u);
}

}  // namespace
