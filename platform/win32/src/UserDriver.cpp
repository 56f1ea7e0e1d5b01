/*
 * Holds one process-wide driver that answers questions; installing one returns the driver it
 * replaced. With none installed, every question gets its default id and empty text.
 */
#include "standin/UserDriver.h"

#include <atomic>

namespace standin {
namespace {
std::atomic<UserDriver*> g_userDriver{nullptr};
}  // namespace

UserDriver* InstallUserDriver(UserDriver* driver) {
  return g_userDriver.exchange(driver);
}

Answer AskUser(const Question& question) {
  if (UserDriver* driver = g_userDriver.load()) return driver->Respond(question);
  return Answer{question.defaultId, {}};
}

}  // namespace standin
