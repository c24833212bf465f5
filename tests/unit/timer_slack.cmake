# The calling thread's timer slack, set for a scope and given back (platform_core).
drelmor_unit_test(test_timer_slack SOURCES unit/test_timer_slack.cpp LIBS platform_core)
