/*
 * Holds the text that restoring the defaults puts into the hosts box. Every line starts with #, so
 * a hosts file saved from it maps no names.
 */
#include "hosts/sample_hosts.h"

namespace mavo {

// The last line has no CR LF; a preset block or a manual entry brings its own. As this is neither
// empty nor the welcome text, the preset buttons accept it straight away.
const char kSampleHostsText[] =
    "# Copyright (c) 1993-2009 Microsoft Corp.\r\n"
    "#\r\n"
    "# This is a sample HOSTS file used by Microsoft TCP/IP for Windows.\r\n"
    "#\r\n"
    "# This file contains the mappings of IP addresses to host names. Each\r\n"
    "# entry should be kept on an individual line. The IP address should\r\n"
    "# be placed in the first column followed by the corresponding host name.\r\n"
    "# The IP address and the host name should be separated by at least one\r\n"
    "# space.\r\n"
    "#\r\n"
    "# Additionally, comments (such as these) may be inserted on individual\r\n"
    "# lines or following the machine name denoted by a '#' symbol.\r\n"
    "#\r\n"
    "# For example:\r\n"
    "#\r\n"
    "#      102.54.94.97     rhino.acme.com          # source server\r\n"
    "#       38.25.63.10     x.acme.com              # x client host\r\n"
    "# localhost name resolution is handled within DNS itself.\r\n"
    "# 127.0.0.1       localhost\r\n"
    "# ::1             localhost";

}  // namespace mavo
