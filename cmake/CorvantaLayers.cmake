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

# Every folder of the tree is named in the README's layout section.
add_test(NAME readme_layout
         COMMAND Python3::Interpreter ${layers_dir}/check_readme_layout.py ${PROJECT_SOURCE_DIR})
add_test(NAME readme_layout_checker
         COMMAND Python3::Interpreter ${layers_dir}/tests/test_check_readme_layout.py)
set_tests_properties(readme_layout readme_layout_checker PROPERTIES LABELS layers)

# Every C++ file follows .clang-format (`./corvanta format` rewrites them).
add_test(NAME source_format
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/format/check_format.py
                 ${PROJECT_SOURCE_DIR})
set_tests_properties(source_format PROPERTIES LABELS format)
