// One QApplication for the whole run of an editor's test program, made
// without a display and gone before the process ends.
#pragma once

#include <memory>

#include <QApplication>
#include <gtest/gtest.h>

namespace testing_support {

class QtApplication : public ::testing::Environment {
 public:
  // style, when given, runs once the application exists (the editor's look).
  explicit QtApplication(void (*style)() = nullptr) : style_(style) {}

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<QApplication>(argc_, argv_);
    if (style_ != nullptr) style_();
  }
  void TearDown() override { application_.reset(); }

 private:
  void (*style_)();
  int argc_ = 1;
  char name_[16] = "editor_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

}  // namespace testing_support
