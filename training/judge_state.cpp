/*
 * Defines JudgeState, the single global JudgeStateRecord, default-constructed at static
 * initialisation.
 */
#include "training/judge_state.h"

JudgeStateRecord JudgeState;
