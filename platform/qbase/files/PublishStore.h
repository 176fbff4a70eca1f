#pragma once
// Publishing a whole store: the builder's way of writing one.

#include <filesystem>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase {

// Checks the layout and the content against each other and writes the
// store's files into the directory (created if missing): the dictionary
// file and one data file per list of content, in the order of
// layout.files.data, with a value index of each indexed attribute. New
// files are written beside the old, flushed, then all replaced under the
// store's exclusive lock, the directory flushed; a reader never sees a mix
// of old and new files. Temporaries that crashed publishes left are removed.
//
// Refused, writing nothing, when the dictionary cannot be stored, an
// indexed attribute is not a text or short attribute of it, the content
// does not hold one list per data file, or a record breaks the dictionary
// (the message names the file and the record). WriteFailed when a file or
// the directory cannot be written, naming it.
Status PublishStore(const std::filesystem::path& directory, const StoreLayout& layout, const StoreContent& content);

}  // namespace qbase
