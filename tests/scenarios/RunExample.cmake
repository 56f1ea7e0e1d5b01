# Runs one bundled example as scripts/run-example does, on a fresh workstation of its own: the
# example's own expectations decide, and the simulator's exit code tells whether they held.
# -DSIM=tessarine-sim -DSCENARIO=examples/NAME.scenario -DHOME=folder
file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}")
set(ENV{TESSARINE_SIM_HOME} "${HOME}")
unset(ENV{TESSARINE_TRANSCRIPT})
unset(ENV{TESSARINE_SPY})
execute_process(COMMAND "${SIM}" run "${SCENARIO}" --out "${HOME}/out" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCENARIO} ended with ${result}:\n${output}")
endif()
