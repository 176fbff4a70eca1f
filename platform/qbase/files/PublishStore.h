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
// files are written beside the old, flushed, then put in place under the
// store's exclusive lock, the dictionary last; the directory is flushed.
// Whatever fails, or wherever the process dies, readers are served the old
// catalogue whole or the new one whole: until the new dictionary is in
// place the old data files stay reachable under their generation names
// (os::GenerationName), and a failure before it puts back what it can.
// Temporaries and generation names that publishes which died left are
// removed. The path is resolved once: the directory is opened when the
// publish begins and every step works inside it, so that a symlink
// switched meanwhile (or the directory moved) leaves this publish whole in
// the directory the path named then.
//
// Refused, writing nothing, when the dictionary cannot be stored, an
// indexed attribute is not a text or short attribute of it, the content
// does not hold one list per data file, or a record breaks the dictionary
// (the message names the file and the record). WriteFailed, with the old
// catalogue served, when the directory cannot be created or opened, a file
// or the directory cannot be written or replaced, or a current file of the store cannot be opened, locked or
// its head read, naming it. NotDurable when the new catalogue is in place
// but the directory could not be flushed; LeftBehind when it is in place
// and flushed but generation names could not be removed (naming them).
Status PublishStore(const std::filesystem::path& directory, const StoreLayout& layout, const StoreContent& content);

}  // namespace qbase
