/*
 * Holds script source that puts a zero before hours, minutes or seconds below 10, so 9, 5 and 7
 * give 09:05:07.
 */
#include "status/status_message.h"

namespace mavo {

const char kTimeScript[] =
    "function count_date_time(time)\r\n"
    "{\r\n"
    "    var now = new Date();\r\n"
    "    var parts = [now.getHours(), now.getMinutes(), now.getSeconds()];\r\n"
    "    for (var i = 0; i < parts.length; i++)\r\n"
    "        parts[i] = (parts[i] < 10 ? \"0\" : \"\") + parts[i];\r\n"
    "    return parts.join(\":\");\r\n"
    "}\r\n";

}  // namespace mavo
