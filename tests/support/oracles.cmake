# Running other programs and telling whether they are there (commande.h,
# oracles.h): what the tests and the benchmarks share, one library built
# for either, included by tests/support and by bench/.
if(NOT TARGET gravelune_oracles)
  find_package(GTest REQUIRED)
  add_library(gravelune_oracles STATIC ${CMAKE_CURRENT_LIST_DIR}/commande.cpp ${CMAKE_CURRENT_LIST_DIR}/oracles.cpp)
  target_include_directories(gravelune_oracles PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(gravelune_oracles PUBLIC GTest::gtest)
endif()
