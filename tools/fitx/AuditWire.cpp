// A form's audit as bytes and back (see AuditWire.h).
#include "tools/fitx/AuditWire.h"

#include <stdexcept>

namespace fitx {

namespace {

// Packs one form's audit into a single string of counted fields and unpacks it on the other side
// of the pipe. Text is taken by its length and not up to an end mark, so colons, newlines and zero
// bytes need no escaping: "a:b" travels as "3:a:b". The record holds no field names, so
// EncodeAudit and DecodeAudit must go through the same fields in the same order; a change to one
// needs the same change in the other.
void Put(std::string& out, const std::string& field) {
  out += std::to_string(field.size()) + ":" + field;
}

void Put(std::string& out, long long value) {
  Put(out, std::to_string(value));
}

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}
  std::string Field() {
    const std::size_t colon = text_.find(':', at_);
    if (colon == std::string::npos) throw std::runtime_error("a worker's record is broken");
    const std::size_t length = std::stoull(text_.substr(at_, colon - at_));
    // substr would quietly return a shorter string at the end of the text, so a length that runs
    // past it is caught here.
    if (colon + 1 + length > text_.size()) throw std::runtime_error("a worker's record is broken");
    std::string field = text_.substr(colon + 1, length);
    at_ = colon + 1 + length;
    return field;
  }
  long long Number() { return std::stoll(Field()); }

 private:
  // Only a reference: the text must outlive the reader, as body does in DecodeAudit.
  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

std::string EncodeAudit(std::size_t index, const FormAudit& audit) {
  std::string body;
  Put(body, static_cast<long long>(index));
  Put(body, audit.file);
  Put(body, audit.error);
  Put(body, audit.skipped ? 1 : 0);
  Put(body, static_cast<long long>(audit.findings.size()));
  for (const Finding& f : audit.findings) {
    for (const std::string* field : {&f.kind, &f.file}) Put(body, *field);
    Put(body, f.line);
    Put(body, static_cast<long long>(f.controls.size()));
    for (const std::string& c : f.controls) Put(body, c);
    Put(body, f.dpi);
    Put(body, f.size);
    Put(body, f.monitorAware ? 1 : 0);
    Put(body, f.message);
    Put(body, static_cast<long long>(f.figures.size()));
    for (const auto& [name, value] : f.figures) {
      Put(body, name);
      Put(body, value);
    }
    Put(body, f.face);
    Put(body, f.tag);
    Put(body, f.picture);
  }
  std::string record;
  // The whole body becomes one field, so its length in front tells the receiver when the record is
  // complete.
  Put(record, body);
  return record;
}

bool DecodeAudit(std::string& pending, std::size_t& index, FormAudit& audit) {
  const std::size_t colon = pending.find(':');
  if (colon == std::string::npos) return false;
  const std::size_t length = std::stoull(pending.substr(0, colon));
  // With "10:abcd" pending, 2 + 1 + 10 = 13 bytes are needed and 7 are there: the text stays as it
  // is until more has been appended.
  if (pending.size() < colon + 1 + length) return false;
  const std::string body = pending.substr(colon + 1, length);
  pending.erase(0, colon + 1 + length);
  Reader in(body);
  index = static_cast<std::size_t>(in.Number());
  audit.file = in.Field();
  audit.error = in.Field();
  audit.skipped = in.Number() != 0;
  for (long long n = in.Number(); n > 0; --n) {
    Finding f;
    f.kind = in.Field();
    f.file = in.Field();
    f.line = static_cast<int>(in.Number());
    for (long long c = in.Number(); c > 0; --c) f.controls.push_back(in.Field());
    f.dpi = static_cast<int>(in.Number());
    f.size = in.Field();
    f.monitorAware = in.Number() != 0;
    f.message = in.Field();
    for (long long c = in.Number(); c > 0; --c) {
      // The name is read in a statement of its own because C++ does not fix the order in which a
      // call's arguments are evaluated; two reads in one call could swap name and value.
      std::string name = in.Field();
      f.figures.emplace_back(std::move(name), in.Number());
    }
    f.face = in.Field();
    f.tag = in.Field();
    f.picture = in.Field();
    // Findings are appended to what the audit already holds, so the caller should pass an empty
    // one for each record.
    audit.findings.push_back(std::move(f));
  }
  return true;
}

}  // namespace fitx
