/*
 * Serializes values to and from a CFile in little-endian byte order, whatever the host's order.
 * Every typed operator goes through Write or ReadExactly, which check that a file is attached and
 * that the archive's mode allows the transfer, so a read from a storing archive, or any use after
 * Close or Abort, throws a CArchiveException. Strings are written as UTF-16 after a length prefix
 * that marks them wide; reading also accepts the 8-bit form, whose prefix lacks that marker.
 */
#include <afx.h>
#include <winnls.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The three markers of a string's length prefix: 0xFF in the first byte says a longer field
// follows, 0xFFFE in the next word marks UTF-16 text, and 0xFFFF in a word says a 32-bit length
// follows.
constexpr BYTE kLengthEscape = 0xFF;
constexpr WORD kUnicodeMarker = 0xFFFE;
constexpr WORD kLongLength = 0xFFFF;

// Writes the value one byte at a time from the lowest, so the layout does not depend on the host;
// a WORD 0x1234 becomes the bytes 34 12.
template <typename T>
void StoreLittleEndian(CArchive& ar, T value) {
  BYTE bytes[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  ar.Write(bytes, sizeof(T));
}

// Rebuilds a value from sizeof(T) bytes stored lowest first; the caller must supply that many
// bytes.
template <typename T>
T LoadLittleEndian(const BYTE* bytes) {
  T value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(bytes[i]) << (8 * i));
  return value;
}

// Splits a wide string into UTF-16 code units; characters above U+FFFF become surrogate pairs.
std::u16string ToUtf16(const std::wstring& text) {
  std::u16string units;
  units.reserve(text.size());
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    // Example: U+1F600 less 0x10000 is 0xF600, whose top ten bits give 0xD83D and whose low ten
    // bits give 0xDE00.
    if (code > 0xFFFF && code <= 0x10FFFF) {
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return units;
}

// Joins a high surrogate with a low one that follows it into one character; a surrogate without
// its partner is kept as a lone unit.
std::wstring FromUtf16(const std::u16string& units) {
  std::wstring text;
  text.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
      ++i;
    } else {
      text.push_back(static_cast<wchar_t>(unit));
    }
  }
  return text;
}

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}

// Writes go straight to the file, so an archive left without Close loses nothing.
CArchive::~CArchive() = default;

// A detached archive fails with genericException before the mode check, because that check needs
// the file for its path.
void CArchive::RequireLoading() const {
  if (m_pFile == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
}

void CArchive::RequireStoring() const {
  if (m_pFile == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  RequireLoading();
  return m_pFile->Read(lpBuf, nMax);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  RequireStoring();
  m_pFile->Write(lpBuf, nMax);
}

// Unlike Read, this insists on every byte. It loops because a file may return fewer bytes than
// asked, and a zero return means the data ended early, which is reported as endOfFile; requests go
// in pieces of at most 1 MiB.
void CArchive::ReadExactly(void* lpBuf, size_t nCount) {
  RequireLoading();
  auto* bytes = static_cast<BYTE*>(lpBuf);
  while (nCount > 0) {
    const UINT chunk = static_cast<UINT>(std::min<size_t>(nCount, 1u << 20));
    const UINT got = m_pFile->Read(bytes, chunk);
    if (got == 0) AfxThrowArchiveException(CArchiveException::endOfFile, m_pFile->GetFilePath());
    bytes += got;
    nCount -= got;
  }
}

void CArchive::Flush() {
  if (m_pFile != nullptr && IsStoring()) m_pFile->Flush();
}

// Flushes and then detaches without closing or deleting the file, which stays with its owner;
// later reads and writes through this archive throw.
void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
}

CArchive& CArchive::operator<<(BYTE value) {
  Write(&value, 1);
  return *this;
}
CArchive& CArchive::operator<<(WORD value) {
  StoreLittleEndian(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(LONG value) {
  StoreLittleEndian(*this, static_cast<DWORD>(value));
  return *this;
}
CArchive& CArchive::operator<<(DWORD value) {
  StoreLittleEndian(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(LONGLONG value) {
  StoreLittleEndian(*this, static_cast<ULONGLONG>(value));
  return *this;
}
CArchive& CArchive::operator<<(ULONGLONG value) {
  StoreLittleEndian(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(double value) {
  StoreLittleEndian(*this, std::bit_cast<ULONGLONG>(value));
  return *this;
}

CArchive& CArchive::operator>>(BYTE& value) {
  ReadExactly(&value, 1);
  return *this;
}
CArchive& CArchive::operator>>(WORD& value) {
  BYTE bytes[2];
  ReadExactly(bytes, sizeof bytes);
  value = LoadLittleEndian<WORD>(bytes);
  return *this;
}
CArchive& CArchive::operator>>(LONG& value) {
  DWORD raw = 0;
  *this >> raw;
  value = static_cast<LONG>(raw);
  return *this;
}
CArchive& CArchive::operator>>(DWORD& value) {
  BYTE bytes[4];
  ReadExactly(bytes, sizeof bytes);
  value = LoadLittleEndian<DWORD>(bytes);
  return *this;
}
CArchive& CArchive::operator>>(LONGLONG& value) {
  ULONGLONG raw = 0;
  *this >> raw;
  value = static_cast<LONGLONG>(raw);
  return *this;
}
CArchive& CArchive::operator>>(ULONGLONG& value) {
  BYTE bytes[8];
  ReadExactly(bytes, sizeof bytes);
  value = LoadLittleEndian<ULONGLONG>(bytes);
  return *this;
}
CArchive& CArchive::operator>>(double& value) {
  ULONGLONG raw = 0;
  *this >> raw;
  value = std::bit_cast<double>(raw);
  return *this;
}

// Always writes 0xFF and then 0xFFFE to mark UTF-16, followed by the shortest field that holds the
// count. For 300 units the bytes are FF, FE FF, then FF and the word 2C 01.
void CArchive::WriteStringLength(size_t length) {
  *this << kLengthEscape << kUnicodeMarker;
  if (length < kLengthEscape) {
    *this << static_cast<BYTE>(length);
  } else if (length < kUnicodeMarker) {
    *this << kLengthEscape << static_cast<WORD>(length);
  } else {
    *this << kLengthEscape << kLongLength << static_cast<DWORD>(length);
  }
}

// Reverses WriteStringLength and also reads the 8-bit form, which starts straight with the length
// fields and leaves wide false. A first byte below 0xFF is the whole length. Otherwise the next
// word is either the UTF-16 marker, after which the byte-then-word sequence starts over, or the
// length itself unless it is 0xFFFF, which brings a DWORD.
size_t CArchive::ReadStringLength(bool& wide) {
  wide = false;
  BYTE shortLength = 0;
  *this >> shortLength;
  if (shortLength < kLengthEscape) return shortLength;
  WORD mediumLength = 0;
  *this >> mediumLength;
  if (mediumLength == kUnicodeMarker) {
    wide = true;
    *this >> shortLength;
    if (shortLength < kLengthEscape) return shortLength;
    *this >> mediumLength;
  }
  if (mediumLength < kLongLength) return mediumLength;
  DWORD longLength = 0;
  *this >> longLength;
  return longLength;
}

// The length counts UTF-16 units rather than characters, so a character outside the basic plane
// adds two; each unit is stored low byte first.
CArchive& CArchive::operator<<(const std::wstring& value) {
  const std::u16string units = ToUtf16(value);
  WriteStringLength(units.size());
  std::vector<BYTE> bytes(units.size() * 2);
  for (size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<BYTE>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<BYTE>(units[i] >> 8);
  }
  if (!bytes.empty()) Write(bytes.data(), static_cast<UINT>(bytes.size()));
  return *this;
}

CArchive& CArchive::operator>>(std::wstring& value) {
  bool wide = false;
  const size_t length = ReadStringLength(wide);
  // A wide string's length counts two-byte units.
  const size_t byteCount = wide ? length * 2 : length;
  // Grow as the bytes arrive, so a corrupt length meets the end of the data instead of
  // reserving gigabytes first.
  std::vector<BYTE> bytes;
  size_t done = 0;
  while (done < byteCount) {
    const size_t chunk = std::min<size_t>(byteCount - done, 1u << 16);
    bytes.resize(done + chunk);
    ReadExactly(bytes.data() + done, chunk);
    done += chunk;
  }
  if (wide) {
    std::u16string units(length, u'\0');
    for (size_t i = 0; i < length; ++i) units[i] = LoadLittleEndian<char16_t>(&bytes[2 * i]);
    value = FromUtf16(units);
  } else {
    // 8-bit strings are in the workstation's ANSI code page, one character per byte.
    value.assign(length, L'\0');
    if (length > 0)
      MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCSTR>(bytes.data()), static_cast<int>(length),
                          value.data(), static_cast<int>(length));
  }
  return *this;
}
