// CStringObject: one owned heap text of a record (a name, a look text, a message), or none.
#pragma once

class CStringObject {
 public:
  CStringObject() = default;
  ~CStringObject();
  CStringObject(const CStringObject&) = delete;
  CStringObject& operator=(const CStringObject&) = delete;

  // The text, or null when there is none.
  const char* Get() const { return text_; }
  // Stores a copy of the text (null: no text). 0 when the copy cannot be made; no text then.
  int Replace(const char* text);
  // Only for an empty object: stores a copy of the text and returns the object. One that
  // already holds a text prints an error and gives null, as does a failed copy.
  CStringObject* Alloc(const char* text);

 private:
  char* text_ = nullptr;
};
