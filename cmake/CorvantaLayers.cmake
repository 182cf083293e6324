# The layer arrows, checked on every test run: no #include may climb a layer or cross to one the
# arrows in cmake/layers/layers.json do not allow. The checker's own tests plant such includes in
# fixture trees and expect it to refuse them.
if(NOT CORVANTA_TESTS OR CORVANTA_FUZZ)
  return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(layers_dir ${CMAKE_CURRENT_LIST_DIR}/layers)
add_test(NAME layer_includes
         COMMAND Python3::Interpreter ${layers_dir}/check_includes.py ${PROJECT_SOURCE_DIR})
add_test(NAME layer_includes_checker
         COMMAND Python3::Interpreter ${layers_dir}/tests/test_check_includes.py)
set_tests_properties(layer_includes layer_includes_checker PROPERTIES LABELS layers)

# check_readme_layout.py tells which folders the README's layout section leaves unnamed.
add_test(NAME readme_layout_checker
         COMMAND Python3::Interpreter ${layers_dir}/tests/test_check_readme_layout.py)
set_tests_properties(readme_layout_checker PROPERTIES LABELS layers)
