# The program's drawings and the picture-file tool. Included from tests/ui/CMakeLists.txt.

find_package(Qt6 REQUIRED COMPONENTS Gui)

# The drawings live in the window's library; tools/ builds them on their own when it is absent.
if(TARGET cranebase_ui)
  set(CRANEBASE_PICTURES_TEST_LIB cranebase_ui)
else()
  set(CRANEBASE_PICTURES_TEST_LIB cranebase_drawings)
endif()

add_executable(pictures_test ${CMAKE_CURRENT_LIST_DIR}/pictures_test.cpp)
target_include_directories(pictures_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(pictures_test PRIVATE ${CRANEBASE_PICTURES_TEST_LIB} Qt6::Gui GTest::gtest)
target_compile_definitions(pictures_test PRIVATE
  CRANEBASE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  CRANEBASE_MAKE_PICTURES="$<TARGET_FILE:cranebase-make-pictures>")
add_dependencies(pictures_test cranebase-make-pictures)
add_test(NAME pictures_test COMMAND pictures_test)
set_tests_properties(pictures_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
