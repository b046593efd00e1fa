/*
 * Defines AppTest, the one TestSession object the whole program shares.
 */
#include "typingtest/test_session.h"

TestSession AppTest;
