/*
 * Fetches a text over HTTP and, for a sheet, parses it before handing it on. DownloadCSV is built
 * on DownloadText, so transport errors and invalid sheets reach the same onFailed.
 */
#include "common/config/FileDownloader.h"

#include "engine/platform/Http.h"
#include "engine/scene/Scenes.h"

namespace pelrook {

void FileDownloader::Init() {
    Scenes::KeepAcrossScenes(GetNode());
}

void FileDownloader::DownloadText(const std::string& address, const OnText& onDone, const OnText& onFailed) {
    if (address.empty()) return;
    const auto onAnswered = [onDone, onFailed](const HttpResponse& response) {
        response.IsOk() ? onDone(response.Body) : onFailed(response.Error);
    };
    Http::Get(address, Http::DefaultTimeout, {this, onAnswered});
}

void FileDownloader::DownloadCSV(const std::string& address, const Callback<const CSVFile&>& onDone,
                                 const OnText& onFailed) {
    const auto parse = [onDone, onFailed](const std::string& text) {
        // The parsed sheet is local to this callback, so a listener that needs it later must take
        // a copy.
        const CSVFile sheet(text);
        sheet.IsValid() ? onDone(sheet) : onFailed("CSV file is downloaded but is invalid.");
    };
    DownloadText(address, {this, parse}, onFailed);
}

}  // namespace pelrook
