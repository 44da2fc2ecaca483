# Run by src/platform/physics (cmake -P): copies the polygon tessellator's objects out of
# Debian's static GLU with their calls to malloc, realloc and free renamed to the game's
# tessellator heap (src/platform/physics/tessellator_heap.h), and archives them as OUTPUT.
# The tessellator's machine code stays Debian's own, so its triangles are those the shared
# library gave; only where its blocks come from changes. calloc, which the tessellator does not
# call, is renamed to a function that does not exist: a GLU that called it would fail to link,
# rather than give the heap a block the C library made.
#
#   cmake -DAR=... -DOBJCOPY=... -DGLU_ARCHIVE=.../libGLU.a -DOUTPUT=.../libhs_glu_tess.a -P glu_tessellator.cmake
foreach(input AR OBJCOPY GLU_ARCHIVE OUTPUT)
  if(NOT ${input})
    message(FATAL_ERROR "glu_tessellator.cmake needs -D${input}=")
  endif()
endforeach()

get_filename_component(work "${OUTPUT}.objects" ABSOLUTE)
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

execute_process(COMMAND "${AR}" t "${GLU_ARCHIVE}" OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]*libtess[^\n]*" members "${members}")
if(NOT members)
  message(FATAL_ERROR "${GLU_ARCHIVE} holds no tessellator objects (libtess_*)")
endif()

execute_process(COMMAND "${AR}" x "${GLU_ARCHIVE}" ${members} WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
foreach(member IN LISTS members)
  execute_process(
    COMMAND "${OBJCOPY}" --redefine-sym malloc=hs_tessellator_malloc
            --redefine-sym realloc=hs_tessellator_realloc --redefine-sym free=hs_tessellator_free
            --redefine-sym calloc=hs_tessellator_calloc_is_not_provided "${member}"
    WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${AR}" rcs "${OUTPUT}" ${members} WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${work}")
