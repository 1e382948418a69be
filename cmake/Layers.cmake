# Folders built as layers, for platform/ and game/: each folder of a tree is an object library
# compiled against a directory of links to the folders it may use (build/layers/...), not the
# source tree, so an include across a forbidden edge fails to build: "No such file". Each tree
# writes its order at the top of its CMakeLists.txt, one layer() call a folder, bottom first.

# layer(TREE NAME [BELOW...]): the folder NAME of the tree TREE ("platform" or "game") sees itself,
# the folders BELOW and what those see. Before the first call a tree sets LAYER_ALSO_<TREE> (other
# folders of the source root every folder of it sees, whole), LAYER_SKIP_<TREE> (a regular
# expression of sources to leave out, or empty) and LAYER_LINKS_<TREE> (the target its libraries
# link). The call adds NAME to <TREE>_FOLDERS and its library, <TREE>_<NAME>, to <TREE>_LAYERS; a
# folder of headers alone makes no library but keeps its place. The view is
# build/layers/<TREE>/<NAME>.
function(layer tree name)
  set(sees ${name})
  foreach(below ${ARGN})
    if(NOT DEFINED LAYER_SEES_${tree}_${below})
      message(FATAL_ERROR "${tree}/${name} names ${below}, which is not below it in the layer order")
    endif()
    list(APPEND sees ${LAYER_SEES_${tree}_${below}})
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set(LAYER_SEES_${tree}_${name} ${sees} PARENT_SCOPE)
  set(${tree}_FOLDERS ${${tree}_FOLDERS} ${name} PARENT_SCOPE)

  set(view ${CMAKE_BINARY_DIR}/layers/${tree}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/${tree})
  foreach(folder ${LAYER_ALSO_${tree}})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  foreach(folder ${sees})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${tree}/${folder} ${view}/${tree}/${folder} SYMBOLIC)
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${tree}/${name}/*.cpp)
  if(LAYER_SKIP_${tree})
    list(FILTER sources EXCLUDE REGEX "${LAYER_SKIP_${tree}}")
  endif()
  if(sources)
    add_library(${tree}_${name} OBJECT ${sources})
    target_include_directories(${tree}_${name} PRIVATE ${view})
    target_link_libraries(${tree}_${name} PUBLIC ${LAYER_LINKS_${tree}})
    set(${tree}_LAYERS ${${tree}_LAYERS} ${tree}_${name} PARENT_SCOPE)
  endif()
endfunction()

# layers_complete(TREE): every folder of the tree must have its place in the order, else it would
# be built by no one: refuse it at configure time.
function(layers_complete tree)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${tree} ${CMAKE_SOURCE_DIR}/${tree}/*)
  foreach(folder ${folders})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${tree}/${folder} AND NOT folder IN_LIST ${tree}_FOLDERS)
      message(FATAL_ERROR "${tree}/${folder} has no place in the layer order of ${tree}/CMakeLists.txt")
    endif()
  endforeach()
endfunction()
