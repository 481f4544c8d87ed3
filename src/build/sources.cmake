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
  src/build/ToolCount.cpp
  src/build/ObjectOverlap.cpp
  src/build/ObjectState.cpp
  src/build/RectangleAdapter.cpp
  src/build/Touchable.cpp
)

# editing
list(APPEND COGWORK_GAME_SOURCES
  src/build/BuildRotateIcon.cpp
  src/build/BuildScaleIcon.cpp
  src/build/CircleOverlap.cpp
  src/build/DynamicCircleOverlap.cpp
  src/build/DynamicRectangleOverlap.cpp
  src/build/HandleView.cpp
  src/build/JetOverlap.cpp
  src/build/MovePivotPoint.cpp
  src/build/MoveState.cpp
  src/build/MoveStateExtension.cpp
  src/build/RectangleOverlap.cpp
  src/build/RotateState.cpp
  src/build/ScaleCircleState.cpp
  src/build/ScaleRectangleState.cpp
  src/build/ShapeOverlap.cpp
  src/build/SnapGrid.cpp
  src/build/Snapping.cpp
  src/build/Vector2Helper.cpp
  src/build/ZOrder.cpp
)

# mechanisms
list(APPEND COGWORK_GAME_SOURCES
  src/build/ComplexObject.cpp
  src/build/ComplexView.cpp
)
