#include "platform/xml_document.h"

#include <pugixml.hpp>

namespace platform {

namespace {

pugi::xml_node Pugi(void* n) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)); }

// The next element among n and its following siblings.
pugi::xml_node Element(pugi::xml_node n) {
  while (n && n.type() != pugi::node_element) n = n.next_sibling();
  return n;
}

}  // namespace

std::string_view XmlNode::Name() const { return node_ ? Pugi(node_).name() : std::string_view(); }

std::string_view XmlNode::Attribute(const char* name) const {
  if (!node_) return {};
  return Pugi(node_).attribute(name).value();
}

bool XmlNode::HasAttribute(const char* name) const { return node_ && Pugi(node_).attribute(name); }

XmlNode XmlNode::FirstChild() const {
  if (!node_) return {};
  return XmlNode(Element(Pugi(node_).first_child()).internal_object());
}

XmlNode XmlNode::NextSibling() const {
  if (!node_) return {};
  return XmlNode(Element(Pugi(node_).next_sibling()).internal_object());
}

XmlNode XmlNode::Parent() const {
  if (!node_) return {};
  const pugi::xml_node p = Pugi(node_).parent();
  return p.type() == pugi::node_element ? XmlNode(p.internal_object()) : XmlNode();
}

bool XmlNode::IsTextElement() const {
  if (!node_) return false;
  const pugi::xml_node c = Pugi(node_).first_child();
  return c && !c.next_sibling() && (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata);
}

std::string_view XmlNode::Text() const { return IsTextElement() ? Pugi(node_).first_child().value() : ""; }

std::string_view XmlNode::LeadingText() const {
  if (!node_) return {};
  for (pugi::xml_node c = Pugi(node_).first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) return {};
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return c.value();
  }
  return {};
}

struct XmlDocument::Impl {
  std::string bytes;
  pugi::xml_document document;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Parse(std::string bytes) {
  impl_->document.reset();
  impl_->bytes = std::move(bytes);
  error_.clear();
  // In place: a UTF-8 text is parsed inside the kept bytes, any other
  // encoding into a converted copy that the document owns.  The default
  // options keep CDATA, decode references, normalise line ends and drop the
  // DOCTYPE, comments, processing instructions and blank-only text.
  const pugi::xml_parse_result r =
      impl_->document.load_buffer_inplace(impl_->bytes.data(), impl_->bytes.size(), pugi::parse_default);
  if (r.status == pugi::status_ok) return true;
  error_ = std::string(r.description()) + " (octet " + std::to_string(r.offset) + ")";
  impl_->document.reset();
  return false;
}

XmlNode XmlDocument::DocumentElement() const { return XmlNode(impl_->document.document_element().internal_object()); }

}  // namespace platform
