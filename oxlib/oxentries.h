// The library's working functions and test aids, as the function table names them.
#pragma once

#include "oxlib/oxlib_abi.h"

namespace karvo::oxlib {

// File-time and system-time work buffers (timebuffers.cpp).
void FILETIME_FiletimeToSystemtime(const oxl_call *call);
void FILETIME_SystemTimeToFiletime(const oxl_call *call);
void FILETIME_FiletimeBufferSet(const oxl_call *call);
void FILETIME_GetFileTime(const oxl_call *call);
void FILETIME_FiletimeToBuffer(const oxl_call *call);
void FILETIME_BufferToFiletime(const oxl_call *call);
void FILETIME_FiletimeBufferGet(const oxl_call *call);
void SYSTEMTIME_SystemtimeBufferGet(const oxl_call *call);
void SYSTEMTIME_SystemtimeBufferSet(const oxl_call *call);

// Files, folders, dialogs and shell (filefunctions.cpp).
void OXL_SpecialDirectoryGet(const oxl_call *call);
void OXL_GetTempFilename(const oxl_call *call);
void OXL_GetTempFolder(const oxl_call *call);
void OXL_GetOpenFileDialog(const oxl_call *call);
void OXL_shellexecute(const oxl_call *call);
void OXL_filenamesplit(const oxl_call *call);
void OXL_StringToFile(const oxl_call *call);
void OXL_FileInfoInit(const oxl_call *call);
void OXL_FileInfoSize(const oxl_call *call);

// Internet (internetfunctions.cpp).
void OXL_AttemptConnect(const oxl_call *call);
void OXL_CrackURL(const oxl_call *call);
void OXL_IsURL(const oxl_call *call);
void OXL_GetURL(const oxl_call *call);

// Test aids (oxlib.cpp).
void TEST_pcount(const oxl_call *call);
void TEST_retstring(const oxl_call *call);

} // namespace karvo::oxlib
