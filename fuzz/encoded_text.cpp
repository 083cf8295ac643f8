// Whole-text decoding and encoding under arbitrary bytes: the byte-order mark picks the
// encoding, the text decodes as that encoding says, encoding the decoded text and decoding
// it again gives the same text and encoding, and line-end normalising is idempotent.
#include "EncodedTextFile.h"
#include "FuzzSupport.h"

#include <optional>
#include <vector>

namespace {

const char *Name(TTextEncoding encoding) {
  switch (encoding) {
  case TTextEncoding::Ansi:
    return "Ansi";
  case TTextEncoding::Utf8:
    return "UTF-8";
  case TTextEncoding::Utf16LE:
    return "UTF-16LE";
  case TTextEncoding::Utf16BE:
    return "UTF-16BE";
  }
  return "?";
}

bool StartsWith(QByteArrayView bytes, QByteArrayView mark) { return bytes.startsWith(mark); }

TTextEncoding EncodingByMark(QByteArrayView bytes, qsizetype &markSize) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return markSize = 3, TTextEncoding::Utf8;
  if (StartsWith(bytes, "\xFF\xFE")) return markSize = 2, TTextEncoding::Utf16LE;
  if (StartsWith(bytes, "\xFE\xFF")) return markSize = 2, TTextEncoding::Utf16BE;
  return markSize = 0, TTextEncoding::Ansi;
}

void AppendCodePoint(QString &text, char32_t cp) {
  if (cp >= 0x10000) {
    text.append(QChar(char16_t(0xD800 + ((cp - 0x10000) >> 10))));
    text.append(QChar(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))));
  } else {
    text.append(QChar(char16_t(cp)));
  }
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF); nothing when the
// bytes are not well formed, where the replacement of bad sequences is the decoder's affair.
std::optional<QString> StrictUtf8(QByteArrayView bytes) {
  QString text;
  for (qsizetype i = 0; i < bytes.size();) {
    const uint8_t b = uint8_t(bytes[i]);
    int more = 0;
    char32_t cp = 0, min = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      more = 1;
      min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      more = 2;
      min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      more = 3;
      min = 0x10000;
    } else
      return std::nullopt;
    if (i + more >= bytes.size()) return std::nullopt;
    for (int k = 1; k <= more; ++k) {
      const uint8_t c = uint8_t(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = cp << 6 | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    AppendCodePoint(text, cp);
    i += 1 + more;
  }
  return text;
}

QString Utf16Units(QByteArrayView bytes, bool bigEndian) {
  QString text;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
    const uint8_t a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
    text.append(QChar(char16_t(bigEndian ? a << 8 | b : b << 8 | a)));
  }
  return text;
}

bool HasLoneSurrogate(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1].unicode() >= 0xDC00 && text[i + 1].unicode() <= 0xDFFF)
        ++i;
      else
        return true;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

bool FitsCodePage(QStringView text) {
  static const std::vector<bool> inCodePage = [] {
    std::vector<bool> set(0x10000, false);
    for (int b = 0; b < 256; ++b) set[fuzz::Windows1252(uint8_t(b))] = true;
    return set;
  }();
  for (QChar c : text)
    if (!inCodePage[c.unicode()]) return false;
  return true;
}

QString ReferenceNormalized(QStringView text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out.append(u"\r\n");
    } else if (text[i] == u'\n') {
      out.append(u"\r\n");
    } else {
      out.append(text[i]);
    }
  }
  return out;
}

void CheckRoundTrip(const QString &text, TTextEncoding encoding, const char *what) {
  const QByteArray bytes = EncodeText(text, encoding);
  const TEncodedText back = DecodeText(bytes);
  FUZZ_CHECK(back.Encoding == encoding && back.Text == text, "%s: %s text %s came back as %s text %s", what,
             Name(encoding), fuzz::Dump(text).c_str(), Name(back.Encoding), fuzz::Dump(back.Text).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const TEncodedText decoded = DecodeText(bytes);

  qsizetype markSize = 0;
  const TTextEncoding expected = EncodingByMark(bytes, markSize);
  FUZZ_CHECK(decoded.Encoding == expected, "read as %s, the mark says %s", Name(decoded.Encoding), Name(expected));
  const QByteArrayView payload = QByteArrayView(bytes).sliced(markSize);

  // The decoding itself, where it is fixed: every byte one character of the code page; well
  // formed UTF-8 as its code points; UTF-16 as its code units, lone surrogates included. Only
  // the mark is dropped: a second mark is text.
  switch (decoded.Encoding) {
  case TTextEncoding::Ansi:
    FUZZ_CHECK(decoded.Text == fuzz::FromWindows1252(data, size), "Ansi text %s", fuzz::Dump(decoded.Text).c_str());
    FUZZ_CHECK(EncodeText(decoded.Text, TTextEncoding::Ansi) == bytes, "Ansi bytes changed");
    break;
  case TTextEncoding::Utf8:
    if (const std::optional<QString> strict = StrictUtf8(payload)) {
      FUZZ_CHECK(decoded.Text == *strict, "UTF-8 text %s, expected %s", fuzz::Dump(decoded.Text).c_str(),
                 fuzz::Dump(*strict).c_str());
      FUZZ_CHECK(EncodeText(decoded.Text, TTextEncoding::Utf8) == bytes, "UTF-8 bytes changed");
    }
    break;
  case TTextEncoding::Utf16LE:
  case TTextEncoding::Utf16BE:
    if (payload.size() % 2 == 0) {
      const QString units = Utf16Units(payload, decoded.Encoding == TTextEncoding::Utf16BE);
      FUZZ_CHECK(decoded.Text == units, "%s text %s, expected %s", Name(decoded.Encoding),
                 fuzz::Dump(decoded.Text).c_str(), fuzz::Dump(units).c_str());
    }
    break;
  }

  // What a load and a save in the same encoding do: the text comes back unchanged.
  CheckRoundTrip(decoded.Text, decoded.Encoding, "same encoding");

  // Any text without lone surrogates fits the Unicode forms; the code page only its own
  // characters, and only when the bytes do not happen to begin like a mark.
  if (!HasLoneSurrogate(decoded.Text)) {
    CheckRoundTrip(decoded.Text, TTextEncoding::Utf8, "to UTF-8");
    CheckRoundTrip(decoded.Text, TTextEncoding::Utf16LE, "to UTF-16LE");
    CheckRoundTrip(decoded.Text, TTextEncoding::Utf16BE, "to UTF-16BE");
  }
  if (FitsCodePage(decoded.Text)) {
    qsizetype ignored = 0;
    if (EncodingByMark(EncodeText(decoded.Text, TTextEncoding::Ansi), ignored) == TTextEncoding::Ansi)
      CheckRoundTrip(decoded.Text, TTextEncoding::Ansi, "to Ansi");
  }

  const QString normalized = NormalizeLineEnds(decoded.Text);
  FUZZ_CHECK(normalized == ReferenceNormalized(decoded.Text), "normalized %s to %s", fuzz::Dump(decoded.Text).c_str(),
             fuzz::Dump(normalized).c_str());
  FUZZ_CHECK(NormalizeLineEnds(normalized) == normalized, "normalizing %s again changed it",
             fuzz::Dump(normalized).c_str());
  return 0;
}
