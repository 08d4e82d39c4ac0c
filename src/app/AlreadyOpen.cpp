#include "app/AlreadyOpen.h"

#include "app/DataFolderLock.h"
#include "keys/SavedKeys.h"
#include "services/SavedPeek.h"
#include "services/SqliteStorage.h"

namespace {

constexpr const char* kTurkish =
    "\u0130ki Cevap zaten a\u00e7\u0131k. A\u00e7\u0131k olan pencereden oynamaya devam edin.";
constexpr const char* kEnglish = "\u0130ki Cevap is already open. Go on playing in the window that is open.";

}  // namespace

AlreadyOpenNotice alreadyOpenNotice(const AppOptions& options) {
    const auto dil = peekSavedInt(dataFolder(options) / kStoreFileName, keys::kDil);
    AlreadyOpenNotice n;
    n.title = "\u0130ki Cevap";
    if (dil == 0) {
        n.text = kTurkish;
        n.button = "Tamam";
    } else if (dil == 1) {
        n.text = kEnglish;
        n.button = "OK";
    } else {
        n.text = std::string(kTurkish) + " " + kEnglish;
        n.button = "Tamam \u00b7 OK";
    }
    return n;
}
