#pragma once
// The check of a run: the game itself replays the run file headless and says what it saw. It runs
// as its own process, so a run can neither take the server down nor outlast its time budget.
#include <string>

#include "Store.h"

namespace cw::server {

class RunJudge {
 public:
  /// `game` is the cogwork binary; each check gets `budgetMs` of wall time.
  RunJudge(std::string game, int budgetMs) : game_(std::move(game)), budgetMs_(budgetMs) {}
  /// `path` is a run file the server wrote itself.
  RunVerdict Judge(const std::string& path) const;

 private:
  std::string game_;
  int budgetMs_;
};

}  // namespace cw::server
