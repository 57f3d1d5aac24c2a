# The game's version: the one place it is written. The build, `make dist` and `make deb` read it from here,
# and the newest release of the metainfo must name it.
set(SPINDREL_VERSION 0.1.0)
# The oldest SDL the game and the launcher run with (Ubuntu 22.04's); scripts/check-sdl-floor keeps them to it.
set(SPINDREL_OLDEST_SDL 2.0.20)
