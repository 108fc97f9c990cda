/* The C interface between the program and its extension library liboxlib.so.
 *
 * The library exports one symbol, OXLIB_ENTRY_NAME. The program calls it once with its host services; it
 * answers with the function table and the interface version. From then on the program calls entries of the
 * table by name, each with an argument block; a function sets at most one result through the host services.
 * No C++ exception and no Qt type crosses this interface. */
#ifndef KARVO_OXLIB_ABI_H
#define KARVO_OXLIB_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OXLIB_INTERFACE_VERSION 5000
#define OXLIB_ENTRY_NAME "oxlib_open"

/* FILETIME_GetFileTime answers with an integer: one of these two. */
#define OXLIB_OPERATION_FAILURE 0
#define OXLIB_OPERATION_SUCCESS 1

/* Argument type letters, as in the entries' parameter type texts. */
#define OXLIB_TYPE_TEXT 'C'
#define OXLIB_TYPE_NUMBER 'N'
#define OXLIB_TYPE_LOGICAL 'L'

/* A movable memory block of the host; 0 is no block. */
typedef uint32_t oxl_block;

/* One argument. For 'C' the bytes are in the host's memory block `block`, `length` of them (they may hold
 * NUL bytes; the block need not end with one). For 'N' the value is `number` (the host drops any fraction).
 * For 'L' `number` is 0 or 1. The library never changes or frees an argument's block. */
typedef struct oxl_value {
    char type;
    int32_t number;
    oxl_block block;
    uint32_t length;
} oxl_value;

/* One call: the arguments actually passed (count may be below the declared count) and the host's result
 * slot, handed back unchanged to the result services. */
typedef struct oxl_call {
    int32_t count;
    const oxl_value *args;
    void *result;
} oxl_call;

/* Services of the host. `context` is passed back to every service unchanged. */
typedef struct oxl_host {
    uint32_t size; /* sizeof(oxl_host) as the host was built */
    void *context;

    /* Results: at most one per call; a later one replaces an earlier one. */
    void (*set_integer)(void *context, void *result, int32_t value, int32_t width);
    void (*set_logical)(void *context, void *result, int32_t value);
    /* The text is the block's bytes up to its first NUL (or its end); the host takes the block over. */
    void (*set_text)(void *context, void *result, oxl_block block);
    /* The first `length` bytes of the block, whatever they hold; the host takes the block over. */
    void (*set_counted_text)(void *context, void *result, oxl_block block, uint32_t length);

    /* Runs a command text at once, on the caller's thread. The library sends only
     *   SET MESSAGE TO "<text>"
     * which sets the status-line text to <text> (the text holds no double quote). Gives 0 when it ran. */
    int32_t (*run_command)(void *context, const char *command);

    /* The main window as an opaque handle (a QWidget pointer in this program), or null. */
    void *(*main_window)(void *context);

    /* Memory blocks: allocate a zero-filled block (0 when none can be had), resize it keeping its bytes
     * (0 on failure, the block then unchanged), lock it to reach its bytes (null on failure), unlock it,
     * free it, and give its size. A resize may move the bytes: lock again after it. */
    oxl_block (*mem_alloc)(void *context, uint32_t size);
    int32_t (*mem_resize)(void *context, oxl_block block, uint32_t size);
    void *(*mem_lock)(void *context, oxl_block block);
    void (*mem_unlock)(void *context, oxl_block block);
    void (*mem_free)(void *context, oxl_block block);
    uint32_t (*mem_size)(void *context, oxl_block block);
} oxl_host;

typedef void (*oxl_function)(const oxl_call *call);

/* One named entry: the name the program calls it by (matched without regard to case), the function, the
 * declared parameter count and one type letter per parameter ("" for none). */
typedef struct oxl_entry {
    const char *name;
    oxl_function function;
    int16_t param_count;
    const char *param_types;
} oxl_entry;

typedef struct oxl_table {
    const struct oxl_table *next; /* a further table: always null */
    int16_t count;
    const oxl_entry *entries;
} oxl_table;

/* The entry point. Keeps `host` (it must outlive every call), sets *table and gives the interface version.
 * Calling it again only replaces the host; the library's buffers keep their contents. Gives 0 and sets
 * nothing when host or table is null or host->size is too small. */
typedef int32_t (*oxl_open_function)(const oxl_host *host, const oxl_table **table);

/* Answers of OXL_shellexecute at or below 32 (the platform's failure codes). */
#define OXLIB_SHELL_BAD_ARGUMENTS 0
#define OXLIB_SHELL_FILE_NOT_FOUND 2
#define OXLIB_SHELL_ACCESS_DENIED 5
#define OXLIB_SHELL_NO_ASSOCIATION 31
#define OXLIB_SHELL_SUCCESS 42

#ifdef __cplusplus
}
#endif

#endif
