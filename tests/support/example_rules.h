#pragma once
// The example rules.txt of the source tree (a copy of the game's own), read
// once for the tests that plan on the real catalogue.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_reader.h"

namespace bw::test {

inline const Catalogue& ExampleRules() {
  static const Catalogue* rules = [] {
    auto* catalogue = new Catalogue;
    std::string error;
    const auto file = std::filesystem::path(BW_SOURCE_DIR) / "examples/rules.txt";
    EXPECT_TRUE(ReadCatalogue(file, *catalogue, error)) << error;
    return catalogue;
  }();
  return *rules;
}

}  // namespace bw::test
