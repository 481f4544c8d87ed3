list(APPEND COGWORK_TEST_SOURCES
  tests/online/CloudSaveTest.cpp
  tests/online/CommunityAccountTest.cpp
  tests/online/CommunityBestsTest.cpp
  tests/online/CommunityLevelsTest.cpp
  tests/online/JsonRequestTest.cpp
  tests/online/LevelShareTest.cpp
  tests/online/ReplayRecordingTest.cpp
  tests/online/ReplayUploadTest.cpp
  tests/online/RunSubmitTest.cpp
)
