#pragma once
// "Enviar" and "Buscar Resultado" of the CT-e desk without widgets, on the document's
// `LoteEnvioNFE` row. What the authority answered is posted first (the receipt, the protocol)
// and the file is written after, beside its name, renamed only whole: a file that cannot be
// written loses no answer and leaves no part of itself.
#include "CTE/servico/ServicoCTe.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace cte {

struct PedidoDoPassoCTe {
    qint64 IdDadosNfe = 0;
    ContextoCTe Contexto;         // the branch's set of services; "SCAN" for a row marked '3'
    QString PastaDasAssinadas;    // DiretórioAssinadas20: the batch sent, "<key>-env-lot.xml"
    QString PastaDasAutorizadas;  // DiretórioAutorizadas20: "<key>-procCTe.xml"
};

struct ResultadoDoPassoCTe {
    QString StatusInterno;
    int Codigo = 0;
    QString Recibo, Protocolo, Arquivo;
    QStringList Painel;       // the result pane's lines
    QStringList Advertencias; // warning boxes, shown after the pane
};

// What an answer's code does to the record, as tables: the first row whose codes hold the code
// (and, for a query's 100, whether it brought the CT-e's protCTe) applies.
namespace escreve {
inline constexpr unsigned Recibo = 1;    // the send's receipt
inline constexpr unsigned SemRecibo = 2; // `Recibo` cleared
inline constexpr unsigned Protocolo = 4; // the answer's protocol
inline constexpr unsigned ProcCTe = 8;   // the authorised CT-e: the record's text and "<key>-procCTe.xml"
inline constexpr unsigned Consulta = 16; // the query decides, by its own table
}
struct EfeitoDoCodigo {
    int De, Ate;             // the codes, both included
    int ComProtCTe;          // -1 either way; 1 only with the query's protCTe; 0 only without
    const char *Status;      // nullptr: the row keeps its status and its code
    const char *Sefaz;       // `StatusSEFAZ`; nullptr: the code answered (the send's, after its query)
    unsigned Escreve;
    const char *Advertencia; // a warning box
    const char *Resumo;      // the fetch's summary line
};
const EfeitoDoCodigo &EfeitoDoEnvio(int codigo);
const EfeitoDoCodigo &EfeitoDaConsultaDoEnvio(int codigo, bool comProtCTe);
const EfeitoDoCodigo &EfeitoDaBusca(int codigo);
const EfeitoDoCodigo &EfeitoDaConsultaDaDuplicidade(int codigo, bool comProtCTe);

// From status "1" or "3": signed, checked and sent while the service is in operation. 103 posts
// the receipt ("4"), 108 or 109 "3"; any other code asks the query: 100 "5" (with the procCTe
// when the query brings the CT-e's protCTe, else its protocol alone and a warning), 110 "7",
// else "9". The batch that went out is the record's text and "<key>-env-lot.xml"; nothing sent
// or no answer leaves the row as it was.
ResultadoDoPassoCTe EnviarCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDoPassoCTe &pedido);
// From status "0" to "5" with a receipt and a signed CT-e in the record: 100 "5" with the
// protocol and the authorised file, 110 "7" (denied); 204 (duplicate) asks the query, whose 100
// authorises and whose other codes change nothing; 105, 108, 109 or a code outside 200 to 999
// "4"; any other "9"; no answer changes nothing.
ResultadoDoPassoCTe BuscarResultadoCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDoPassoCTe &pedido);

// "Gerar procCTe": the authorised document the record keeps written again as "<key>-procCTe.xml"
// (in the signed folder when the branch has no authorised one); nothing for a CT-e not
// authorised; refused while the record still holds the signed text.
ResultadoDoPassoCTe GerarProcCTe(db::Connection &empresa, const PedidoDoPassoCTe &pedido);

// The receipt's adjustment: the batch receipt the authority gave (15 digits, else refused) kept
// as the record's `Recibo`, for "Buscar Resultado" to fetch again.
ResultadoDoPassoCTe AjustarReciboCTe(db::Connection &empresa, qint64 idDadosNfe, const QString &recibo);

} // namespace cte
