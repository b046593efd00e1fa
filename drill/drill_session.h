// The drill session: what the drill modes keep while the program runs, in
// one object that the trainer owns and hands to the judges, the custom list
// and the screens that need it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drill/custom_words.h"
#include "drill/judge_state.h"
#include "drill/sort_columns.h"

struct DrillSession {
  // The typing judge's state, shared by the drill modes and the test mode.
  JudgeStateRecord JudgeState;
  // The custom word table: one for the program (not one per language), in
  // file order.
  std::vector<CustomWordRecord> CustomWords;
  // Per column of the two report lists, non-zero when it sorts descending.
  // Clear at program start.
  SortDirections SortDirection = {};
  // The folder tried for the training files when the installation folder has
  // none: KW_FALLBACK_ROOT with backslashes. Tests point it elsewhere.
  std::u16string FallbackRoot = DefaultFallbackRoot();
};
