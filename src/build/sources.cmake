list(APPEND COGWORK_GAME_SOURCES
  src/build/BoxRegion.cpp
  src/build/BuildObject.cpp
  src/build/BuildObjectHelper.cpp
  src/build/BuildObjectType.cpp
  src/build/CircleRegion.cpp
  src/build/ColorSheme.cpp
  src/build/ConnectorView.cpp
  src/build/HelpFigure.cpp
  src/build/Highlight.cpp
  src/build/MainIcon.cpp
  src/build/ObjectBuilder.cpp
  src/build/ObjectOverlap.cpp
  src/build/ObjectState.cpp
  src/build/RectangleAdapter.cpp
  src/build/Touchable.cpp
)
