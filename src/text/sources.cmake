# localized texts
list(APPEND COGWORK_GAME_SOURCES
  src/text/Localization.cpp
  src/text/LocalizationText.cpp
  src/text/Localize.cpp
)
