# Reads game/levels.tsv, the level table, into lists the build uses:
#   doctor_read_levels()  sets DOCTOR_LEVEL_NUMBERS, DOCTOR_LEVEL_CLASSES,
#   DOCTOR_LEVEL_CARDS and DOCTOR_LEVEL_ENDINGS in the caller's scope, one
#   entry a row in the table's order, and stops the configure step on a row
#   it cannot read;
#   doctor_level_scripts(DIR VAR)  sets VAR to the C++ string literals of
#   DIR/level<N>.script, one a row, and stops when a row has no script or a
#   script no row.
# A test points DOCTOR_LEVELS_TABLE at a table of its own (cmake -P).
if(NOT DOCTOR_LEVELS_TABLE)
  set(DOCTOR_LEVELS_TABLE ${CMAKE_CURRENT_LIST_DIR}/levels.tsv)
endif()

function(doctor_read_levels)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DOCTOR_LEVELS_TABLE})
  endif()
  file(STRINGS ${DOCTOR_LEVELS_TABLE} lines)
  set(numbers "")
  set(classes "")
  set(cards "")
  set(endings "")
  set(expected 1)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*([0-9]+)[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+([^ \t]+)[ \t]+(popup|open)[ \t]*$")
      message(FATAL_ERROR "${DOCTOR_LEVELS_TABLE}: cannot read the row \"${line}\": "
                          "a row is a number, a class, a card picture and popup or open")
    endif()
    if(NOT CMAKE_MATCH_1 EQUAL expected)
      message(FATAL_ERROR "${DOCTOR_LEVELS_TABLE}: level ${CMAKE_MATCH_1} where level ${expected} was expected: "
                          "the rows are numbered 1, 2, ... in order")
    endif()
    # The number as counted, so that "08" is level 8 (its script level8.script,
    # its C++ row 8, not an octal literal).
    list(APPEND numbers ${expected})
    list(APPEND classes ${CMAKE_MATCH_2})
    list(APPEND cards ${CMAKE_MATCH_3})
    list(APPEND endings ${CMAKE_MATCH_4})
    math(EXPR expected "${expected} + 1")
  endforeach()
  if(NOT numbers)
    message(FATAL_ERROR "${DOCTOR_LEVELS_TABLE} holds no level")
  endif()
  set(DOCTOR_LEVEL_NUMBERS ${numbers} PARENT_SCOPE)
  set(DOCTOR_LEVEL_CLASSES ${classes} PARENT_SCOPE)
  set(DOCTOR_LEVEL_CARDS ${cards} PARENT_SCOPE)
  set(DOCTOR_LEVEL_ENDINGS ${endings} PARENT_SCOPE)
endfunction()

function(doctor_level_scripts dir var)
  doctor_read_levels()
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB scripts ${dir}/level*.script)
  else()
    # A script added or removed re-runs the configure step, a changed one too.
    file(GLOB scripts CONFIGURE_DEPENDS ${dir}/level*.script)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${scripts})
  endif()
  foreach(script IN LISTS scripts)
    get_filename_component(name ${script} NAME)
    if(name MATCHES "^level([0-9]+)\\.script$" AND NOT CMAKE_MATCH_1 IN_LIST DOCTOR_LEVEL_NUMBERS)
      message(FATAL_ERROR "${script} is the script of level ${CMAKE_MATCH_1}, which ${DOCTOR_LEVELS_TABLE} does not hold")
    endif()
  endforeach()
  set(literals "")
  foreach(n IN LISTS DOCTOR_LEVEL_NUMBERS)
    set(script ${dir}/level${n}.script)
    if(NOT EXISTS ${script})
      message(FATAL_ERROR "level ${n} is in ${DOCTOR_LEVELS_TABLE} but has no script: ${script} is missing")
    endif()
    file(READ ${script} text)
    string(APPEND literals "R\"doctor_script(${text})doctor_script\",\n")
  endforeach()
  set(${var} "${literals}" PARENT_SCOPE)
endfunction()

# Writes `text` to `path` only when it changed, so an unchanged table
# rebuilds nothing.
function(doctor_write_if_changed path text)
  file(WRITE ${path}.new "${text}")
  configure_file(${path}.new ${path} COPYONLY)
endfunction()
