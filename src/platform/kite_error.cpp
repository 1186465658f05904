// The error class of an operating-system error number.
#include "platform/kite_error.h"

#include <cerrno>

namespace kite {

// Sorts an errno value into the error classes by a fixed switch: several codes can share one
// class, as EACCES and EBUSY both become kDeviceFault, and a value without a case, zero included,
// becomes kDeviceIo.
int ClassOfErrno(int err) {
  switch (err) {
    case ENOENT:
      return errclass::kFileNotFound;
    case ENOTDIR:
      return errclass::kPathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
      return errclass::kBadFileName;
    case EBADF:
      return errclass::kBadFileNumber;
    case ENOMEM:
      return errclass::kOutOfMemory;
    case ETIMEDOUT:
      return errclass::kDeviceTimeout;
    case ENODEV:
    case ENXIO:
    case EACCES:
    case EPERM:
    case EBUSY:
      return errclass::kDeviceFault;
    default:
      return errclass::kDeviceIo;
  }
}

}  // namespace kite
