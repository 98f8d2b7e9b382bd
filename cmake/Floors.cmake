# One library per floor of the house, and the folders each may include.
#
#   sudoku_floor(NAME FOLDERS folder... [LINKS lower-floor...])
#
# builds the library NAME from every .cpp under src/<folder>. Its include path is not src/ but a
# view made of links, build/floors/NAME/<folder> -> src/<folder>, holding only its own folders;
# the views of the floors it links come along with them. So a floor finds "board/Grid.h" only
# when it links the floor that owns board/, and an include that reaches up stops the build with
# "No such file or directory".
function(sudoku_floor name)
  cmake_parse_arguments(PARSE_ARGV 1 floor "" "" "FOLDERS;LINKS")
  set(view ${CMAKE_BINARY_DIR}/floors/${name})
  # Start from an empty view so a folder that left the floor leaves the view too.
  file(REMOVE_RECURSE ${view})
  set(sources)
  foreach(folder ${floor_FOLDERS})
    set(real ${PROJECT_SOURCE_DIR}/src/${folder})
    if(NOT IS_DIRECTORY ${real})
      message(FATAL_ERROR "floor ${name}: no folder src/${folder}")
    endif()
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${real} ${view}/${folder} SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${real}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${view})
  if(floor_LINKS)
    target_link_libraries(${name} PUBLIC ${floor_LINKS})
  endif()
endfunction()
