# Says why the tests of the shared workbook corpus are skipped, and is itself reported as skipped
# while the corpus is missing. -DCORPUS=folder
if(IS_DIRECTORY "${CORPUS}")
  message("the workbook corpus is at ${CORPUS}; configure again to run its tests")
else()
  message("SKIPPED: no workbook corpus at ${CORPUS}; give the shared folder with "
          "-DTESSARINE_SHARED_DIR=FOLDER when configuring")
endif()
