/*
 * Defines the global JudgeState, starting with no previous key and outside any word.
 */
#include "drill/judge_state.h"

JudgeStateRecord JudgeState;
