# skorvelan_folder(<folder>): every .cpp of the folder goes into skorvelan_core (platform/core's
# and platform/sys's into skorvelan_base, another platform folder's into skorvelan_platform, an
# engine folder's into skorvelan_engine), except main.cpp (a program's entry) and *_test.cpp,
# which make the folder's own test binary.
function(skorvelan_folder folder)
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  list(REMOVE_ITEM sources ${tests} ${dir}/main.cpp)
  string(REPLACE "/" "_" name ${folder})
  set(library ${SKORVELAN_CORE_SOURCES})
  if(folder MATCHES "^platform/(core|sys)$")
    set(library ${SKORVELAN_BASE_SOURCES})
  elseif(folder MATCHES "^platform/")
    set(library ${SKORVELAN_PLATFORM_SOURCES})
  elseif(folder IN_LIST SKORVELAN_ENGINE_FOLDERS)
    set(library ${SKORVELAN_ENGINE_SOURCES})
  endif()
  if(sources)
    skorvelan_library_sources(${library} ${name} ${sources})
  endif()
  if(tests)
    skorvelan_test_binary(${name} ${tests})
  endif()
endfunction()

# An edit of a library source recompiles its batch: the dev preset keeps the library's batches
# small (SKORVELAN_LIBRARY_BATCH) while the tests' and a cold CI build's stay large.
function(skorvelan_library_sources target batch_name)
  if(NOT SKORVELAN_LIBRARY_BATCH STREQUAL "")
    set(SKORVELAN_UNITY_BATCH ${SKORVELAN_LIBRARY_BATCH})
  endif()
  skorvelan_sources(${target} ${batch_name} ${ARGN})
endfunction()

# skorvelan_test_binary(<name> <sources>...): the test binary <name>_tests, registered as <name>
# (or as <name>_0 ... when SKORVELAN_TEST_SHARDS_<name> splits it).
# SKORVELAN_TEST_FOLDERS, when set, limits the test binaries to those folders (the tsan preset).
function(skorvelan_test_binary name)
  if(SKORVELAN_TEST_FOLDERS)
    string(REPLACE "/" "_" wanted "${SKORVELAN_TEST_FOLDERS}")
    if(NOT name IN_LIST wanted)
      return()
    endif()
  endif()
  add_executable(${name}_tests)
  skorvelan_path_definitions(${ARGN})
  skorvelan_sources(${name}_tests ${name}_tests ${ARGN})
  if(name IN_LIST SKORVELAN_WINDOW_FREE_TESTS)
    if(name MATCHES "^platform_")
      set(library skorvelan_base)
    else()
      set(library skorvelan_engine)
    endif()
    target_link_libraries(${name}_tests PRIVATE ${library} skorvelan_engine_test_main)
    target_precompile_headers(${name}_tests REUSE_FROM skorvelan_engine_test_main)
    # Compiled as their test main is (a static library's position-independent code would not
    # match an executable's), so its precompiled header serves them.
    set_target_properties(${name}_tests PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  else()
    target_link_libraries(${name}_tests PRIVATE skorvelan_testing skorvelan_test_main)
    target_precompile_headers(${name}_tests REUSE_FROM skorvelan_test_main)
  endif()
  target_compile_options(${name}_tests PRIVATE ${SKORVELAN_TEST_OPTIONS})
  # The end-to-end tests take some nine minutes under the sanitizers on a loaded machine, and
  # under ThreadSanitizer the map's tests, which draw through its drawing thread, some seventeen:
  # the limits catch a hang, not a slow machine.
  set(timeout 1500)
  if(SKORVELAN_TSAN)
    set(timeout 2400)
  endif()
  # allocator_release_to_os_interval_ms=-1: AddressSanitizer's allocator no longer hands the pages
  # of recycled chunks back to the kernel every few seconds (a madvise and a flush of every core's
  # page table cache each time, then fresh zeroed pages on the next use: a third of an end-to-end
  # test's system time). Quarantine, poisoning, redzones and the leak check are as before: a
  # freed block stays poisoned in the quarantine for as long as it did, so a use after free is
  # still caught; only the processes' memory stays larger.
  # intercept_tls_get_addr=0: the leak check at exit no longer walks the threads' dynamic
  # thread-local blocks through their vectors, which the C library may have moved after a
  # library was loaded (the check then crashed now and again: "Tracer caught signal 11"). The
  # blocks themselves stay on the heap the check scans, and no leak is reported without the walk.
  set(environment
    "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:allocator_release_to_os_interval_ms=-1:intercept_tls_get_addr=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/platform/testing/lsan_suppressions.txt;TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 suppressions=${CMAKE_SOURCE_DIR}/platform/testing/tsan_suppressions.txt")
  # A binary far longer than the rest runs as several CTest tests, each a share of its tests
  # (gtest's sharding), so on many cores it no longer ends the suite alone; `ctest -L <name>`
  # runs all its shares.
  set(shards 1)
  if(DEFINED SKORVELAN_TEST_SHARDS_${name})
    set(shards ${SKORVELAN_TEST_SHARDS_${name}})
  endif()
  set(tests "")
  if(shards EQUAL 1)
    add_test(NAME ${name} COMMAND ${name}_tests)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    list(APPEND tests ${name})
  else()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${name}_${index} COMMAND ${name}_tests)
      set_tests_properties(${name}_${index} PROPERTIES
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${name}_${index})
    endforeach()
  endif()
  set_tests_properties(${tests} PROPERTIES LABELS ${name} TIMEOUT ${timeout})
  if(SKORVELAN_PYTHON_FOLDER)
    set_property(TEST ${tests} PROPERTY ENVIRONMENT_MODIFICATION "PATH=path_list_prepend:${SKORVELAN_PYTHON_FOLDER}")
  endif()
endfunction()

# A test that reads from the checkout or the build folder gets the path as a definition of its
# own; every other object stays free of paths, so ccache shares it between checkouts.
function(skorvelan_path_definitions)
  foreach(source IN LISTS ARGN)
    foreach(definition IN LISTS SKORVELAN_PATH_DEFINITIONS)
      string(REGEX REPLACE "=.*" "" macro "${definition}")
      file(STRINGS ${source} uses REGEX "${macro}")
      if(uses)
        set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS "${definition}")
      endif()
    endforeach()
  endforeach()
endfunction()

# skorvelan_sources(<target> <batch-name> <sources>...): adds the sources to the target; with
# SKORVELAN_UNITY_BATCH set, they are compiled in batches of that many, each batch one file that
# includes its sources by their path below the checkout (so the batch file is the same in every
# checkout and ccache shares it). A source with SKIP_UNITY_BUILD_INCLUSION or definitions of
# its own is compiled alone.
function(skorvelan_sources target batch_name)
  if(NOT SKORVELAN_UNITY_BATCH)
    target_sources(${target} PRIVATE ${ARGN})
    return()
  endif()
  # Sources that carry the checkout's paths are batched among themselves, so the other batches
  # stay free of paths.
  set(plain "")
  set(with_paths "")
  foreach(source IN LISTS ARGN)
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    if(skip)
      target_sources(${target} PRIVATE ${source})
    elseif(definitions)
      list(APPEND with_paths ${source})
    else()
      list(APPEND plain ${source})
    endif()
  endforeach()
  _skorvelan_batches(${target} ${batch_name} "${plain}")
  # The end-to-end tests' files, each a program's session of its own, share helper names freely.
  if(batch_name STREQUAL "tests_tests")
    target_sources(${target} PRIVATE ${with_paths})
  else()
    _skorvelan_batches(${target} ${batch_name}_paths "${with_paths}")
  endif()
endfunction()

function(_skorvelan_batches target batch_name sources)
  set(batch "")
  set(count 0)
  set(index 0)
  foreach(source IN LISTS sources)
    list(APPEND batch ${source})
    math(EXPR count "${count} + 1")
    if(count EQUAL SKORVELAN_UNITY_BATCH)
      _skorvelan_batch(${target} ${batch_name}_${index} ${batch})
      set(batch "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(batch)
    _skorvelan_batch(${target} ${batch_name}_${index} ${batch})
  endif()
endfunction()

function(_skorvelan_batch target file)
  list(LENGTH ARGN count)
  if(count EQUAL 1)
    target_sources(${target} PRIVATE ${ARGN})
    return()
  endif()
  set(content "// Generated: one batch of the build, see docs/building.md.\n")
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${source})
    string(APPEND content "#include \"${path}\"\n")
  endforeach()
  set(output ${CMAKE_BINARY_DIR}/batches/${file}.cpp)
  file(WRITE ${output}.tmp "${content}")
  file(COPY_FILE ${output}.tmp ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.tmp)
  set(definitions "")
  foreach(source IN LISTS ARGN)
    get_source_file_property(own ${source} COMPILE_DEFINITIONS)
    if(own)
      list(APPEND definitions ${own})
    endif()
  endforeach()
  if(definitions)
    list(REMOVE_DUPLICATES definitions)
    set_property(SOURCE ${output} APPEND PROPERTY COMPILE_DEFINITIONS "${definitions}")
  endif()
  # A fixture in an anonymous namespace is local to the batch, as it was to its file.
  set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  target_sources(${target} PRIVATE ${output})
endfunction()
