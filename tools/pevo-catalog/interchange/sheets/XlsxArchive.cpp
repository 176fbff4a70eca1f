/*
 * Opens a zip archive and hands out its parts by name, each read whole into memory. The path is
 * screened before libzip sees it, and a part's recorded size is held against both limits before a
 * buffer is allocated. The running total belongs to the archive object, so reading one part twice
 * counts it twice.
 */
#include "tools/pevo-catalog/interchange/sheets/XlsxArchive.h"

#include <zip.h>

#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {
namespace {

std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

struct CloseFile {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

zip* OpenArchive(const std::filesystem::path& file, const std::string& name) {
  // The cases have no break after Refuse because it does not return.
  switch (StateOfInputFile(file)) {
    case InputFileState::Regular: break;
    case InputFileState::Missing: authoring::Refuse(name, "no such file");
    case InputFileState::NotRegular: authoring::Refuse(name, "not a regular file");
  }
  int error = 0;
  // libzip takes the name in UTF-8.
  zip* archive = zip_open(PathText(file).c_str(), ZIP_RDONLY, &error);
  if (archive != nullptr) return archive;
  // The file was there a moment ago: libzip tells some damaged central
  // directories (a size that asks for a zip64 field it lacks) as no file.
  if (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS || error == ZIP_ER_NOENT)
    authoring::Refuse(name, "not an XLSX workbook (it is no zip archive)");
  // A failed zip_open leaves no archive to ask for its message, so the bare code is given a
  // temporary error object. The text is copied out before zip_error_fini frees it.
  zip_error_t detail;
  zip_error_init_with_code(&detail, error);
  const std::string message = zip_error_strerror(&detail);
  zip_error_fini(&detail);
  authoring::Refuse(name, "cannot be read: " + message);
}

}  // namespace

void XlsxArchive::Discard::operator()(zip* archive) const { zip_discard(archive); }

// The parameter `name` has been moved from by the time the archive is opened, so name_ is passed
// on; it is declared before archive_ and thus set first.
XlsxArchive::XlsxArchive(const std::filesystem::path& file, std::string name)
    : name_(std::move(name)), archive_(OpenArchive(file, name_)) {}

std::optional<std::string> XlsxArchive::ReadPart(const std::string& part) {
  const zip_int64_t index = zip_name_locate(archive_.get(), part.c_str(), 0);
  if (index < 0) return std::nullopt;
  const std::string place = name_ + ", part " + part;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // libzip marks in `valid` which fields it filled in; without that bit, `size` means nothing.
  if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0)
    authoring::Refuse(place, "its size is not recorded");
  if (stat.size > kMaxXlsxPartBytes)
    authoring::Refuse(place, "inflates to " + std::to_string(stat.size) + " bytes, more than the " +
                                 Megabytes(kMaxXlsxPartBytes) + " a part may hold");
  // The sum cannot overflow: the total so far is at most 1 GiB and this part at most 256 MiB.
  if (totalRead_ + stat.size > kMaxXlsxTotalBytes)
    authoring::Refuse(place, "the workbook inflates to more than " + Megabytes(kMaxXlsxTotalBytes));
  totalRead_ += stat.size;
  const std::unique_ptr<zip_file_t, CloseFile> file(
      zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) authoring::Refuse(place, std::string("cannot be read: ") + zip_strerror(archive_.get()));
  // One byte more than recorded is asked for, so that a part inflating past
  // its record is caught rather than read on.
  std::string bytes(static_cast<std::size_t>(stat.size) + 1, '\0');
  std::size_t got = 0;
  // zip_fread may return fewer bytes than asked for, so reading goes on until the buffer is full
  // or 0 marks the end.
  while (got < bytes.size()) {
    const zip_int64_t read = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
    if (read < 0) authoring::Refuse(place, std::string("damaged: ") + zip_file_strerror(file.get()));
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  // For a recorded size of 100, a part that runs on gives 101 here and one cut short gives fewer
  // than 100; both are refused.
  if (got != stat.size) authoring::Refuse(place, "damaged: it does not inflate to the size recorded");
  bytes.resize(got);
  return bytes;
}

}  // namespace pevo::catalog::interchange
