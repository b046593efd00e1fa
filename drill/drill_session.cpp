/*
 * Defines the global DrillSession AppDrill with its default members.
 */
#include "drill/drill_session.h"

DrillSession AppDrill;
