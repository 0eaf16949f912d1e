#pragma once
// The DPS of the national NFS-e (layout 1.01) built from the rows of one service invoice: the
// document's row and its items. Pure: it reads no database and writes no file. The text is
// UTF-8 without byte-order mark, declared so, every value escaped: the XML declaration on one
// line and the DPS on the next, both ended by CR LF.
#include "nfe/xml/Registro.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace nfsenacional {

inline constexpr const char *kNamespaceDPS = "http://www.sped.fazenda.gov.br/nfse";
inline constexpr const char *kVersaoDPS = "1.01";
inline constexpr qsizetype kTamanhoIdDPS = 45;

// The document's rows, amounts and dates already as the layout writes them where they are
// texts (`dhEmi` with its offset, `dCompet`); the items' amounts as numbers.
struct DocumentoDPS {
    std::optional<nfe::Registro> Movimento; // none: the document was not found
    std::vector<nfe::Registro> Itens;       // `Descricao`, `Valor`, `BaseCalculo`, `ValorIss`
};

// One element of a group: its tag and the column of the document's row (or of the values the
// builder works out) it takes; a group has children instead. An optional element without value
// is left out, and so is a group left with nothing.
struct ElementoDPS {
    const char *Tag;
    const char *Coluna = nullptr;
    bool Obrigatorio = false;
    std::span<const ElementoDPS> Filhos = {};
};
// `infDPS`'s children in the layout's order.
std::span<const ElementoDPS> ElementosDoInfDPS();

struct ResultadoDPS {
    QByteArray Texto; // empty when refused
    QString Id;       // the 45 characters of infDPS's Id
    QString Recusa;   // why nothing was built
    bool Ok() const { return Recusa.isEmpty(); }
};

// "DPS", the issuing city's IBGE code (7), the kind of the provider's registration (1 CPF, 2
// CNPJ), that registration in 14 digits, the series in 5 and the DPS number in 15. Empty, with
// the reason in `recusa`, when a part does not fit.
QString GerarIdDPS(const nfe::Registro &movimento, QString *recusa = nullptr);
// The start tag of infDPS with its Id: the identifier is its characters 13 to 57.
QString TagInfDPS(const QString &idDps);

// Refuses, with the reason and no text: a missing document, an invoice without items, an
// identifier that cannot be formed, a required value missing.
ResultadoDPS MontarXmlDPS(const DocumentoDPS &documento, const QString &namespaceDps = QString::fromLatin1(kNamespaceDPS));

} // namespace nfsenacional
