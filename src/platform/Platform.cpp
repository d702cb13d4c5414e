/*
 * Keeps one owning slot per platform service, empty until Set fills it. Getters lend a reference
 * out of the slot, and Shutdown empties them all. Replacing or dropping a service destroys the old
 * one at once, so a reference taken earlier must not be used afterwards; call the getter again.
 */
#include "platform/Platform.h"

#include <stdexcept>
#include <string>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/TimeZone.h"
#include "platform/UrlOpener.h"

namespace chalk::platform {

namespace {

// Namespace-scope unique_ptrs are constant-initialised, so they are usable from any static initialiser.
std::unique_ptr<Clock> theClock;
std::unique_ptr<TimeZone> theTimeZone;
std::unique_ptr<Random> theRandom;
std::unique_ptr<FileSystem> theFileSystem;
std::unique_ptr<Preferences> thePreferences;
std::unique_ptr<Settings> theSettings;
std::unique_ptr<Device> theDevice;
std::unique_ptr<UrlOpener> theUrlOpener;
std::unique_ptr<InstanceLock> theInstanceLock;

// Turns an empty slot into an exception such as "platform service not installed: Clock" instead of
// a null dereference. The same happens to look-ups made after Shutdown.
template <typename T>
T& Require(const std::unique_ptr<T>& service, const char* name) {
  if (!service) throw std::logic_error(std::string("platform service not installed: ") + name);
  return *service;
}

}  // namespace

Clock& Platform::GetClock() { return Require(theClock, "Clock"); }
TimeZone& Platform::GetTimeZone() { return Require(theTimeZone, "TimeZone"); }
Random& Platform::GetRandom() { return Require(theRandom, "Random"); }
FileSystem& Platform::GetFileSystem() { return Require(theFileSystem, "FileSystem"); }
Preferences& Platform::GetPreferences() { return Require(thePreferences, "Preferences"); }
Settings& Platform::GetSettings() { return Require(theSettings, "Settings"); }
Device& Platform::GetDevice() { return Require(theDevice, "Device"); }
UrlOpener& Platform::GetUrlOpener() { return Require(theUrlOpener, "UrlOpener"); }
InstanceLock& Platform::GetInstanceLock() { return Require(theInstanceLock, "InstanceLock"); }

// The pointer type selects the slot: a unique_ptr<ManualClock> converts only to the Clock
// overload. Passing null empties the slot.
void Platform::Set(std::unique_ptr<Clock> service) { theClock = std::move(service); }
void Platform::Set(std::unique_ptr<TimeZone> service) { theTimeZone = std::move(service); }
void Platform::Set(std::unique_ptr<Random> service) { theRandom = std::move(service); }
void Platform::Set(std::unique_ptr<FileSystem> service) { theFileSystem = std::move(service); }
void Platform::Set(std::unique_ptr<Preferences> service) { thePreferences = std::move(service); }
void Platform::Set(std::unique_ptr<Settings> service) { theSettings = std::move(service); }
void Platform::Set(std::unique_ptr<Device> service) { theDevice = std::move(service); }
void Platform::Set(std::unique_ptr<UrlOpener> service) { theUrlOpener = std::move(service); }
void Platform::Set(std::unique_ptr<InstanceLock> service) { theInstanceLock = std::move(service); }

// Empty slots are tolerated throughout, so this works with only some services installed, and a
// second call does nothing.
void Platform::Shutdown() {
  // Saved while every other service is still installed, since changes kept in memory would be lost
  // with the object.
  if (thePreferences) thePreferences->Save();
  thePreferences.reset();
  theDevice.reset();
  theUrlOpener.reset();
  theSettings.reset();
  theRandom.reset();
  theTimeZone.reset();
  theClock.reset();
  // Outlives the services above, so one that still needs files while being destroyed can look it
  // up.
  theFileSystem.reset();
  // Released only after everything that might write is gone, so another process cannot take the
  // data folder while this one is still saving.
  if (theInstanceLock) theInstanceLock->Release();
  theInstanceLock.reset();
}

}  // namespace chalk::platform
