# localized texts
list(APPEND COGWORK_GAME_SOURCES
  src/tutorial/Localization.cpp
  src/tutorial/LocalizationText.cpp
  src/tutorial/Localize.cpp
)
