# The browser build's page: the game as a WebAssembly module with its content and font preloaded,
# behind app/web/shell.html. Built by ./web.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(prism-relay ${WEB_SOURCES})
set_target_properties(prism-relay PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_compile_options(prism-relay PRIVATE ${PRISM_WARNINGS})
target_link_libraries(prism-relay PRIVATE prism_app)
# SDL's audio needs these two JavaScript helpers kept; given inline, CMake breaks the $ names.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.txt "$autoResumeAudioContext\n$dynCall\n")
set(PRISM_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(prism-relay PRIVATE -fexceptions -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -lidbfs.js -sMINIFY_HTML=0
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.txt
    "-sEXPORTED_FUNCTIONS=_main,_prism_query,_prism_back,_prism_quit_step,_prism_resume" "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/app/web/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${PRISM_WEB_FONT}@/fonts/DejaVuSans.ttf")
set_property(TARGET prism-relay APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/shell.html)
# The content is packed at the link: a change to any of its files links the page again.
file(GLOB_RECURSE PRISM_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET prism-relay APPEND PROPERTY LINK_DEPENDS ${PRISM_WEB_CONTENT})
