# cmake -DOUTPUT_DIR=... -DPROGRAMS="name=path;..." -DGLSL_CHECK=... -DSAMPLES_DIR=...
#       -P GenerateProgramText.cmake
#
# Writes what the pages show of the programs, taken from the programs
# themselves at build time so that the pages cannot drift from them:
# OUTPUT_DIR/NAME.txt, the --help of each program, and OUTPUT_DIR/SAMPLE.txt,
# what glsl-check prints on standard error for each composite file of
# SAMPLES_DIR (run from that folder, so the messages name the file alone).
file(MAKE_DIRECTORY ${OUTPUT_DIR})
foreach(entry IN LISTS PROGRAMS)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 path)
  execute_process(COMMAND ${path} --help RESULT_VARIABLE result OUTPUT_VARIABLE help)
  if(NOT result EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${name} --help failed (${result})")
  endif()
  file(WRITE ${OUTPUT_DIR}/${name}.txt "${help}")
endforeach()

file(GLOB samples RELATIVE ${SAMPLES_DIR} ${SAMPLES_DIR}/*.glsl)
foreach(sample IN LISTS samples)
  execute_process(COMMAND ${GLSL_CHECK} --quiet ${sample} WORKING_DIRECTORY ${SAMPLES_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE verdict ERROR_VARIABLE diagnostics)
  if(result GREATER 1)
    message(FATAL_ERROR "glsl-check could not check ${sample} (${result}):\n${diagnostics}")
  endif()
  file(WRITE ${OUTPUT_DIR}/${sample}.txt "$ glsl-check ${sample}\n${diagnostics}${verdict}")
endforeach()
