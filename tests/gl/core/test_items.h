#pragma once
// A persistent class for the archive tests: an integer, then a text.  Its
// archive is the one tests/gl/core/fixtures/make_fixtures.py writes for it;
// the live count shows which objects a list releases.
#include <memory>
#include <string>

#include "gl/core/persistent_classes.h"

namespace gltest {

class TTestItem : public gl::T3DPersistentObject {
 public:
  TTestItem() { ++Live(); }
  TTestItem(int32_t value, std::string label) : Value(value), Label(std::move(label)) { ++Live(); }
  ~TTestItem() override { --Live(); }
  std::unique_ptr<gl::T3DPersistentObject> CreateNew() const override { return std::make_unique<TTestItem>(); }
  void WriteToFiler(gl::T3DVirtualWriter& writer) const override {
    writer.WriteInteger(Value);
    writer.WriteString(Label);
  }
  void ReadFromFiler(gl::T3DVirtualReader& reader) override {
    Value = reader.ReadInteger();
    Label = reader.ReadString();
  }
  // Objects of the class alive now.
  static int& Live() {
    static int live = 0;
    return live;
  }

  int32_t Value = 0;
  std::string Label;
};

}  // namespace gltest
