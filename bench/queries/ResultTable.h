#pragma once
// The figures of a run set side by side: per catalogue and operation, ours
// against the two floors and the SQLite peer, the growth from the smallest
// to the largest catalogue, and each goal met or missed. Rendered as
// Markdown.

#include <string>
#include <vector>

#include "bench/queries/Measurement.h"

namespace pevo::bench {

struct Goals {
  double treeOverFloor = 1.5;     // tree reads: ours / (I/O floor + construction floor)
  double pointOverFloor = 1.5;    // point lookups: ours / I/O floor
  double treeOverPeer = 1 / 3.0;  // ours / SQLite
  double pointOverPeer = 0.2;
  double pointGrowth = 2.0;  // largest / smallest catalogue, per call
  double treeGrowth = 1.5;   // per category read: linear within this factor
};

class ResultTable {
public:
  ResultTable(std::vector<std::string> sizes, std::vector<int> threads)
      : m_sizes(std::move(sizes)), m_threads(std::move(threads)) {}

  void Add(const Measurement& measurement) { m_measurements.push_back(measurement); }
  // A benchmark that did not run, and why; once however many of its
  // repetitions report it.
  void Skip(const MeasuredCase& which, std::string reason);

  // The tables of every catalogue, the growth table and the goals.
  std::string Markdown() const;

private:
  const Measurement* Find(const std::string& size, Operation operation, Variant variant, int threads) const;
  std::string SizeTable(const std::string& size) const;
  std::string Skipped() const;
  std::string GrowthAndGoals() const;
  double Growth(Operation operation, Variant variant, int threads) const;

  std::vector<std::string> m_sizes;
  std::vector<int> m_threads;
  std::vector<Measurement> m_measurements;
  std::vector<std::pair<MeasuredCase, std::string>> m_skipped;
  Goals m_goals;
};

}  // namespace pevo::bench
