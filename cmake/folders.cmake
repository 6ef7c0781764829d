# skorvelan_folder(<folder>): every .cpp of the folder goes into skorvelan_core, except
# main.cpp (a program's entry) and *_test.cpp, which make the folder's own test binary.
function(skorvelan_folder folder)
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  list(REMOVE_ITEM sources ${tests} ${dir}/main.cpp)
  if(sources)
    target_sources(skorvelan_core PRIVATE ${sources})
  endif()
  if(tests)
    string(REPLACE "/" "_" name ${folder})
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE skorvelan_testing skorvelan_test_main)
    # SKORVELAN_TEST_FOLDERS, when set, limits the tests run to those folders (the tsan preset).
    if(NOT SKORVELAN_TEST_FOLDERS OR folder IN_LIST SKORVELAN_TEST_FOLDERS)
      add_test(NAME ${name} COMMAND ${name}_tests)
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 suppressions=${CMAKE_SOURCE_DIR}/platform/testing/tsan_suppressions.txt"
        TIMEOUT 600)
    endif()
  endif()
endfunction()
