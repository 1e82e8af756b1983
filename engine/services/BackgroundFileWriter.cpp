/*
 * Runs one atomic write and turns its exceptions into a bool, printing only the first failure of
 * an unbroken run of them.
 */
#include "engine/services/BackgroundFileWriter.h"

#include <iostream>

#include "engine/services/AtomicFile.h"

namespace engine {

bool BackgroundFileWriter::WriteNow(const std::string& contents) {
  try {
    WriteFileAtomically(file_, contents);
    failing_ = false;
    return true;
  } catch (const std::exception& e) {
    if (!failing_) std::cerr << failureNote_ << e.what() << "\n";
    failing_ = true;
    return false;
  }
}

}  // namespace engine
