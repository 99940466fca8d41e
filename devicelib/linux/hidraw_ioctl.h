// HIDIOCSOUTPUT came with Linux 5.11; older kernel headers lack it. Its
// number follows the pattern of HIDIOCSFEATURE in linux/hidraw.h.
#ifndef DOVRANE_LINUX_HIDRAW_IOCTL_H
#define DOVRANE_LINUX_HIDRAW_IOCTL_H

#include <linux/hidraw.h>
#include <sys/ioctl.h>

#ifndef HIDIOCSOUTPUT
#define HIDIOCSOUTPUT(len) _IOC(_IOC_WRITE | _IOC_READ, 'H', 0x0B, len)
#endif

#endif
