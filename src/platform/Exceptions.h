#pragma once
// The error classes of the runtime library. Each carries its message exactly; the one guard
// between the widgets and the logic shows it.
#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}
  const QString &Message() const { return FMessage; }
  const char *what() const noexcept override { return FUtf8.c_str(); }

private:
  QString FMessage;
  std::string FUtf8;
};

// A value that does not fit the narrower type it is converted to, or an index out of range.
class ERangeError : public Exception {
  using Exception::Exception;
};

// A failure of the operating system while opening, reading or closing a file.
class EInOutError : public Exception {
public:
  EInOutError(int errorCode, QString message) : Exception(std::move(message)), ErrorCode(errorCode) {}
  const int ErrorCode;
};

class EFCreateError : public Exception {
  using Exception::Exception;
};

class EFOpenError : public Exception {
  using Exception::Exception;
};

class EWriteError : public Exception {
  using Exception::Exception;
};

class EIniFileException : public Exception {
  using Exception::Exception;
};

class EPrinterError : public Exception {
  using Exception::Exception;
};
