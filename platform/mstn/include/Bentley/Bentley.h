/*
 * Declares the Bentley namespace macros, its DgnPlatform and MstnPlatform nested namespaces,
 * fixed-width integer aliases, wide-character string aliases and the two-valued status enum that
 * the other headers build on.
 */
#pragma once
// Base types and namespaces of the MicroStation SDK as the stand-in gives them.

#include <cstddef>
#include <cstdint>
#include <string>

#define BEGIN_BENTLEY_NAMESPACE namespace Bentley {
#define END_BENTLEY_NAMESPACE }
#define USING_NAMESPACE_BENTLEY using namespace Bentley;

// Opens two namespaces at once, so each BEGIN must be closed by its matching END, which closes
// both.
#define BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE \
  namespace Bentley {                       \
  namespace DgnPlatform {
#define END_BENTLEY_DGNPLATFORM_NAMESPACE \
  }                                       \
  }
#define USING_NAMESPACE_BENTLEY_DGNPLATFORM using namespace Bentley::DgnPlatform;

#define BEGIN_BENTLEY_MSTNPLATFORM_NAMESPACE \
  namespace Bentley {                        \
  namespace MstnPlatform {
#define END_BENTLEY_MSTNPLATFORM_NAMESPACE \
  }                                        \
  }
#define USING_NAMESPACE_BENTLEY_MSTNPLATFORM using namespace Bentley::MstnPlatform;

BEGIN_BENTLEY_NAMESPACE

typedef std::int8_t Int8;
typedef std::uint8_t UInt8;
typedef std::int16_t Int16;
typedef std::uint16_t UInt16;
typedef std::int32_t Int32;
typedef std::uint32_t UInt32;
typedef std::int64_t Int64;
typedef std::uint64_t UInt64;
typedef unsigned char byte;
// WChar follows wchar_t, whose width depends on the platform.
typedef wchar_t WChar;
typedef WChar* WCharP;
typedef WChar const* WCharCP;
typedef std::wstring WString;
typedef WString& WStringR;
typedef WString const& WStringCR;
typedef int StatusInt;

// SUCCESS is zero, so code that tests a status as a boolean reads failure as true.
enum BentleyStatus { SUCCESS = 0, ERROR = 32768 };

END_BENTLEY_NAMESPACE
