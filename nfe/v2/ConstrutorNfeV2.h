#pragma once
// The invoice text of layout 2.00: the document's rows (the document query, its items, the
// referenced documents and the instalments, every value already formatted as the layout wants
// it) read from the company, and the builder that writes them, one element a line.
#include "nfe/xml/Registro.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}

namespace nfe::v2 {

// What the desk hands the builder: the listed row and its own members.
struct PedidoNfeV2 {
    qint64 Numint = 0;
    QString Tabela = QStringLiteral("DOCREC"); // the listed table: "DOCREC" or "DOCPAG"
    QString Tipo;                              // the listed kind ("Nota complementar de valor"...)
    QString Serie;                             // the listed SERDOC
    qint64 Numdoc = 0;                         // the number of a document that has none
    QString TipoEmissao = QStringLiteral("1");
    QString DataHoraContingencia;
    QString JustificativaContingencia;
    QString Filial; // the branch shown on the desk, for the checks' messages
    // A proof's text, never sent: a returned NF-e whose key is not typed in yet is referred to
    // by its parts instead of refusing, so the proof still lists it.
    bool Conferencia = false;
};

// The rows the builder writes from.
struct DadosNfeV2 {
    Registro Movimento;
    std::vector<Registro> Itens;       // by item key
    std::vector<Registro> Referencias; // the kind's source, one row per referenced document
    std::vector<Registro> Vencimentos; // the document, then its instalments by due date
    bool Encontrado = false;           // the document joined its place, branch and fiscal code
};

// A refusal with the operator's message; nothing is built.
class RecusaNfeV2 : public std::runtime_error {
public:
    explicit RecusaNfeV2(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), Mensagem(mensagem) {}
    QString Mensagem;
};

// The 43 digits of the access key from its fields; refuses naming the field that does not fit
// (a long series or number never makes an empty key).
QString ChaveDeAcessoV2(const QString &cUF, const QString &aamm, const QString &cnpj, const QString &serie, const QString &numero,
                        const QString &tipoEmissao, const QString &codigo);

// The document's rows on the connection (the administrator's, which sees committed rows).
DadosNfeV2 LerDadosNfeV2(db::Connection &c, const PedidoNfeV2 &pedido);

// The checks before any element: the recipient's document, each item's codes, the carrier's
// document. Raises RecusaNfeV2 with the message of the first that fails.
void ValidarDados(const DadosNfeV2 &dados, const PedidoNfeV2 &pedido);

// The text's lines, from "<NFe" to "</NFe>", every "&" already turned into "e". Raises
// RecusaNfeV2 for a value the text cannot carry ("<" or ">") and for a return whose entry NF-e
// has no key.
QStringList MontarXMLNFe(const DadosNfeV2 &dados, const PedidoNfeV2 &pedido);

// The lines joined by CR LF, the last one too.
QString TextoDasLinhas(const QStringList &linhas);

// The namespace of the layout's invoice.
extern const char *const kNamespaceNFe;

} // namespace nfe::v2
