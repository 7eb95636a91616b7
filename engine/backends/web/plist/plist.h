#pragma once
// The small part of the property-list C interface that the engine uses, for builds where the
// system library is not available (the WebAssembly build). The implementation (PlistLite.cpp)
// reads and writes XML property lists; binary ones are refused (the game ships none).
//
// Ownership follows the usual rules of this interface: nodes returned by plist_new_* and
// plist_from_* belong to the caller until added to a container (which then owns them) and are
// freed with plist_free(); keys handed out by plist_dict_next_item(), the iterator itself and
// the text of plist_to_xml() are malloc'd and released with free() / plist_to_xml_free().
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* plist_t;
typedef void* plist_dict_iter;

typedef enum {
    PLIST_BOOLEAN,
    PLIST_UINT,
    PLIST_REAL,
    PLIST_STRING,
    PLIST_ARRAY,
    PLIST_DICT,
    PLIST_DATE,
    PLIST_DATA,
    PLIST_KEY,
    PLIST_UID,
    PLIST_NONE
} plist_type;

plist_t plist_new_dict(void);
plist_t plist_new_array(void);
plist_t plist_new_string(const char* val);
plist_t plist_new_uint(uint64_t val);
plist_t plist_new_real(double val);
plist_t plist_new_bool(uint8_t val);
void plist_free(plist_t node);

plist_type plist_get_node_type(plist_t node);
void plist_get_bool_val(plist_t node, uint8_t* val);
void plist_get_uint_val(plist_t node, uint64_t* val);
void plist_get_uid_val(plist_t node, uint64_t* val);
void plist_get_real_val(plist_t node, double* val);
void plist_get_date_val(plist_t node, int32_t* sec, int32_t* usec);
const char* plist_get_string_ptr(plist_t node, uint64_t* length);
const char* plist_get_data_ptr(plist_t node, uint64_t* length);

uint32_t plist_array_get_size(plist_t node);
plist_t plist_array_get_item(plist_t node, uint32_t n);
void plist_array_append_item(plist_t node, plist_t item);

void plist_dict_new_iter(plist_t node, plist_dict_iter* iter);
void plist_dict_next_item(plist_t node, plist_dict_iter iter, char** key, plist_t* val);
void plist_dict_set_item(plist_t node, const char* key, plist_t item);

void plist_from_xml(const char* xml, uint32_t length, plist_t* plist);
void plist_from_bin(const char* bin, uint32_t length, plist_t* plist);
void plist_from_memory(const char* data, uint32_t length, plist_t* plist);
void plist_to_xml(plist_t plist, char** xml, uint32_t* length);
void plist_to_xml_free(char* xml);

#ifdef __cplusplus
}
#endif
