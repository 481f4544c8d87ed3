list(APPEND COGWORK_GAME_SOURCES
  src/core/EventManager.cpp
  src/core/BoolPrefs.cpp
  src/core/IntPrefs.cpp
  src/core/StringPrefs.cpp
  src/core/OnlineSettings.cpp
  src/core/PlayState.cpp
)

# Input sampling and the second-finger pan under a manipulation.
list(APPEND COGWORK_GAME_SOURCES
  src/core/DoubleClickCatch.cpp
  src/core/InputSystem.cpp
  src/core/ShiftControll.cpp
)
