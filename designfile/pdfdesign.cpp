#include "pdfdesign.h"

namespace varnholt {
namespace {

const QByteArray openTag = "<varnholt:design>";
const QByteArray closeTag = "</varnholt:design>";

QByteArray xmlEscaped(const QByteArray& text) {
    QByteArray escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The five entities that XML predefines; anything else is no packet of ours.
std::optional<QByteArray> xmlUnescaped(const QByteArrayView text) {
    static const std::pair<QByteArrayView, char> entities[]{
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    QByteArray plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        if (text[at] != '&') {
            plain += text[at++];
            continue;
        }
        bool known = false;
        for (const auto& [entity, character] : entities) {
            if (text.sliced(at).startsWith(entity)) {
                plain += character;
                at += entity.size();
                known = true;
                break;
            }
        }
        if (!known)
            return std::nullopt;
    }
    return plain;
}

} // namespace

QByteArray designXmp(const QByteArray& designJson, const QString& title,
                     const QString& creatorTool) {
    return QByteArray("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                      "<rdf:Description rdf:about=\"\"\n"
                      " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                      " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                      " xmlns:varnholt=\"urn:varnholt:design:1#\">\n"
                      "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") +
           xmlEscaped(title.toUtf8()) + "</rdf:li></rdf:Alt></dc:title>\n<xmp:CreatorTool>" +
           xmlEscaped(creatorTool.toUtf8()) + "</xmp:CreatorTool>\n" + openTag +
           xmlEscaped(designJson) + closeTag +
           "\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

std::optional<QByteArray> designJsonInPdf(const QByteArray& pdf) {
    // The last packet, as a PDF updated in place carries its newest metadata last.
    const qsizetype open = pdf.lastIndexOf(openTag);
    if (open < 0)
        return std::nullopt;
    const qsizetype start = open + openTag.size();
    const qsizetype close = pdf.indexOf(closeTag, start);
    if (close < 0)
        return std::nullopt;
    return xmlUnescaped(QByteArrayView(pdf).sliced(start, close - start));
}

} // namespace varnholt
