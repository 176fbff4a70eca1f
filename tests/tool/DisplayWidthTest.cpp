// Tables for people, and spreadsheet columns, are as wide as a terminal shows their texts.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tools/pevo-catalog/TextTable.h"

namespace pevo::catalog {
namespace {

TEST(TextTable, ColumnsLineUpByDisplayWidth) {
  TextTable table({"text", "next"});
  table.AddRow({"Rohrventilator · 管道风机", "x"});  // the CJK characters are two columns wide
  table.AddRow({"Kanäle", "y"});                     // ä is one column in two bytes
  table.AddRow({"e\xCC\x81t\xC3", "z"});             // a combining accent, then a cut-short character
  std::ostringstream out;
  table.Print(out, "");
  // The widest cell takes 25 columns (14 + 1 + 1 + 1 + 4 × 2), and two more part the columns.
  const auto padded = [](const std::string& cell, std::size_t columns) {
    return cell + std::string(27 - columns, ' ');
  };
  EXPECT_EQ(out.str(), padded("text", 4) + "next\n" + padded("Rohrventilator · 管道风机", 25) + "x\n" +
                           padded("Kanäle", 6) + "y\n" + padded("e\xCC\x81t\xC3", 3) + "z\n");
}

}  // namespace
}  // namespace pevo::catalog
