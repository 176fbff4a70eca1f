/*
 * Turns the stored measurements into Markdown: one table per catalogue size, a list of the cases
 * that did not run, and a table of growth between the first and last size. Markdown joins these
 * parts, and each table looks up its figures through Find. A missing measurement travels as a null
 * pointer, becomes NaN in a ratio and ends as a dash, so the tables need no special case for runs
 * that were skipped or filtered out. Measurements and skips must be added before Markdown is
 * called.
 */
#include "bench/queries/ResultTable.h"

#include <cmath>
#include <cstdio>

namespace pevo::bench {

namespace {

// Shows about three significant digits by choosing the decimals from the magnitude: 123.4 gives
// 123, 12.34 gives 12.3 and 1.234 gives 1.23. NaN and infinity, from a missing figure or a
// division by zero, give a dash.
std::string Number(double value) {
  if (!std::isfinite(value)) return "–";
  char text[32];
  const double magnitude = std::fabs(value);
  std::snprintf(text, sizeof text, magnitude >= 100 ? "%.0f" : magnitude >= 10 ? "%.1f" : "%.2f", value);
  return text;
}

std::string Micros(const Measurement* m) { return m != nullptr ? Number(m->secondsPerCall * 1e6) : "–"; }

// NaN rather than 0 for a missing measurement, because it passes through sums and divisions and
// makes Verdict and Number print a dash.
double Seconds(const Measurement* m) { return m != nullptr ? m->secondsPerCall : NAN; }

// Compares the unrounded ratio with the goal, so 1.504 against a goal of 1.5 prints as 1.50 and
// still counts as missed.
std::string Verdict(double ratio, double goal) {
  if (!std::isfinite(ratio)) return "–";
  return Number(ratio) + (ratio <= goal ? " ✓" : " ✗");
}

}  // namespace

// Searches in the order of adding, so the first of several measurements of one case wins. The
// pointer leads into m_measurements and holds only until the next Add, which may move the
// elements.
const Measurement* ResultTable::Find(const std::string& size, Operation operation, Variant variant, int threads) const {
  const MeasuredCase which{size, operation, variant, threads};
  for (const auto& m : m_measurements)
    if (m.which == which) return &m;
  return nullptr;
}

std::string ResultTable::Markdown() const {
  std::string text;
  for (const auto& size : m_sizes) text += SizeTable(size);
  return text + Skipped() + GrowthAndGoals();
}

// The first reason given for a case is kept; later ones are dropped.
void ResultTable::Skip(const MeasuredCase& which, std::string reason) {
  for (const auto& skipped : m_skipped)
    if (skipped.first == which) return;
  m_skipped.push_back({which, std::move(reason)});
}

std::string ResultTable::Skipped() const {
  if (m_skipped.empty()) return {};
  std::string text = "Not run:\n\n";
  for (const auto& [which, reason] : m_skipped)
    text += "- " + std::string(NameOf(which.operation)) + " on " + which.size + ", " +
            std::string(NameOf(which.variant)) + ", " + std::to_string(which.threads) + " threads: " + reason + "\n";
  return text + "\n";
}

std::string ResultTable::SizeTable(const std::string& size) const {
  std::string text = "### Catalogue " + size +
                     "\n\nMedian wall time of one call in µs (on 8 threads: of one call on its thread). "
                     "floors = I/O floor + construction floor for tree reads, the I/O floor alone for point "
                     "lookups. Allocations, KB allocated and categories "
                     "are per call of ours, peak KB the most that one call of ours held at once; RSS MB is the "
                     "process's peak resident set (ru_maxrss) after "
                     "the run of ours.\n\n"
                     "| operation | thr | ours | I/O floor | construction floor | SQLite | ours/floors | ours/SQLite "
                     "| allocs | KB | peak KB | RSS MB | categories | ours µs/category |\n"
                     "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto operation : kOperations) {
    for (const int threads : m_threads) {
      const auto* ours = Find(size, operation, Variant::Ours, threads);
      const auto* io = Find(size, operation, Variant::IoFloor, threads);
      const auto* build = Find(size, operation, Variant::ConstructionFloor, threads);
      const auto* peer = Find(size, operation, Variant::Sqlite, threads);
      // Without a figure of ours there is nothing to compare, so the row is left out; a missing
      // floor or peer only leaves dashes in it.
      if (ours == nullptr) continue;
      const bool tree = IsTreeRead(operation);
      // A tree read is held against the sum of both floors, a point lookup against the I/O floor
      // alone. With ours at 30 µs, floors of 10 and 15 µs and SQLite at 100 µs, a tree read shows
      // 30 / 25 = 1.20 and 30 / 100 = 0.30, both within the default goals of 1.5 and a third.
      text += "| " + std::string(NameOf(operation)) + " | " + std::to_string(threads) + " | " + Micros(ours) + " | " +
              Micros(io) + " | " + Micros(build) + " | " + Micros(peer) + " | " +
              Verdict(Seconds(ours) / (tree ? Seconds(io) + Seconds(build) : Seconds(io)),
                      tree ? m_goals.treeOverFloor : m_goals.pointOverFloor) +
              " | " + Verdict(Seconds(ours) / Seconds(peer), tree ? m_goals.treeOverPeer : m_goals.pointOverPeer) +
              " | " + Number(ours->allocations) + " | " + Number(ours->kilobytes) + " | " +
              Number(ours->peakKilobytes) + " | " + Number(ours->processPeakMB) + " | " + Number(ours->categories) +
              " | " + (tree && ours->categories > 0 ? Number(ours->secondsPerCall * 1e6 / ours->categories) : "–") +
              " |\n";
    }
  }
  return text + "\n";
}

// Time at the last size over time at the first, so the sizes must be in ascending order and not
// empty. Tree reads are first divided by the categories read: 100 µs for 10 categories against 240
// µs for 20 gives 12 / 10 = 1.2, although the call itself took 2.4 times as long.
double ResultTable::Growth(Operation operation, Variant variant, int threads) const {
  const auto* small = Find(m_sizes.front(), operation, variant, threads);
  const auto* large = Find(m_sizes.back(), operation, variant, threads);
  if (small == nullptr || large == nullptr) return NAN;
  if (!IsTreeRead(operation)) return large->secondsPerCall / small->secondsPerCall;
  // Per category read; the categories per call are the same for every variant.
  const auto* smallOurs = Find(m_sizes.front(), operation, Variant::Ours, threads);
  // The counts are taken from our runs for every variant, so the growth of a floor or of the peer
  // also needs ours at both sizes.
  const auto* largeOurs = Find(m_sizes.back(), operation, Variant::Ours, threads);
  if (smallOurs == nullptr || largeOurs == nullptr) return NAN;
  return (large->secondsPerCall / largeOurs->categories) / (small->secondsPerCall / smallOurs->categories);
}

std::string ResultTable::GrowthAndGoals() const {
  // Growth needs two sizes; this also keeps front() and back() below from being called on an empty
  // list.
  if (m_sizes.size() < 2) return {};
  std::string text = "### Growth from " + m_sizes.front() + " to " + m_sizes.back() +
                     " categories\n\nPoint lookups: time per call, " + m_sizes.back() + " / " + m_sizes.front() +
                     " (goal ≤ " + Number(m_goals.pointGrowth) +
                     "). Tree reads: time per category read (goal: linear, ≤ " + Number(m_goals.treeGrowth) +
                     "). The floors and the peer grow as shown beside ours.\n\n"
                     "| operation | kind | thr | ours | I/O floor | construction floor | SQLite |\n"
                     "|---|---|---|---|---|---|---|\n";
  for (const auto operation : kOperations) {
    const bool tree = IsTreeRead(operation);
    for (const int threads : m_threads) {
      // Only the last size decides whether a row appears; if the first one lacks a figure, Growth
      // returns NaN and the row shows dashes.
      if (Find(m_sizes.back(), operation, Variant::Ours, threads) == nullptr) continue;
      text += "| " + std::string(NameOf(operation)) + " | " + (tree ? "tree" : "point") + " | " +
              std::to_string(threads) + " | " +
              Verdict(Growth(operation, Variant::Ours, threads), tree ? m_goals.treeGrowth : m_goals.pointGrowth) +
              " | " + Number(Growth(operation, Variant::IoFloor, threads)) + " | " +
              Number(Growth(operation, Variant::ConstructionFloor, threads)) + " | " +
              Number(Growth(operation, Variant::Sqlite, threads)) + " |\n";
    }
  }
  return text + "\n";
}

}  // namespace pevo::bench
