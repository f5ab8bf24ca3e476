# Sourced by the browser build's scripts: Debian's Emscripten as it is
# installed. Its system libraries are a frozen cache, so EM_CACHE stays
# unset; a newer Node.js first on the PATH finds Emscripten's JavaScript
# modules only through NODE_PATH.
unset EM_CACHE
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
