#pragma once
// XML documents read into a tree of element nodes (pugixml behind it; this
// header names none of its types).
//
// The text is parsed in place: a document takes the buffer over, and names,
// attribute values and texts are views into it, valid while the document
// lives.  The declared encoding is honoured (UTF-8, UTF-16 with or without a
// byte order mark, Latin-1 as "ISO-8859-1" or "latin1"); texts are held as
// UTF-8.  The predefined and numeric character references are decoded once;
// no document type definition is read or fetched: a DOCTYPE is skipped
// whole, and a reference to one of its entities stays as literal text.
// Comments and processing instructions are dropped, and so is text made
// only of blanks.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// An element of a document, or none.  A light handle: copied freely, valid
// while its document lives.
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const XmlNode& other) const { return node_ == other.node_; }
  // The same for the same element of a document: a key for a cache.
  const void* Identite() const { return node_; }

  // The element's name as written ("svg:path" stays that).
  std::string_view Name() const;
  // The value of the attribute of exactly that name ("xlink:href" finds
  // "xlink:href" only); empty when there is none.
  std::string_view Attribute(const char* name) const;
  bool HasAttribute(const char* name) const;

  // The element children in document order, and the way up.
  XmlNode FirstChild() const;
  XmlNode NextSibling() const;
  // None above the document element.
  XmlNode Parent() const;

  // A text element: its only child is text or a CDATA section.  Text() is
  // that child's value ("" for any other element).
  bool IsTextElement() const;
  std::string_view Text() const;
  // The first text or CDATA child that comes before any element child ("" when
  // an element comes first or there is none): the text of a mixed element
  // before its first child element.
  std::string_view LeadingText() const;

  // A range over the element children: for (XmlNode c : node.Children()).
  struct Range;
  Range Children() const;

 private:
  friend class XmlDocument;
  explicit XmlNode(void* node) : node_(node) {}
  void* node_ = nullptr;
};

struct XmlNode::Range {
  class Iterator {
   public:
    explicit Iterator(XmlNode n) : n_(n) {}
    XmlNode operator*() const { return n_; }
    Iterator& operator++() {
      n_ = n_.NextSibling();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return !(n_ == other.n_); }

   private:
    XmlNode n_;
  };
  XmlNode First;
  Iterator begin() const { return Iterator(First); }
  Iterator end() const { return Iterator(XmlNode()); }
};

inline XmlNode::Range XmlNode::Children() const { return {FirstChild()}; }

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Parses the bytes, which the document keeps; false, with the reason in
  // Error(), when they are not a well-formed document with an element.
  // Whatever was parsed before is dropped first.
  bool Parse(std::string bytes);
  // Why the last Parse failed, with the byte offset where it stopped.
  const std::string& Error() const { return error_; }

  XmlNode DocumentElement() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace platform
