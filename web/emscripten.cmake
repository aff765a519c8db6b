# Settings for a build with emscripten (the page, and the core's tests as WebAssembly under node).
# Included from the top CMakeLists.txt before any target, so that every library gets them.

# The core catches std::bad_alloc to tell the user that memory ran out: exceptions stay on.
add_compile_options(-fexceptions)
# A million-word chain needs a few hundred megabytes; WebAssembly gives at most 4 GB.
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB)

# How an executable runs under node: on the real file system, compiled before main() starts
# (node's fetch cannot read the .wasm beside the script).
set(CATENA_NODE_LINK_OPTIONS -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node)
