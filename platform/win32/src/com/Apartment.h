#pragma once
// Whether the calling thread has entered COM (CoInitialize/CoInitializeEx).

namespace standin::com {

bool IsThreadInitialized();

}  // namespace standin::com
