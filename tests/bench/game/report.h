#pragma once
// What the benchmark prints: a table for people, one row a figure with its target and whether it holds, lines
// of detail under it, and as the very last line one JSON object of the keyed figures.
#include <string>
#include <vector>

namespace ps::bench {

enum class Aim { AtMost, AtLeast, None };

class Report {
 public:
  // A keyed figure; `key` goes into the JSON object.
  void Figure(std::string key, double value, Aim aim, double target, std::string how);
  // A line of detail under the table: what was counted or measured on the way.
  void Detail(std::string text);
  // Prints the table, the details and the JSON line to standard output.
  void Print() const;
  std::string Json() const;

 private:
  struct Row {
    std::string key;
    double value;
    Aim aim;
    double target;
    std::string how;
  };
  std::vector<Row> rows_;
  std::vector<std::string> details_;
};

}  // namespace ps::bench
