// The program's string table: fixed English texts looked up by id.
#ifndef VELORIN_STRING_TABLE_H
#define VELORIN_STRING_TABLE_H

constexpr unsigned IDS_KEY_VALUE_DEFAULT = 152;
constexpr unsigned IDS_KEY_VALUE_READ_ERROR = 153;
constexpr unsigned IDS_KEY_VALUE_SAVE_SUCCESS = 154;
constexpr unsigned IDS_KEY_VALUE_SAVE_ERROR = 155;
constexpr unsigned IDS_DEVICE_NOT_FOUND = 156;

// The text of a string id, or nullptr when the table has no such id.
const char *LoadResourceString(unsigned id);

#endif
