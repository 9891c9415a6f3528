// The widgets of these tests need one application object for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

namespace {
class EntornoQt : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char nombre[] = "clientui_tests";
        static char* argv[] = {nombre, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

  private:
    QApplication* app_ = nullptr;
};

const auto* const kEntorno = ::testing::AddGlobalTestEnvironment(new EntornoQt);
}  // namespace
