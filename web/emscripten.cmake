# Settings for a build with emscripten (the page, and the core's tests as WebAssembly under node).
# Included from the top CMakeLists.txt before any target, so that every library gets them.

# The core catches std::bad_alloc to tell the user that memory ran out: exceptions stay on, as
# WebAssembly's own (every browser of the last years has them). emscripten's default ones go out
# to JavaScript and back at each call that may throw inside a try: a third of the page's commands.
add_compile_options(-fwasm-exceptions)
# A million-word chain needs a few hundred megabytes; WebAssembly gives at most 4 GB.
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB)

# How an executable runs under node: on the real file system, compiled before main() starts
# (node's fetch cannot read the .wasm beside the script). Linked at -O1, without binaryen's
# optimisation of the whole program: the tests link in a twentieth of the time and run a third
# slower (the page itself keeps -O3).
set(CATENA_NODE_LINK_OPTIONS -O1 -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node)
