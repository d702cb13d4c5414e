/*
 * Gives the table templates their access to the asset bundle, the JSON reader and the error log,
 * so their header does not need the engine's asset and JSON headers.
 */
#include "core/configs/ConfigFramework.h"

#include "engine/assets/Assets.h"
#include "engine/core/JsonFields.h"

namespace chalk {

std::optional<std::string> ReadGameDataText(const std::string& name) {
  Bundle* bundle = Assets::Instance().Find("gamedatas");
  std::string entry = name + ".json";
  if (!bundle || !bundle->Has(entry)) return std::nullopt;
  return bundle->Read(entry);
}

bool ReadTableJson(const std::string& text, const FieldedRef& record, std::string* error) {
  return ReadJsonFields(text, record, error);
}

void LogSdkError(const std::string& text) { spdlog::error("[LSDK] {}", text); }

}  // namespace chalk
