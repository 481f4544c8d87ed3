list(APPEND COGWORK_TEST_SOURCES
  tests/ui/CachedPicturesTest.cpp
  tests/ui/ControlsTest.cpp
  tests/ui/DialogPictureTest.cpp
  tests/ui/DialogTest.cpp
  tests/ui/MessagesTest.cpp
  tests/ui/RunsTest.cpp
)
# tools and toolbars
list(APPEND COGWORK_TEST_SOURCES
  tests/ui/ToolbarsPictureTest.cpp
  tests/ui/ToolbarsTest.cpp
  tests/ui/PlacementOnALevelTest.cpp
  tests/ui/ShortcutsTest.cpp
  tests/ui/StripFitTest.cpp
  tests/ui/ToolsPanelTest.cpp
  tests/ui/BlockCapTest.cpp
)

# menus
list(APPEND COGWORK_TEST_SOURCES
  tests/ui/LevelSelectionTest.cpp
  tests/ui/MenuPicturesTest.cpp
  tests/ui/PlayDialogsTest.cpp
  tests/ui/OpeningFramingTest.cpp
  tests/ui/RunFramingTest.cpp
  tests/ui/ReferenceMachinesTest.cpp
)

# sandbox, level editor, custom levels
list(APPEND COGWORK_TEST_SOURCES
  tests/ui/KeepingWorkTest.cpp
)

# touch routing on the play screen
list(APPEND COGWORK_TEST_SOURCES
  tests/ui/TouchControllerTest.cpp
)
