// The comma-text list of recipients.
#include "settings/message_recipients.h"

#include "settings/blank_text.h"

namespace ocelot::settings {
namespace {
constexpr char kQuote = '"';
constexpr char kComma = ',';

// The quoted item starting at `at` (on its opening quote); leaves `at` after the closing
// quote, or at the end when the quote is never closed.
std::string QuotedItem(std::string_view text, std::size_t& at) {
  std::string item;
  ++at;
  while (at < text.size()) {
    const char c = text[at++];
    if (c != kQuote) {
      item += c;
    } else if (at < text.size() && text[at] == kQuote) {
      item += kQuote;
      ++at;
    } else {
      break;
    }
  }
  return item;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlankChar(text[at])) ++at;
}
}  // namespace

std::vector<std::string> SplitRecipients(std::string_view to) {
  std::vector<std::string> items;
  std::size_t at = 0;
  SkipBlanks(to, at);
  while (at < to.size()) {
    if (to[at] == kQuote) {
      items.push_back(QuotedItem(to, at));
    } else {
      const std::size_t start = at;
      while (at < to.size() && !IsBlankChar(to[at]) && to[at] != kComma) ++at;
      items.emplace_back(to.substr(start, at - start));
    }
    SkipBlanks(to, at);
    if (at < to.size() && to[at] == kComma) {
      ++at;
      SkipBlanks(to, at);
      // A comma that ends the text still separates: an empty last item follows it.
      if (at == to.size()) items.emplace_back();
    }
  }
  return items;
}

std::string JoinRecipients(const std::vector<std::string>& recipients) {
  // An item that holds a blank, a comma or a quote is shown quoted, so that saving the
  // text unchanged stores the same recipients again.
  std::string out;
  for (std::size_t i = 0; i < recipients.size(); ++i) {
    if (i) out += kComma;
    const std::string& item = recipients[i];
    if (item.find_first_of(" \t,\"") == std::string::npos) {
      out += item;
      continue;
    }
    out += '"';
    for (const char c : item) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

}  // namespace ocelot::settings
