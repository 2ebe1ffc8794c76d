// Fetches a text or a sheet from the web. One of the two callbacks comes later, or neither for an empty address.
#pragma once

#include "common/config/CSVFile.h"
#include "common/utils/ComponentSingleton.h"

namespace pelrook {

class FileDownloader : public ComponentSingleton<FileDownloader> {
public:
    using OnText = Callback<const std::string&>;

    void DownloadText(const std::string& address, const OnText& onDone, const OnText& onFailed);

    // An empty body is a failure here.
    void DownloadCSV(const std::string& address, const Callback<const CSVFile&>& onDone, const OnText& onFailed);

private:
    void Init() override;
};

}  // namespace pelrook
