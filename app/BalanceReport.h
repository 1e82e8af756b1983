#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// The balance of the shipped levels as the autopilot meets them: it plays
// options.seeds battles of each level in options.levels (its first mission,
// or with options.allMissions each of its missions), once without meta
// upgrades and once with as many nodes as the levels before paid for
// (kNodesPerLevel a level won), each battle in a child process of this
// program, one child per core. It writes <options.report>/report.json:
//   {"seeds":12,"levelRange":[1,10],"nodesPerLevel":1,
//    "levels":[{"level":1,"without":{...},"with":{...}}, ...],
//    "missions":[{"level":1,"mission":0,"without":{...},"with":{...}}, ...],
//    "stratagems":[{"name":"Sentry","battles":80,"wins":60,"winRate":0.75}, ...],
//    "battles":[{"level":1,"mission":0,"upgrades":false,"seed":1,"nodes":0,"line":{result line}}, ...],
//    "failed":[{"level":3,"mission":0,"upgrades":true,"seed":4,"nodes":2,"error":"outpost: ..."}]}
// where each side of a level is
//   {"battles":12,"nodes":0,"wins":9,"winRate":0.75,"meanGameSeconds":301.5,"meanMoney":402.0,
//    "losses":{"tower":2,"soldier":1},"lossWaves":{"7":2,"8":1}}
// A progress bar goes to `out` when it is a terminal. Returns the exit code:
// 0, or 1 when a battle could not be played (the report says which).
int RunBalanceReport(const CommandLine& options, std::ostream& out);

}  // namespace app
