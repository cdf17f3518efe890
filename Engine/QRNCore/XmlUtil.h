// The thin layer over TinyXML that every XML reader of the program uses:
// documents opened by wide file names (through the resource reader, which the
// file system fills while it is mounted), element and attribute look-up without regard to case, values
// decoded from UTF-8 into wide strings, and numbers read the same way
// everywhere. A missing element or attribute yields nothing (null or false),
// and the caller keeps its default.
#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <functional>
#include <string>


// What becomes of white space in element text. TinyXML's default turns every
// run of spaces and line breaks into one space; text files keep theirs.
enum class XmlSpace { Condense, Keep };

// Opens and parses a document by its wide path. A missing file returns false
// quietly (the caller reports what it was loading); a malformed one is
// logged with its line and column and returns false.
bool LoadXmlDocument(TiXmlDocument& doc, const std::wstring& path,
                     XmlSpace space = XmlSpace::Condense);
// Parses a document held in memory (UTF-8).
bool ParseXmlDocument(TiXmlDocument& doc, const std::string& bytes, const std::wstring& nameForLog,
                      XmlSpace space = XmlSpace::Condense);
// The name a node's document was opened or parsed under, for log lines that
// name the file; empty for a document parsed otherwise.
std::wstring XmlFileOf(const TiXmlNode* node);

// Values decoded from UTF-8. Null gives an empty text.
std::wstring ValueUtf8(const TiXmlNode* node);
std::wstring ValueUtf8(const TiXmlAttribute* attribute);
// The text content of an element (its first text child), decoded.
std::wstring TextUtf8(const TiXmlElement* element);

// Child elements by name without regard to case.
TiXmlElement* FirstChildElementUpper(const TiXmlNode* parent, const char* name);
// The next child element with that name after `previous` (null: the first).
TiXmlElement* IterateChildrenElementUpper(const TiXmlNode* parent, const char* name,
                                          const TiXmlElement* previous);
// The next child element of any name after `previous` (null: the first).
TiXmlElement* IterateChildrenElement(const TiXmlNode* parent, const TiXmlElement* previous);

// An attribute by name without regard to case; null when absent.
const TiXmlAttribute* FindUpper(const TiXmlElement* element, const char* name);
// The attribute's value decoded; false (and `value` untouched) when absent.
bool FindAttributeUpper(const TiXmlElement* element, const char* name, std::wstring& value);

// Numbers as the data writes them. Text that is not a number reads 0; a
// number followed by other text reads the number. Decimal points are '.'
// whatever the locale. Floats are finite: "nan", "inf" and values beyond the
// float range are not numbers (0 here; ReadAttribute logs them and keeps the
// caller's value).
int IntValue(const TiXmlAttribute* attribute);
float FloatValue(const TiXmlAttribute* attribute);
// Decimal, or hexadecimal with "0x" (colours as 0xAARRGGBB); negative
// decimals wrap as 32-bit unsigned values.
uint32_t DwordValue(const TiXmlAttribute* attribute);

int ParseIntText(const char* text);
float ParseFloatText(const char* text);
// True and `out` set when the text starts with a finite decimal number.
bool ParseFiniteFloat(const char* text, float& out);
uint32_t ParseDwordText(const char* text);

// Typed attribute reads: true and `out` set when the attribute is present,
// false and `out` untouched when not.
bool ReadAttribute(const TiXmlElement* element, const char* name, std::wstring& out);
bool ReadAttribute(const TiXmlElement* element, const char* name, int& out);
bool ReadAttribute(const TiXmlElement* element, const char* name, float& out);
bool ReadAttribute(const TiXmlElement* element, const char* name, uint32_t& out);
bool ReadAttribute(const TiXmlElement* element, const char* name, bool& out);
